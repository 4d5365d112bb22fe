#include "app/MDIForm1.h"

#include "app/FrameStatusBar.h"
#include "app/Ruler.h"
#include "app/ToolbarTable.h"
#include "app/WindowArranger.h"
#include "core/CaretStatus.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/NotepadMenus.h"
#include "document/RichTextBox.h"
#include "editing/DateTime.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <cmath>

// The icons live in a static library, so they must be registered by hand.
static void initResources() { Q_INIT_RESOURCE(corvina); }

static MDIForm1 *g_frame = nullptr;
MDIForm1 *frame() { return g_frame; }

MDIForm1::MDIForm1()
{
    initResources();
    g_frame = this;
    setObjectName("MDIForm1");
    setWindowTitle(FrameCaption);
    setWindowIcon(QIcon(":/icons/corvina.svg"));
    m_frameMenus = MenuTable::build(NotepadMenus::frameRows(), this);
    connect(m_frameMenus.actions.value("mnunew"), &QAction::triggered, this, [this] { NewDocument({}); });
    connect(m_frameMenus.actions.value("mnuopen"), &QAction::triggered, this,
            [this] { DocumentFiles::OpenDocument(*this); });
    connect(m_frameMenus.actions.value("mnuexit"), &QAction::triggered, this, &MDIForm1::Exit);
    showMenusOf(nullptr);
    buildToolbars();
    buildCentre();
    m_statusBar = new FrameStatusBar(this);
    setStatusBar(m_statusBar);
}

MDIForm1::~MDIForm1()
{
    // Document windows die with the frame; nothing may touch the frame's parts after this.
    for (Notepad *doc : documents.open())
        doc->disconnect(this);
    mdiArea->disconnect(this);
    TabStrip1->disconnect(this);
    if (g_frame == this)
        g_frame = nullptr;
}

// ---- building -----------------------------------------------------------------------------

void MDIForm1::buildToolbars()
{
    const char *names[] = {"Toolbar1", "Toolbar2", "Toolbar3", "Toolbar4"};
    for (int i = 0; i < 4; ++i) {
        auto *tb = new QToolBar(names[i], this);
        tb->setObjectName(names[i]);
        tb->setIconSize(QSize(20, 20));
        tb->setMovable(true);
        m_toolbars.append(tb);
        // Bands 1 and 2 share the first row, 3 and 4 the second.
        if (i == 2)
            addToolBarBreak();
        addToolBar(Qt::TopToolBarArea, tb);
    }
    auto *alignGroup = new QActionGroup(this);
    alignGroup->setExclusive(true);
    for (const ToolButtonRow &r : ToolbarTable::rows()) {
        QToolBar *tb = m_toolbars[r.toolbar - 1];
        if (r.style == ToolButtonRow::Separator) {
            tb->addSeparator();
            continue;
        }
        if (r.style == ToolButtonRow::Placeholder) {
            buildFontBoxes();
            continue;
        }
        const QString key = QString::fromUtf8(r.key);
        QAction *a = tb->addAction(QIcon(QString(":/icons/%1.svg").arg(r.icon)), key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(r.tooltip));
        if (r.style == ToolButtonRow::Check || r.style == ToolButtonRow::Group)
            a->setCheckable(true);
        if (r.style == ToolButtonRow::Group) {
            alignGroup->addAction(a);
            a->setChecked(key == "Left");
        }
        const int bar = r.toolbar;
        connect(a, &QAction::triggered, this, [this, bar, key](bool checked) {
            switch (bar) {
            case 1: Toolbar1_ButtonClick(key); break;
            case 2: Toolbar2_ButtonClick(key, checked); break;
            case 3: Toolbar3_ButtonClick(key); break;
            default: Toolbar4_ButtonClick(key); break;
            }
        });
    }
}

void MDIForm1::buildFontBoxes()
{
    QToolBar *tb = m_toolbars[1];
    Combo1 = new QComboBox(tb);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(170);
    Combo1->setToolTip("Font");
    Combo2 = new QComboBox(tb);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setMinimumWidth(60);
    Combo2->setToolTip("Font size");
    tb->addWidget(Combo1);
    tb->addWidget(Combo2);
    for (QComboBox *box : {Combo1, Combo2}) {
        connect(box, &QComboBox::textActivated, this, [this, box] { fontBoxChosen(box); });
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box] { fontBoxChosen(box); });
    }
}

void MDIForm1::buildCentre()
{
    auto *centre = new QWidget(this);
    auto *grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    Picture1 = new Ruler(Qt::Horizontal, centre);
    Picture1->setObjectName("Picture1");
    Picture2 = new Ruler(Qt::Vertical, centre);
    Picture2->setObjectName("Picture2");
    Picture3 = new QWidget(centre);
    Picture3->setObjectName("Picture3");
    Picture3->setMinimumWidth(200);
    Picture3->hide();
    mdiArea = new QMdiArea(centre);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    Picture4 = new QWidget(centre);
    Picture4->setObjectName("Picture4");
    auto *tabLayout = new QHBoxLayout(Picture4);
    tabLayout->setContentsMargins(2, 0, 2, 0);
    TabStrip1 = new QTabBar(Picture4);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setShape(QTabBar::RoundedSouth);
    TabStrip1->setExpanding(false);
    TabStrip1->setElideMode(Qt::ElideMiddle);
    tabLayout->addWidget(TabStrip1);
    tabLayout->addStretch();
    connect(TabStrip1, &QTabBar::tabBarClicked, this, &MDIForm1::TabStrip1_Click);

    grid->addWidget(Picture3, 0, 0, 2, 1);
    grid->addWidget(Picture1, 0, 1, 1, 2);
    grid->addWidget(Picture2, 1, 1);
    grid->addWidget(mdiArea, 1, 2);
    grid->addWidget(Picture4, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    setCentralWidget(centre);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);
}

QToolBar *MDIForm1::toolbar(int n) const { return m_toolbars.value(n - 1); }

QAction *MDIForm1::toolButton(int bar, const QString &key) const
{
    QToolBar *tb = toolbar(bar);
    return tb ? tb->findChild<QAction *>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

QString MDIForm1::statusText(int panel) const { return m_statusBar->panelText(panel); }

// ---- start-up and placement -------------------------------------------------------------------

void MDIForm1::Form_Load()
{
    restorePlacement();
    m_statusBar->setPanelText(1, "Loading Fonts ... Please Wait");
    QStringList families = QFontDatabase::families();
    families.removeAll(QString());
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    Combo1->addItems(families);
    for (int size = 5; size <= 72; ++size)
        Combo2->addItem(" " + QString::number(size));
    m_statusBar->setPanelText(1, "Welcome to Corvina.");
    Combo1->setEditText("Times New Roman");
    Combo2->setEditText("12");
    NewDocument(QString());
    show();
}

static double readTwips(const QString &key, double fallback)
{
    bool ok = false;
    const float v = Services::settings().get("Settings", key, QString::number(fallback)).toFloat(&ok);
    return ok ? v : fallback;
}

void MDIForm1::restorePlacement()
{
    const double left = readTwips("MainLeft", 1000), top = readTwips("MainTop", 1000);
    const double width = readTwips("MainWidth", 6500), height = readTwips("MainHeight", 6500);
    move(PlatformMap::twipsToPixelsX(left), PlatformMap::twipsToPixelsY(top));
    resize(qMax(1, PlatformMap::twipsToPixelsX(width)), qMax(1, PlatformMap::twipsToPixelsY(height)));
}

void MDIForm1::storePlacement()
{
    auto put = [](const char *key, double twips) {
        Services::settings().set("Settings", key, QString::number(float(twips), 'g', 7));
    };
    put("MainLeft", PlatformMap::pixelsToTwipsX(x()));
    put("MainTop", PlatformMap::pixelsToTwipsY(y()));
    put("MainWidth", PlatformMap::pixelsToTwipsX(width()));
    put("MainHeight", PlatformMap::pixelsToTwipsY(height()));
    Services::settings().sync();
}

void MDIForm1::closeEvent(QCloseEvent *e)
{
    if (!m_ending) {
        if (!closeDocuments(true)) {
            e->ignore();
            return;
        }
        if (!isMinimized())
            storePlacement();
    }
    e->accept();
}

// ---- documents -------------------------------------------------------------------------------

Notepad *MDIForm1::NewDocument(const QString &name)
{
    if (!name.isEmpty() && documents.byCaption(name))
        return nullptr;
    // A file that exists but cannot be read must not become an empty document that a later
    // Save would write over it.
    if (!name.isEmpty() && QFileInfo::exists(name)) {
        QFile probe(name);
        if (!probe.open(QIODevice::ReadOnly)) {
            Services::prompts().message("The file " + name + " could not be opened.\r\n" + probe.errorString(),
                                        AppTitle, PromptService::Buttons::Ok, PromptService::Icon::Critical);
            return nullptr;
        }
    }
    const int n = documents.next();
    const QString caption = name.isEmpty() ? Notepad::UntitledPrefix + QString::number(n) : name;
    auto *doc = new Notepad(n, caption, this);
    documents.set(n, doc);
    QMdiSubWindow *w = mdiArea->addSubWindow(doc);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(caption);
    w->setWindowIcon(doc->windowIcon());
    connect(doc, &Notepad::captionChanged, this, &MDIForm1::renameTab);
    connect(doc, &Notepad::unloaded, this, &MDIForm1::removeTab);
    connect(doc, &QObject::destroyed, this, [this, n] { removeTab(n); });

    const int tab = TabStrip1->addTab(caption);
    TabStrip1->setTabData(tab, n);
    TabStrip1->setCurrentIndex(tab);

    if (!name.isEmpty())
        doc->Text1->LoadFile(name);
    doc->Text1->DataChanged = false;
    w->showMaximized();
    mdiArea->setActiveSubWindow(w);
    return doc;
}

Notepad *MDIForm1::activeDocument() const
{
    QMdiSubWindow *w = mdiArea->activeSubWindow();
    if (!w && !mdiArea->subWindowList().isEmpty())
        w = mdiArea->currentSubWindow();
    return w ? qobject_cast<Notepad *>(w->widget()) : nullptr;
}

void MDIForm1::subWindowActivated(QMdiSubWindow *w)
{
    Notepad *doc = w ? qobject_cast<Notepad *>(w->widget()) : nullptr;
    if (!doc) {
        // Keep the last document's menus while the frame itself loses focus.
        if (mdiArea->subWindowList().isEmpty())
            showMenusOf(nullptr);
        return;
    }
    showMenusOf(doc);
    doc->Form_Activate();
    UpdTextInfo();
}

void MDIForm1::showMenusOf(Notepad *doc)
{
    if (doc && doc == m_shownMenus)
        return;
    QMenuBar *bar = menuBar();
    bar->clear();
    const BuiltMenus &menus = doc ? doc->menus() : m_frameMenus;
    for (QMenu *m : menus.topLevel)
        if (m->menuAction()->isVisible())
            bar->addMenu(m);
    m_shownMenus = doc;
}

void MDIForm1::renameTab(Notepad *doc)
{
    for (int i = 0; i < TabStrip1->count(); ++i)
        if (TabStrip1->tabData(i).toInt() == doc->number())
            TabStrip1->setTabText(i, doc->caption());
}

void MDIForm1::removeTab(int number)
{
    for (int i = 0; i < TabStrip1->count(); ++i)
        if (TabStrip1->tabData(i).toInt() == number) {
            TabStrip1->removeTab(i);
            break;
        }
    const QList<QMdiSubWindow *> left = mdiArea->subWindowList();
    const bool noneLeft = std::all_of(left.begin(), left.end(), [number](QMdiSubWindow *w) {
        auto *doc = qobject_cast<Notepad *>(w->widget());
        return !doc || doc->number() == number;
    });
    if (noneLeft)
        showMenusOf(nullptr);
}

void MDIForm1::TabStrip1_Click(int index)
{
    if (index < 0)
        return;
    Notepad *doc = documents.at(TabStrip1->tabData(index).toInt());
    if (doc && doc->subWindow()) {
        mdiArea->setActiveSubWindow(doc->subWindow());
        doc->Text1->SetFocus();
    }
}

bool MDIForm1::closeDocuments(bool stopOnCancel)
{
    bool all = true;
    for (Notepad *doc : documents.open()) {
        QMdiSubWindow *w = doc->subWindow();
        if (w && !w->close()) {
            all = false;
            if (stopOnCancel)
                return false;
        }
    }
    return all;
}

void MDIForm1::CloseAll() { closeDocuments(false); }

void MDIForm1::Exit()
{
    for (Notepad *doc : documents.open())
        if (!doc->QueryUnload())
            return;
    m_ending = true;
    close();
    QCoreApplication::exit(0);
}

// ---- status bar and font toolbar ---------------------------------------------------------------

void MDIForm1::DocumentSelChange(RichTextBox *control)
{
    const int lines = control->GetLineCount();
    const int start = control->SelStart();
    const int line = control->GetLineFromChar(start) + 1;
    const int lineStart = control->LineIndex(line - 1);
    setstatusbar(CaretStatus::text(start, control->SelLength(), line, lines, lineStart));
}

void MDIForm1::setstatusbar(const QString &text) { m_statusBar->setPanelText(2, text); }

void MDIForm1::UpdTextInfo()
{
    Notepad *doc = activeDocument();
    if (!doc)
        return;
    RichTextBox *t = doc->Text1;
    toolButton(2, "Bold")->setChecked(t->SelBold().value_or(false));
    toolButton(2, "Italic")->setChecked(t->SelItalic().value_or(false));
    toolButton(2, "Underline")->setChecked(t->SelUnderline().value_or(false));
    if (const auto a = t->SelAlignment()) {
        if (*a == RichTextBox::AlignLeft)
            toolButton(2, "Left")->setChecked(true);
        else if (*a == RichTextBox::AlignCenter)
            toolButton(2, "Center")->setChecked(true);
        else if (*a == RichTextBox::AlignRight)
            toolButton(2, "Right")->setChecked(true);
    }
    // A selection of mixed fonts or sizes leaves the box empty, as word processors do.
    Combo1->setEditText(t->SelFontName().value_or(QString()));
    const auto size = t->SelFontSize();
    Combo2->setEditText(size ? QString::number(*size) : QString());
}

void MDIForm1::fontBoxChosen(QComboBox *box)
{
    Notepad *doc = activeDocument();
    if (!doc)
        return;
    const QString text = box->currentText().trimmed();
    if (box == Combo1) {
        if (!text.isEmpty())
            doc->Text1->setSelFontName(text);
    } else {
        bool ok = false;
        const double size = text.toDouble(&ok);
        if (ok && size > 0 && size <= 1638)
            doc->Text1->setSelFontSize(size);
    }
    doc->Text1->SetFocus();
}

// ---- toolbars ----------------------------------------------------------------------------------

void MDIForm1::Toolbar1_ButtonClick(const QString &key)
{
    Notepad *doc = activeDocument();
    if (key == "New")
        NewDocument(QString());
    else if (key == "Open")
        DocumentFiles::OpenDocument(*this);
    else if (!doc)
        return;
    else if (key == "Save")
        DocumentFiles::SaveDocument(*this, doc);
    else if (key == "Undo")
        doc->Undo();
    else if (key == "Redo")
        doc->Redo();
    else if (key == "Cut")
        doc->Text1->WmCut();
    else if (key == "Copy")
        doc->Text1->WmCopy();
    else if (key == "Paste")
        doc->Text1->WmPaste();
}

void MDIForm1::Toolbar2_ButtonClick(const QString &key, bool checked)
{
    Notepad *doc = activeDocument();
    if (!doc)
        return;
    RichTextBox *t = doc->Text1;
    if (key == "Bold")
        t->setSelBold(checked);
    else if (key == "Italic")
        t->setSelItalic(checked);
    else if (key == "Underline")
        t->setSelUnderline(checked);
    else if (key == "Left")
        t->setSelAlignment(RichTextBox::AlignLeft);
    else if (key == "Center")
        t->setSelAlignment(RichTextBox::AlignCenter);
    else if (key == "Right")
        t->setSelAlignment(RichTextBox::AlignRight);
    else if (key == "Bullet") {
        if (!t->SelBullet().value_or(false)) {
            t->setSelBullet(true);
        } else {
            t->setSelBullet(false);
            t->setSelHangingIndent(false);
        }
    }
}

void MDIForm1::Toolbar3_ButtonClick(const QString &key)
{
    if (key == "Spell")
        Services::prompts().message("Add this fckng thing!", AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::None);
    else if (key == "TimeDate")
        Services::prompts().show(new DateTime(this, this)); // not modal; inserts into the active document
}

void MDIForm1::Toolbar4_ButtonClick(const QString &key)
{
    if (key == "Horizontal")
        Arrange(TileHorizontal);
    else if (key == "Vertical")
        Arrange(TileVertical);
    else if (key == "Cascade")
        Arrange(Cascade);
    else if (key == "Arrange")
        Arrange(ArrangeIcons);
    else if (key == "Minimize")
        SetAllWindowStates(Qt::WindowMinimized);
    else if (key == "Maximize")
        SetAllWindowStates(Qt::WindowMaximized);
    else if (key == "Tip")
        Services::settings().set("StartUp", "ShowTip", "1");
}

// ---- arrangement and view ------------------------------------------------------------------------

void MDIForm1::Arrange(Arrangement how)
{
    WindowArranger::arrange(mdiArea, WindowArranger::Arrangement(how));
}

void MDIForm1::SetAllWindowStates(Qt::WindowStates state)
{
    WindowArranger::setAllStates(mdiArea, this, state);
}

void MDIForm1::ApplyViewToggle(const QString &item, bool on)
{
    if (item == "mnustandar")
        m_toolbars[0]->setVisible(on);
    else if (item == "mnufonttoolbar")
        m_toolbars[1]->setVisible(on);
    else if (item == "mnutoolstoolbar")
        m_toolbars[2]->setVisible(on);
    else if (item == "mnuwindowtoolbar")
        m_toolbars[3]->setVisible(on);
    else if (item == "mnuruler") {
        Picture1->setVisible(on);
        Picture2->setVisible(on);
    } else if (item == "mnustatusbar")
        statusBar()->setVisible(on);
    else if (item == "mnufiletreeview")
        Picture3->setVisible(on);
    else if (item == "mnudoctabs")
        Picture4->setVisible(on);
    else if (item == "mnustayontop") {
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible)
            show();
    }
}
