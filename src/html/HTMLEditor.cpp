#include "html/HTMLEditor.h"
#include "core/FileAccess.h"
#include "core/HtmlBase.h"
#include "core/HtmlMenuRows.h"
#include "core/HtmlPage.h"
#include "core/PreviewFolder.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "html/Browser.h"
#include "platform/AddressOpener.h"
#include "platform/BrowserChoice.h"
#include "html/Link1.h"
#include "html/Link2.h"
#include "html/PicHTML.h"
#include "platform/CoolMenu.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<HTMLEditor> HTMLEditor::s_instance;
QString HTMLEditor::s_previewFolder;

namespace {
int tx(double twips) { return PlatformMap::twipsToPixelsX(twips); }
int ty(double twips) { return PlatformMap::twipsToPixelsY(twips); }
using P = PromptService;
// Keys an item answers to beside the table's own: Ctrl+S saves here as in the document windows.
const std::pair<const char *, const char *> SecondShortcuts[] = {{"save", "Ctrl+S"}};
} // namespace

HTMLEditor *HTMLEditor::instance() { return s_instance; }

HTMLEditor *HTMLEditor::showEditor(QWidget *frame, Workspace *workspace)
{
    if (!s_instance) {
        s_instance = new HTMLEditor(frame);
        s_instance->m_workspace = workspace;
        s_instance->showMaximized();
    } else {
        s_instance->show();
    }
    s_instance->raise();
    s_instance->activateWindow();
    return s_instance;
}

QString HTMLEditor::previewFile(QString *error)
{
    const QString folder = s_previewFolder.isEmpty() ? PreviewFolder::path(error) : s_previewFolder;
    return folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath("preview.html");
}

void HTMLEditor::setPreviewFolder(const QString &folder) { s_previewFolder = folder; }

HTMLEditor::HTMLEditor(QWidget *frame) : QMainWindow(frame, Qt::Window), m_frame(frame)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame asks this window before the program ends.
    setProperty("corvinaAsksBeforeQuit", true);
    setWindowTitle(Caption);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    CoolBar1 = new QWidget(central);
    RichTextBox1 = new RichTextBox(central);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setFont(QFont("Tahoma", 9));
    buildMenus();
    buildToolbar();
    installMenuDecoration();
    resize(800, 600);
    layOut();
    RichTextBox1->setText(HtmlPage::templateText(false));
    m_form = HtmlPage::newPageForm();
    markClean();
}

void HTMLEditor::buildMenus()
{
    const auto &rows = HtmlMenuRows::rows();
    QList<QMenu *> open;   // the menu of each level
    for (int i = 0; i < rows.size(); ++i) {
        const HtmlMenuRow &row = rows[i];
        open.resize(row.level);
        const bool parent = i + 1 < rows.size() && rows[i + 1].level > row.level;
        if (row.level == 0) {
            open.append(menuBar()->addMenu(row.caption));
            open.last()->setObjectName(row.name);
            continue;
        }
        QMenu *menu = open.value(row.level - 1);
        if (!menu)
            continue;
        if (row.caption == "-") {
            menu->addSeparator();
            continue;
        }
        const bool check = row.caption.startsWith('#');
        const QString caption = check ? row.caption.mid(1) : row.caption;
        if (parent) {
            open.append(menu->addMenu(caption));
            open.last()->setObjectName(row.name);
            continue;
        }
        QAction *a = menu->addAction(caption);
        a->setObjectName(row.name);
        if (!row.shortcut.isEmpty()) {
            QList<QKeySequence> keys{QKeySequence(row.shortcut)};
            for (const auto &[item, key] : SecondShortcuts)
                if (row.name == QLatin1String(item))
                    keys << QKeySequence(QString::fromLatin1(key));
            a->setShortcuts(keys);
        }
        if (check) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        m_items.insert(row.name, a);
        connect(a, &QAction::triggered, this, [this, name = row.name] { runItem(name); });
    }
}

void HTMLEditor::installMenuDecoration()
{
    // ImageList1: the File menu's icons, tagged with their items' captions.
    QList<CoolMenuStyle::Image> images;
    for (const auto &[tag, icon] : {std::pair{"&New", "new"}, {"&Open", "open"}, {"&Save", "save"},
                                    {"&Preview", "printpreview"}, {"&Exit", "exit"}})
        images.append({tag, QIcon(QString(":/icons/%1.svg").arg(icon))});
    CoolMenu::Install(this, images);
    CoolMenu::MenuFontName(this, "Tahoma");
    CoolMenu::MenuFontSize(this, 8);
}

void HTMLEditor::buildToolbar()
{
    auto *band = new QVBoxLayout(CoolBar1);
    band->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new QToolBar("Toolbar1", CoolBar1);
    Toolbar1->setIconSize(QSize(16, 16));
    band->addWidget(Toolbar1);
    const std::pair<const char *, const char *> plain[] = {
        {"New", "new"}, {"Open", "open"}, {"Save", "save"}, {"", ""}, {"Close", "exit"},
        {"", ""}, {"Preview", "printpreview"}, {"", ""},
    };
    auto add = [this](const QString &key, const QString &tooltip, const QString &icon) {
        QAction *a = Toolbar1->addAction(QIcon(":/icons/" + icon + ".svg"), tooltip);
        a->setToolTip(tooltip);
        a->setObjectName(key);
        m_buttons.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    };
    for (const auto &[key, icon] : plain) {
        if (!*key)
            Toolbar1->addSeparator();
        else
            add(key, QString(key) == "Close" ? "Exit" : key, icon);
    }
    const auto &formats = HtmlMenuRows::toolbarFragments();
    for (int i = 0; i < formats.size(); ++i) {
        if (i == 3)
            Toolbar1->addSeparator();
        add(formats[i].key, formats[i].tooltip, formats[i].key.toLower());
    }
}

void HTMLEditor::trigger(const QString &name)
{
    if (QAction *a = menuItem(name))
        a->trigger();
}

void HTMLEditor::Toolbar1_ButtonClick(const QString &key)
{
    if (key == "New")
        mnunew_Click();
    else if (key == "Open")
        open_Click();
    else if (key == "Save")
        save_Click();
    else if (key == "Close")
        close();
    else if (key == "Preview")
        mnuprev_Click();
    for (const HtmlToolbarRow &row : HtmlMenuRows::toolbarFragments())
        if (row.key == key)
            insertAtCaret(row.fragment.insert(RichTextBox1->SelText()));
}

void HTMLEditor::runItem(const QString &name)
{
    const HtmlMenuRow *row = HtmlMenuRows::find(name);
    if (row && row->fragment.shape != HtmlFragment::None) {
        insertAtCaret(row->fragment.insert(RichTextBox1->SelText()));
    } else if (name == "mnunew") {
        mnunew_Click();
    } else if (name == "open") {
        open_Click();
    } else if (name == "save") {
        save_Click();
    } else if (name == "mnuprev") {
        mnuprev_Click();
    } else if (name == "exit") {
        close();
    } else if (name == "mnutoolbar") {
        mnutoolbar_Click();
    } else if (name == "mnuLink1") {
        Link1 dlg(*RichTextBox1, this);
        Services::prompts().exec(&dlg);
    } else if (name == "mnuLink2") {
        Link2 dlg(*RichTextBox1, this);
        Services::prompts().exec(&dlg);
    } else if (name == "mnuPictureH") {
        PicHTML dlg(*RichTextBox1, this);
        Services::prompts().exec(&dlg);
    } else if (name == "mnuCopy") {
        QStringList codes;
        for (const HtmlColour &c : HtmlMenuRows::textColours())
            codes << c.caption + ": " + c.code;
        Services::prompts().message("Background codes\r\n\r\n" + codes.join("\r\n"), Caption, P::Buttons::Ok,
                                    P::Icon::Information);
    } else if (name == "about") {
        // The document windows' about box, reached through the frame's commands.
        if (m_workspace)
            m_workspace->runCommand("mnuabout");
    }
}

void HTMLEditor::insertAtCaret(const QString &text) { RichTextBox1->setSelText(text); }

bool HTMLEditor::isChanged() const { return RichTextBox1->Text() != m_cleanText; }

void HTMLEditor::markClean() { m_cleanText = RichTextBox1->Text(); }

void HTMLEditor::showError(const QString &what, const QString &path, const QString &reason)
{
    Services::prompts().message(what + " " + path + "\r\n" + reason, Caption, P::Buttons::Ok, P::Icon::Critical);
}

void HTMLEditor::mnunew_Click()
{
    const auto answer = Services::prompts().message(SaveQuestion, "Save", P::Buttons::YesNo, P::Icon::None);
    // A save that did not happen keeps the page rather than losing it.
    if (answer == P::Yes && !save_Click())
        return;
    RichTextBox1->setText(HtmlPage::templateText(true));
    m_form = HtmlPage::newPageForm();
    m_pageFolder.clear();
    markClean();
}

void HTMLEditor::open_Click()
{
    const auto path = Services::prompts().openFile("Open", FileFilter, QString());
    if (!path || path->isEmpty())
        return;
    // Through the one reader: a pipe or a device is refused, never waited on or read forever.
    QByteArray bytes;
    if (const QString error = FileAccess::read(*path, &bytes); !error.isEmpty()) {
        showError("Cannot read", *path, error);
        return;
    }
    FileFormat form;
    RichTextBox1->setText(HtmlPage::fromFile(bytes, &form));
    m_form = form;
    m_pageFolder = QFileInfo(*path).absolutePath();
    markClean();
}

std::optional<QByteArray> HTMLEditor::pageBytes(const QString &text, const FileFormat &form, bool ask)
{
    qsizetype bad = -1;
    if (auto bytes = HtmlPage::toFile(text, form, false, &bad))
        return bytes;
    if (ask && bad >= 0 && bad < text.size()) {
        const int line = int(QStringView(text).left(bad).count(u'\n')) + 1;
        const QString character = text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1);
        const QString question = UnencodableQuestion.arg(TextEncoding::name(form.encoding, form.byteOrderMark))
                                     .arg(line)
                                     .arg(character);
        if (Services::prompts().message(question, Caption, P::Buttons::YesNo, P::Icon::Warning) != P::Yes)
            return std::nullopt;
    }
    return HtmlPage::toFile(text, form, true);
}

bool HTMLEditor::save_Click()
{
    const auto path = Services::prompts().saveFile("Save", FileFilter, QString());
    if (!path || path->isEmpty())
        return false;
    const QString text = RichTextBox1->Text();
    // The page's encoding and line ends, or the charset it now declares.
    const FileFormat form = HtmlPage::saveForm(text, m_form);
    const auto bytes = pageBytes(text, form, true);
    if (!bytes)
        return false;
    QSaveFile f(*path);
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) < 0 || !f.commit()) {
        showError("Cannot write", *path, f.errorString());
        return false;
    }
    m_form = form;
    m_pageFolder = QFileInfo(*path).absolutePath();
    markClean();
    return true;
}

void HTMLEditor::mnuprev_Click()
{
    QString reason;
    const QString path = previewFile(&reason);
    if (path.isEmpty()) {
        showError("Cannot write the preview file", "preview.html", reason);
        return;
    }
    const QString text = RichTextBox1->Text();
    // In the encoding the page declares, as the browser reads it; no question for a preview.
    // Its pictures and links are found beside the page's own file, not beside the preview.
    const QString shown = HtmlBase::withBase(text, m_pageFolder);
    const QByteArray bytes = *pageBytes(shown, HtmlPage::saveForm(text, m_form), false);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !f.commit()) {
        showError("Cannot write the preview file", path, f.errorString());
        return;
    }
    if (BrowserChoice::previewOnDesktop()) {
        Services::opener().openFile(path);
        return;
    }
    const bool fresh = !Browser::instance();
    Browser *b = Browser::create(m_frame);
    b->Text1->setText(path);
    b->setWindowTitle("Preview of our page");
    b->show();
    // The web view remakes the native window when first shown, which drops a state set
    // before; maximise once that is done.
    if (fresh)
        QTimer::singleShot(0, b, [b] { b->showMaximized(); });
    b->raise();
    b->Navigate(path);
}

void HTMLEditor::mnutoolbar_Click()
{
    const bool show = CoolBar1->isHidden();
    CoolBar1->setVisible(show);
    menuItem("mnutoolbar")->setChecked(show);
}

void HTMLEditor::closeEvent(QCloseEvent *e)
{
    if (isChanged()) {
        const auto answer =
            Services::prompts().message(SaveQuestion, "Save", P::Buttons::YesNoCancel, P::Icon::Question);
        if (answer == P::Cancel || (answer == P::Yes && !save_Click())) {
            e->ignore();
            return;
        }
    }
    e->accept();
    CoolMenu::Uninstall(this);
    if (m_frame && !m_frame->isVisible())
        m_frame->show();
}

void HTMLEditor::layOut()
{
    if (isMinimized())
        return;
    CoolBar1->setGeometry(0, 0, centralWidget()->width(), ty(360));
    const int w = std::max(0, frameGeometry().width() - tx(105));
    const int h = std::max(0, frameGeometry().height() - ty(1005));
    RichTextBox1->setGeometry(0, ty(360), w, h);
}

void HTMLEditor::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    layOut();
}
