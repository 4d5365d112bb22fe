#include "app/MDIForm1.h"

#include "app/CommandWiring.h"
#include "app/DocumentTabBar.h"
#include "app/FileTreePane.h"
#include "app/RecoverDialog.h"
#include "app/FrameImageList.h"
#include "app/TitlebarButton.h"
#include "app/clsSysTray.h"
#include "app/FrameOptions.h"
#include "app/FrameStatusBar.h"
#include "app/Ruler.h"
#include "app/StayOnTopWindows.h"
#include "app/WindowArranger.h"
#include "commands/MenuRows.h"
#include "commands/MenuTable.h"
#include "commands/ToolbarTable.h"
#include "core/CaretStatus.h"
#include "core/FileAccess.h"
#include "core/FramePlacement.h"
#include "core/RecoveryStore.h"
#include "core/ZoomLevels.h"
#include "document/AutoSaver.h"
#include "document/DroppedFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/BusyIndicator.h"
#include "platform/CoolMenu.h"
#include "platform/DialogOwner.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "tools/TipDay.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cmath>

// The icons live in a static library, so they must be registered by hand.
static void initResources() { Q_INIT_RESOURCE(corvina); }

MDIForm1::MDIForm1()
    : m_recovery(std::make_unique<RecoveryStore>(RecoveryStore::defaultFolder())),
      m_autoSaver(std::make_unique<AutoSaver>(*m_recovery))
{
    initResources();
    connect(m_autoSaver.get(), &AutoSaver::writeFailed, this, [this](int number, const QString &why) {
        setMessage("Autosave could not write [" + (m_documents.at(number) ? m_documents.at(number)->caption() : QString())
                   + "] to " + m_recovery->folder() + ": " + why);
    });
    m_cmdInTitlebar = new TitlebarButton(this);
    connect(m_cmdInTitlebar, &QPushButton::clicked, this, &MDIForm1::cmdInTitlebar_Click);
    CommandWiring::registerAll(m_commands);
    setObjectName("MDIForm1");
    setWindowTitle(FrameCaption);
    setWindowIcon(QIcon(":/icons/corvina.svg"));
    m_frameMenus = MenuTable::build(MenuRows::frameRows(), this);
    m_commands.bindMenus(m_frameMenus, *this, nullptr);
    showMenusOf(nullptr);
    buildToolbars();
    buildCentre();
    m_statusBar = new FrameStatusBar(this);
    setStatusBar(m_statusBar);
    // One refresh per turn of the event loop, however many changes the turn made.
    m_selectionRefresh = new QTimer(this);
    m_selectionRefresh->setSingleShot(true);
    m_selectionRefresh->setInterval(0);
    connect(m_selectionRefresh, &QTimer::timeout, this, [this] {
        if (Notepad *doc = activeDocument()) {
            DocumentSelChange(doc->Text1);
            UpdTextInfo();
        }
    });
    Services::busy().setBar(m_statusBar->progressBar());
    setAcceptDrops(true);
    // Boxes asked while none of the program's windows is active open over the frame.
    DialogOwner::setFrame(this);
    new StayOnTopWindows(this);
}

MDIForm1::~MDIForm1()
{
    // The run ends cleanly: what it autosaved is not wanted any more.
    m_autoSaver->stop();
    m_recovery->endRun();
    // Document windows die with the frame; nothing may touch the frame's parts after this.
    for (Notepad *doc : m_documents.open())
        doc->disconnect(this);
    m_mdiArea->disconnect(this);
    m_tabStrip1->disconnect(this);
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
        QAction *a = tb->addAction(QIcon(QString(":/icons/%1.svg").arg(QLatin1String(r.icon))), key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(r.tooltip));
        if (r.style == ToolButtonRow::Check || r.style == ToolButtonRow::Group)
            a->setCheckable(true);
        if (r.style == ToolButtonRow::Group) {
            alignGroup->addAction(a);
            a->setChecked(key == "Left");
        }
        m_commands.bind(a, QString::fromUtf8(r.command), *this, nullptr);
    }
}

void MDIForm1::buildFontBoxes()
{
    QToolBar *tb = m_toolbars[1];
    m_combo1 = new QComboBox(tb);
    m_combo1->setObjectName("Combo1");
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setMinimumWidth(170);
    // Not as wide as the longest font name the system has: its list still shows names whole.
    m_combo1->setMaximumWidth(260);
    m_combo1->setToolTip("Font");
    m_combo2 = new QComboBox(tb);
    m_combo2->setObjectName("Combo2");
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->setMinimumWidth(60);
    m_combo2->setToolTip("Font size");
    tb->addWidget(m_combo1);
    tb->addWidget(m_combo2);
    for (QComboBox *box : {m_combo1, m_combo2}) {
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
    m_picture1 = new Ruler(Qt::Horizontal, centre);
    m_picture1->setObjectName("Picture1");
    m_picture2 = new Ruler(Qt::Vertical, centre);
    m_picture2->setObjectName("Picture2");
    m_picture3 = m_fileTree = new FileTreePane(*this, centre);
    m_picture3->setObjectName("Picture3");
    m_picture3->setMinimumWidth(200);
    m_picture3->hide();
    m_mdiArea = new QMdiArea(centre);
    m_mdiArea->setObjectName("mdiArea");
    m_mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    m_picture4 = new QWidget(centre);
    m_picture4->setObjectName("Picture4");
    auto *tabLayout = new QHBoxLayout(m_picture4);
    tabLayout->setContentsMargins(2, 0, 2, 0);
    m_tabStrip1 = new DocumentTabBar(m_picture4);
    m_tabStrip1->setObjectName("TabStrip1");
    m_tabStrip1->setShape(QTabBar::RoundedSouth);
    tabLayout->addWidget(m_tabStrip1);
    tabLayout->addStretch();
    connect(m_tabStrip1, &QTabBar::tabBarClicked, this, &MDIForm1::TabStrip1_Click);

    grid->addWidget(m_picture3, 0, 0, 2, 1);
    grid->addWidget(m_picture1, 0, 1, 1, 2);
    grid->addWidget(m_picture2, 1, 1);
    grid->addWidget(m_mdiArea, 1, 2);
    grid->addWidget(m_picture4, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    setCentralWidget(centre);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);
}

QToolBar *MDIForm1::toolbar(int n) const { return m_toolbars.value(n - 1); }

QAction *MDIForm1::toolButton(int bar, const QString &key) const
{
    QToolBar *tb = toolbar(bar);
    return tb ? tb->findChild<QAction *>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

QString MDIForm1::statusText(int panel) const { return m_statusBar->panelText(panel); }

QString MDIForm1::zoomText() const { return m_statusBar->zoomText(); }

QString MDIForm1::encodingText() const { return m_statusBar->encodingText(); }

// ---- start-up and placement -------------------------------------------------------------------

void MDIForm1::Form_Load(const QStringList &files, bool offerRecovery)
{
    restorePlacement();
    m_fileTree->fillRoots();
    m_statusBar->setPanelText(1, "Loading Fonts ... Please Wait");
    QStringList families = QFontDatabase::families();
    families.removeAll(QString());
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    m_combo1->addItems(families);
    for (int size = 5; size <= 72; ++size)
        m_combo2->addItem(" " + QString::number(size));
    m_statusBar->setPanelText(1, "Welcome to Corvina.");
    m_combo1->setEditText("Times New Roman");
    m_combo2->setEditText("12");
    FrameOptions::restore(*this);
    CoolMenu::Install(this, FrameImageList::images());
    CoolMenu::MenuFontName(this, "Tahoma");
    CoolMenu::MenuFontSize(this, 8);
    if (Services::settings().get("Settings", "MainWidth").isEmpty())
        makeRoomAtFirstStart();
    QString recoveryError;
    if (!m_recovery->beginRun(&recoveryError))
        Services::prompts().message("Autosave is off: " + recoveryError, AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Warning);
    m_autoSaver->setMinutes(FrameOptions::current(*this).autoSaveMinutes);
    // Before the files, so recovered untitled documents keep their numbers.
    if (offerRecovery)
        this->offerRecovery();
    for (const QString &file : files)
        NewDocument(file);
    if (m_documents.open().isEmpty())
        NewDocument(QString());
    gSysTray = std::make_unique<clsSysTray>();
    gSysTray->setSourceWindow(this);
    gSysTray->setIcon(FrameImageList::trayIcon());
    gSysTray->setToolTip("Restore Corvina");
    connect(gSysTray.get(), &clsSysTray::RButtonUp, this, [this](QPoint at) {
        if (QMenu *menu = m_frameMenus.menus.value("mnutraymenu"))
            menu->popup(at);
    });
    show();
    TipDay::showAtStartup(this);
}

void MDIForm1::cmdInTitlebar_Click()
{
    // The frame comes back from the tray in its normal state; dropping the maximised state now
    // keeps the window manager's idea of the window the same as ours while it is hidden.
    setWindowState(Qt::WindowMinimized);
    // Without a tray the icon could never bring the frame back: minimised is as far as it goes.
    if (gSysTray && gSysTray->isAvailable())
        gSysTray->MinToSysTray();
}

void MDIForm1::restoreFromTray()
{
    if (gSysTray)
        gSysTray->restoreSource();
}

void MDIForm1::quitFromTray()
{
    Exit();
    if (m_ending && gSysTray)
        gSysTray->RemoveFromSysTray();
}

void MDIForm1::openFiles(const QStringList &files)
{
    for (const QString &file : files)
        NewDocument(file);
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

static double readTwips(const QString &key, double fallback)
{
    bool ok = false;
    const float v = Services::settings().get("Settings", key, QString::number(fallback)).toFloat(&ok);
    return ok ? v : fallback;
}

// The desktop's title bar and borders are not known before the frame is shown; the style's
// measures for them are a close guess.
static QSize frameDecorations(const QWidget *w)
{
    const int border = w->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w);
    const int title = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    return QSize(2 * border, title + 2 * border);
}

void MDIForm1::restorePlacement()
{
    const double left = readTwips("MainLeft", 1000), top = readTwips("MainTop", 1000);
    const double width = readTwips("MainWidth", 6500), height = readTwips("MainHeight", 6500);
    const QPoint pos(PlatformMap::twipsToPixelsX(left), PlatformMap::twipsToPixelsY(top));
    const QSize size(qMax(1, PlatformMap::twipsToPixelsX(width)), qMax(1, PlatformMap::twipsToPixelsY(height)));
    // A placement stored on a screen that is gone would open the frame where no one sees it.
    // The position is the frame's, the size the inside's.
    const QSize frame = frameDecorations(this);
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens << s->availableGeometry();
    const QRect placed = FramePlacement::onScreen(QRect(pos, size + frame), screens);
    move(placed.topLeft());
    resize((placed.size() - frame).expandedTo(QSize(1, 1)));
}

void MDIForm1::makeRoomAtFirstStart()
{
    // Each row of toolbars side by side as wide as they ask, and the status bar's texts whole.
    const auto row = [this](int a, int b) {
        return m_toolbars[a]->sizeHint().width() + m_toolbars[b]->sizeHint().width();
    };
    const int width = std::max({row(0, 1), row(2, 3), m_statusBar->sizeHint().width()});
    const QScreen *screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize frame = frameDecorations(this);
    const QRect placed = FramePlacement::firstStart(QRect(pos(), size() + frame), QSize(width, 0) + frame,
                                                    screen->size(), screen->availableGeometry());
    move(placed.topLeft());
    resize((placed.size() - frame).expandedTo(QSize(1, 1)));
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
        if (!closeAskingWindows() || !closeDocuments(true)) {
            e->ignore();
            return;
        }
        if (!isMinimized())
            storePlacement();
        CoolMenu::Uninstall(this);
    }
    e->accept();
}

void MDIForm1::dragEnterEvent(QDragEnterEvent *e)
{
    if (!DroppedFiles::of(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MDIForm1::dragMoveEvent(QDragMoveEvent *e)
{
    if (!DroppedFiles::of(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MDIForm1::dropEvent(QDropEvent *e)
{
    const QStringList files = DroppedFiles::of(e->mimeData());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    openFiles(files);
}

// ---- documents -------------------------------------------------------------------------------

Notepad *MDIForm1::NewDocument(const QString &name)
{
    // A file already open (by any path to it) is brought forward instead.
    if (Notepad *open = name.isEmpty() ? nullptr : m_documents.byFile(name)) {
        activate(open);
        return nullptr;
    }
    // A file that exists but cannot be read must not become an empty document that a later
    // Save would write over it. Reading first also refuses folders, pipes and devices.
    QByteArray bytes;
    const bool hasFile = !name.isEmpty() && QFileInfo(name).exists();
    if (hasFile) {
        const QString error = FileAccess::read(name, &bytes);
        if (!error.isEmpty()) {
            Services::prompts().message("The file " + name + " could not be opened.\r\n" + error, AppTitle,
                                        PromptService::Buttons::Ok, PromptService::Icon::Critical);
            return nullptr;
        }
    }
    Notepad *doc = addDocumentWindow(m_documents.next(), name);
    QMdiSubWindow *w = doc->subWindow();
    // At its final size before the text comes in: a large file is then wrapped and counted once.
    w->showMaximized();
    m_mdiArea->setActiveSubWindow(w);
    if (hasFile && !doc->loadBytes(std::move(bytes), QFileInfo(name).fileName())) {
        // An empty window named after the file would overwrite it on Save.
        Services::prompts().message("The file " + name + " could not be opened.\r\n" + doc->Text1->lastError(),
                                    AppTitle, PromptService::Buttons::Ok, PromptService::Icon::Critical);
        w->close();
        return nullptr;
    }
    doc->Text1->setDataChanged(false);
    m_autoSaver->watch(doc);
    return doc;
}

Notepad *MDIForm1::addDocumentWindow(int n, const QString &name)
{
    auto *doc = new Notepad(n, name, *this);
    const QString caption = doc->caption();
    doc->setMenus(MenuTable::build(MenuRows::documentRows(), doc));
    m_commands.bindMenus(doc->menus(), *this, doc);
    doc->Form_Load();
    m_commands.runWindowHooks(*doc);
    m_documents.set(n, doc);
    QMdiSubWindow *w = m_mdiArea->addSubWindow(doc);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(caption);
    w->setWindowIcon(doc->windowIcon());
    // Ctrl+F4 belongs to the File menu's Close; the window's own menu would make it ambiguous.
    if (QMenu *system = w->systemMenu())
        for (QAction *a : system->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(QKeySequence("Ctrl+F4")))
                a->setShortcuts(keys);
        }
    connect(doc, &Notepad::captionChanged, this, &MDIForm1::renameTab);
    connect(doc, &Notepad::changedMarkerChanged, this, &MDIForm1::renameTab);
    connect(doc, &Notepad::unloaded, this, &MDIForm1::documentUnloaded);
    connect(doc, &Notepad::unloaded, this, &MDIForm1::removeTab);
    connect(doc, &Notepad::formatChanged, this, [this](Notepad *d) {
        if (d == activeDocument())
            m_statusBar->setEncodingText(d->state().format().description());
    });
    connect(doc, &Notepad::selectionChanged, this, [this](Notepad *d) {
        if (d == activeDocument())
            m_selectionRefresh->stop();
        DocumentSelChange(d->Text1);
        UpdTextInfo();
    });
    connect(doc, &Notepad::textChanged, this, [this, doc] { documentChanged(doc); });
    connect(doc->Text1, &RichTextBox::LinesChanged, this, [this, doc] { documentChanged(doc); });
    connect(doc->Text1, &RichTextBox::ZoomChanged, this, [this, doc](double factor) {
        if (doc == activeDocument())
            m_statusBar->setZoomText(ZoomLevels::text(factor));
    });
    connect(doc->Text1, &QTextEdit::currentCharFormatChanged, this, [this, doc] { documentChanged(doc); });
    connect(doc->Text1, &RichTextBox::OverwriteChanged, this, [this, doc](bool on) {
        if (doc == activeDocument())
            m_statusBar->setOverwrite(on);
    });
    connect(doc, &QObject::destroyed, this, [this, n] {
        m_usedOrder.removeAll(n);
        removeTab(n);
    });

    const int tab = m_tabStrip1->addTab(caption);
    m_tabStrip1->setTabData(tab, n);
    m_tabStrip1->setTabToolTip(tab, caption);
    m_tabStrip1->setCurrentIndex(tab);
    return doc;
}

Notepad *MDIForm1::recoverDocument(const RecoveryEntry &e)
{
    if (e.damaged)
        return nullptr;
    const bool untitled = e.path.isEmpty();
    // Another window on the file would save over it; the recovered text takes its own name then.
    if (!untitled && m_documents.byFile(e.path))
        return nullptr;
    Notepad *doc = addDocumentWindow(untitled ? m_documents.take(e.number) : m_documents.next(), e.path);
    QMdiSubWindow *w = doc->subWindow();
    if (!doc->loadRecovered(e.rtf, e.format, e.caret, e.journal)) {
        Services::prompts().message("The recovered text of [" + e.caption + "] could not be read.\r\n"
                                        + doc->Text1->lastError(),
                                    AppTitle, PromptService::Buttons::Ok, PromptService::Icon::Critical);
        w->close();
        return nullptr;
    }
    w->showMaximized();
    m_mdiArea->setActiveSubWindow(w);
    m_autoSaver->watch(doc);
    return doc;
}

bool MDIForm1::offerRecovery()
{
    const QList<RecoveryEntry> entries = m_recovery->orphans();
    if (entries.isEmpty())
        return false;
    RecoverDialog dialog(entries, this);
    const int answer = Services::prompts().exec(&dialog);
    const QList<RecoveryEntry> chosen = dialog.chosen();
    if (answer == RecoverDialog::Discard) {
        for (const RecoveryEntry &e : chosen)
            m_recovery->remove(e.fileName);
    } else if (answer == RecoverDialog::Recover) {
        // Files come back with new numbers, which must not be those of the untitled documents
        // that come back after them under their old names.
        QList<int> untitled;
        for (const RecoveryEntry &e : chosen)
            if (e.path.isEmpty() && !e.damaged)
                untitled.append(e.number);
        m_documents.reserve(untitled);
        QList<std::pair<Notepad *, QString>> recovered;
        for (const RecoveryEntry &e : chosen)
            if (Notepad *doc = recoverDocument(e)) {
                m_autoSaver->save(doc);
                recovered.append({doc, e.fileName});
            }
        m_documents.clearReserved();
        // The old entry goes once this run holds the text in an entry of its own.
        m_autoSaver->waitForWrites();
        const QDir folder(m_recovery->folder());
        for (const auto &[doc, old] : recovered)
            if (QFileInfo::exists(folder.filePath(m_recovery->fileNameFor(doc->number()))))
                m_recovery->remove(old);
    }
    return true;
}

void MDIForm1::activate(Notepad *doc)
{
    if (doc && doc->subWindow())
        m_mdiArea->setActiveSubWindow(doc->subWindow());
}

Notepad *MDIForm1::activeDocument() const
{
    QMdiSubWindow *w = m_mdiArea->activeSubWindow();
    if (!w && !m_mdiArea->subWindowList().isEmpty())
        w = m_mdiArea->currentSubWindow();
    return w ? qobject_cast<Notepad *>(w->widget()) : nullptr;
}

void MDIForm1::subWindowActivated(QMdiSubWindow *w)
{
    Notepad *doc = w ? qobject_cast<Notepad *>(w->widget()) : nullptr;
    if (!doc) {
        // Keep the last document's menus while the frame itself loses focus.
        if (m_mdiArea->subWindowList().isEmpty()) {
            showMenusOf(nullptr);
            m_statusBar->setEncodingText(QString());
            m_statusBar->setOverwrite(false);
        }
        return;
    }
    m_usedOrder.removeAll(doc->number());
    m_usedOrder.prepend(doc->number());
    showMenusOf(doc);
    selectTabOf(doc);
    m_statusBar->setZoomText(ZoomLevels::text(doc->Text1->zoom()));
    m_statusBar->setEncodingText(doc->state().format().description());
    m_statusBar->setOverwrite(doc->Text1->overwriteMode());
    doc->Form_Activate();
    DocumentSelChange(doc->Text1);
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
    // A changed document's tab ends in " *"; the tooltip names the file in full.
    const QString text = doc->caption() + (doc->changedMarker() == Notepad::Changed ? " *" : "");
    for (int i = 0; i < m_tabStrip1->count(); ++i)
        if (m_tabStrip1->tabData(i).toInt() == doc->number()) {
            m_tabStrip1->setTabText(i, text);
            m_tabStrip1->setTabToolTip(i, doc->caption());
        }
}

void MDIForm1::selectTabOf(const Notepad *doc)
{
    // Whichever way a window became active (its tab, the Window menu, Ctrl+Tab, a click into
    // it, the close of another), its tab is the selected one.
    for (int i = 0; i < m_tabStrip1->count(); ++i)
        if (m_tabStrip1->tabData(i).toInt() == doc->number()) {
            m_tabStrip1->setCurrentIndex(i);
            return;
        }
}

void MDIForm1::removeTab(int number)
{
    for (int i = 0; i < m_tabStrip1->count(); ++i)
        if (m_tabStrip1->tabData(i).toInt() == number) {
            m_tabStrip1->removeTab(i);
            break;
        }
    const QList<QMdiSubWindow *> left = m_mdiArea->subWindowList();
    const bool noneLeft = std::all_of(left.begin(), left.end(), [number](QMdiSubWindow *w) {
        auto *doc = qobject_cast<Notepad *>(w->widget());
        return !doc || doc->number() == number;
    });
    if (noneLeft) {
        showMenusOf(nullptr);
        // No caret left to describe.
        m_selectionRefresh->stop();
        setstatusbar(QString());
    }
}

void MDIForm1::documentUnloaded(int number)
{
    m_usedOrder.removeAll(number);
    Notepad *closing = m_documents.at(number);
    if (m_ending || !closing || closing != activeDocument())
        return;
    // Activated before the window goes, the area has no reason to pick one of its own.
    for (int n : std::as_const(m_usedOrder))
        if (Notepad *doc = m_documents.at(n); doc && doc != closing && doc->subWindow()) {
            activate(doc);
            return;
        }
}

void MDIForm1::TabStrip1_Click(int index)
{
    if (index < 0)
        return;
    Notepad *doc = m_documents.at(m_tabStrip1->tabData(index).toInt());
    if (doc && doc->subWindow()) {
        activate(doc);
        doc->Text1->SetFocus();
    }
}

bool MDIForm1::closeDocuments(bool stopOnCancel)
{
    bool all = true;
    for (Notepad *doc : m_documents.open()) {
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

bool MDIForm1::closeAskingWindows()
{
    const auto windows = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : windows)
        if (w->isWindow() && w->property("corvinaAsksBeforeQuit").toBool() && w->isVisible() && !w->close())
            return false;
    return true;
}

void MDIForm1::Exit()
{
    if (!closeAskingWindows())
        return;
    for (Notepad *doc : m_documents.open())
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

void MDIForm1::documentChanged(Notepad *doc)
{
    // A change with the caret left where it was (Delete joining two lines, a format applied
    // to a selection) moves nothing, so no selection report follows; the report, when one
    // does follow in the same turn, stops this refresh again.
    if (doc == activeDocument())
        m_selectionRefresh->start();
}

void MDIForm1::UpdTextInfo()
{
    Notepad *doc = activeDocument();
    if (!doc)
        return;
    RichTextBox *t = doc->Text1;
    // The buttons and the Format menu's marks show the same state; a mixed selection clears them.
    struct Toggle {
        const char *button, *item;
        bool on;
    };
    const Toggle toggles[] = {{"Bold", "mnubold", t->SelBold().value_or(false)},
                              {"Italic", "mnuitalic", t->SelItalic().value_or(false)},
                              {"Underline", "mnuunderline", t->SelUnderline().value_or(false)}};
    for (const Toggle &toggle : toggles) {
        toolButton(2, toggle.button)->setChecked(toggle.on);
        if (QAction *a = doc->action(toggle.item))
            a->setChecked(toggle.on);
    }
    if (const auto a = t->SelAlignment()) {
        if (*a == RichTextBox::AlignLeft)
            toolButton(2, "Left")->setChecked(true);
        else if (*a == RichTextBox::AlignCenter)
            toolButton(2, "Center")->setChecked(true);
        else if (*a == RichTextBox::AlignRight)
            toolButton(2, "Right")->setChecked(true);
    }
    // A selection of mixed fonts or sizes leaves the box empty, as word processors do.
    m_combo1->setEditText(t->SelFontName().value_or(QString()));
    showSelectionSize(t);
}

void MDIForm1::showSelectionSize(RichTextBox *control)
{
    const auto size = control->SelFontSize();
    m_combo2->setEditText(size ? QString::number(*size) : QString());
}

void MDIForm1::fontBoxChosen(QComboBox *box)
{
    Notepad *doc = activeDocument();
    if (!doc)
        return;
    const QString text = box->currentText().trimmed();
    if (box == m_combo1) {
        if (!text.isEmpty())
            doc->Text1->setSelFontName(text);
    } else {
        bool ok = false;
        const double size = text.toDouble(&ok);
        if (ok && size > 0 && size <= 1638)
            doc->Text1->setSelFontSize(size);
        else
            showSelectionSize(doc->Text1);  // a refused size must not look applied
    }
    doc->Text1->SetFocus();
}

// ---- toolbars ----------------------------------------------------------------------------------

void MDIForm1::toolbarClick(int bar, const QString &key)
{
    const QString id = ToolbarTable::commandOf(bar, key);
    QAction *button = toolButton(bar, key);
    if (!id.isEmpty())
        m_commands.run(id, *this, nullptr, button && button->isChecked());
}

// ---- arrangement and view ------------------------------------------------------------------------

void MDIForm1::Arrange(Arrangement how) { WindowArranger::arrange(m_mdiArea, how); }

void MDIForm1::SetAllWindowStates(Qt::WindowStates state)
{
    WindowArranger::setAllStates(m_mdiArea, this, state);
}

void MDIForm1::setMessage(const QString &text) { m_statusBar->setPanelText(1, text); }

bool MDIForm1::runCommand(const QString &id) { return m_commands.run(id, *this, nullptr); }

// The widgets behind each part; the rulers are two, stay-on-top is a window flag.
static QList<QWidget *> partWidgets(const MDIForm1 &f, Workspace::View part)
{
    using V = Workspace::View;
    switch (part) {
    case V::StandardToolbar: return {f.toolbar(1)};
    case V::FontToolbar: return {f.toolbar(2)};
    case V::ToolsToolbar: return {f.toolbar(3)};
    case V::OthersToolbar: return {f.toolbar(4)};
    case V::Rulers: return {f.Picture1(), f.Picture2()};
    case V::StatusBar: return {f.statusBar()};
    case V::FileTree: return {f.Picture3()};
    case V::DocumentTabs: return {f.Picture4()};
    case V::StayOnTop: break;
    }
    return {};
}

void MDIForm1::setViewShown(View part, bool on)
{
    if (part == View::StayOnTop) {
        const Qt::WindowFlags flags =
            on ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint;
        if (QWindow *w = windowHandle()) {
            // Told to the native window in place: remaking it would leave an open dialog
            // (Options) behind a frame that now stays on top.
            overrideWindowFlags(flags);
            w->setFlags(flags);
        } else {
            setWindowFlags(flags);
        }
        if (auto *others = findChild<StayOnTopWindows *>(QString(), Qt::FindDirectChildrenOnly))
            others->follow();
        // The choice, however it was made, is the one the next start keeps.
        FrameOptions::remember(part, on);
        return;
    }
    for (QWidget *w : partWidgets(*this, part))
        w->setVisible(on);
}

bool MDIForm1::isViewShown(View part) const
{
    if (part == View::StayOnTop)
        return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const QList<QWidget *> widgets = partWidgets(*this, part);
    return !widgets.isEmpty() && !widgets.first()->isHidden();
}
