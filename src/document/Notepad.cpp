#include "document/Notepad.h"

#include "app/MDIForm1.h"
#include "app/OptionsDialog.h"
#include "core/TextPositions.h"
#include "document/DocumentDuplicate.h"
#include "document/DocumentFiles.h"
#include "document/NotepadFeatures.h"
#include "document/NotepadMenus.h"
#include "document/ObjectInsert.h"
#include "document/RichTextBox.h"
#include "platform/CommonDialog.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/TypingSound.h"

#include <QAction>
#include <QLocale>
#include <cmath>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

Notepad::Notepad(int number, const QString &caption, MDIForm1 *frame)
    : m_frame(frame), m_number(number)
{
    setWindowTitle(caption);
    setWindowIcon(QIcon(":/icons/new.svg"));
    Text1 = new RichTextBox(this);
    Text1->setObjectName("Text1");
    // New documents start in the font the font boxes show at start-up.
    Text1->document()->setDefaultFont(QFont("Times New Roman", 12));
    // The window keeps the one history; the control's own would compete for the same keys.
    Text1->setUndoRedoEnabled(false);
    Text1->installEventFilter(this);
    // The right button shows the Edit menu instead of the control's own menu.
    Text1->setContextMenuPolicy(Qt::PreventContextMenu);
    rtfTmp = new RichTextBox(this);
    rtfTmp->setObjectName("rtfTmp");
    rtfTmp->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);

    m_menus = MenuTable::build(NotepadMenus::documentRows(), this);
    connectCommands();

    connect(Text1, &RichTextBox::Change, this, &Notepad::Text1_Change);
    connect(Text1, &RichTextBox::SelChange, this, &Notepad::Text1_SelChange);
    connect(Text1, &RichTextBox::MouseDown, this, &Notepad::Text1_MouseDown);
    connect(m_menus.menus.value("mnuwindow"), &QMenu::aboutToShow, this, &Notepad::fillWindowList);
    NotepadFeatures::install(*this);
    Form_Load();
}

Notepad::~Notepad() = default;

void Notepad::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (QMdiSubWindow *w = subWindow())
        w->setWindowTitle(caption);
    emit captionChanged(this);
}

QString Notepad::changedMarker() const { return Text1->Tag; }
void Notepad::setChangedMarker(const QString &marker) { Text1->Tag = marker; }

QMdiSubWindow *Notepad::subWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

void Notepad::setCommand(const QString &name, std::function<void()> handler)
{
    m_commands.insert(name, std::move(handler));
}

void Notepad::trigger(const QString &name)
{
    if (QAction *a = action(name)) {
        if (a->isEnabled())
            a->trigger();
    }
}

// ---- life cycle -----------------------------------------------------------------------

void Notepad::Form_Load()
{
    FixMenus();
    // The first change records the history's base entry and marks the window changed.
    Text1_Change();
    action("mnurevert")->setEnabled(false);
    setChangedMarker(NotChanged);
}

void Notepad::FixMenus()
{
    action("mnupaste")->setText(tr("&Paste") + "\tCtrl+V");
    action("mnuundo")->setText(tr("&Undo") + "\tCtrl+Z");
    action("mnuredo")->setText(tr("&Redo") + "\tCtrl+Y");
}

void Notepad::Form_Activate()
{
    if (!isUntitled() && changedMarker() == Changed)
        action("mnurevert")->setEnabled(true);
    setChangedMarker(NotChanged);
    m_frame->DocumentSelChange(Text1);
}

bool Notepad::QueryUnload()
{
    if (changedMarker() != Changed)
        return true;
    const QString text = "The text in [" + caption() + "] has changed.\r\nDo you want to save the changes?";
    switch (Services::prompts().message(text, MDIForm1::FrameCaption, PromptService::Buttons::YesNoCancel,
                                        PromptService::Icon::Warning)) {
    case PromptService::Yes:
        // A cancelled or failed save keeps the window, so the text is never lost.
        return DocumentFiles::SaveDocument(*m_frame, this);
    case PromptService::No:
        return true;
    default:
        return false;
    }
}

void Notepad::closeEvent(QCloseEvent *e)
{
    if (m_frame->isEnding() || QueryUnload()) {
        e->accept();
        emit unloaded(m_number);
    } else
        e->ignore();
}

// ---- events of the control --------------------------------------------------------------

void Notepad::Text1_Change()
{
    setChangedMarker(Changed);
    if (m_history.TrackChanges() && m_history.record(Text1->Text(), Text1->SelStart()))
        TypingSound::play();
    emit textChanged();
}

// ---- history ------------------------------------------------------------------------------

void Notepad::applyEdit(const UndoEdit &e)
{
    Text1->HideSelection(e.hideSelection);
    Text1->setSelStart(e.start);
    Text1->setSelLength(e.length);
    Text1->setSelText(e.text);
    Text1->setSelStart(e.selStart);
    Text1->setSelLength(e.selLength);
    Text1->HideSelection(false);
}

void Notepad::Undo()
{
    m_history.Undo(Text1->Text(), [this](const UndoEdit &e) { applyEdit(e); });
    Text1->SetFocus();
}

void Notepad::Redo()
{
    m_history.Redo(Text1->Text(), [this](const UndoEdit &e) { applyEdit(e); });
    Text1->SetFocus();
}

// 1 for the undo keys, 2 for the redo keys, 0 otherwise.
static int historyKey(const QKeyEvent *ke)
{
    const QKeyCombination k = ke->keyCombination();
    if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) || ke->matches(QKeySequence::Undo))
        return 1;
    if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) || ke->matches(QKeySequence::Redo))
        return 2;
    return 0;
}

bool Notepad::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Z and Ctrl+Y go through the window's history, never the control's.
    if (watched == Text1 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (const int which = historyKey(ke)) {
            ke->accept();
            if (event->type() == QEvent::KeyPress) {
                if (which == 1)
                    Undo();
                else
                    Redo();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Notepad::Text1_SelChange()
{
    m_frame->DocumentSelChange(Text1);
    m_frame->UpdTextInfo();
}

void Notepad::Text1_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (button == Qt::RightButton)
        m_menus.menus.value("mnuedit")->popup(Text1->viewport()->mapToGlobal(pos));
}

// ---- commands ---------------------------------------------------------------------------

void Notepad::connectCommands()
{
    auto on = [this](const char *name, std::function<void()> f) { m_commands.insert(name, std::move(f)); };
    MDIForm1 &frame = *m_frame;

    on("mnunew", [&frame] { frame.NewDocument(QString()); });
    on("mnuopen", [&frame] { DocumentFiles::OpenDocument(frame); });
    on("mnusave", [this, &frame] { DocumentFiles::SaveDocument(frame, this); });
    on("mnusaveas", [this, &frame] { DocumentFiles::SaveDocumentAs(frame, this); });
    on("mnurevert", [this, &frame] { DocumentFiles::RevertToSaved(frame, this); });
    on("mnutextfile", [this, &frame] { DocumentFiles::InsertTextFile(frame, this); });
    on("mnuclose", [this] {
        if (QMdiSubWindow *w = subWindow())
            w->close();
    });
    on("mnucloseall", [&frame] { frame.CloseAll(); });
    on("mnuexit", [&frame] { frame.Exit(); });

    on("mnuundo", [this] { Undo(); });
    on("mnuredo", [this] { Redo(); });
    on("mnucut", [this] { Text1->WmCut(); });
    on("mnucopy", [this] { Text1->WmCopy(); });
    on("mnupaste", [this] { Text1->WmPaste(); });
    on("mnudelete", [this] { Text1->setSelText(QString()); });
    on("mnuselectall", [this] {
        Text1->setSelStart(0);
        Text1->setSelLength(TextPositions::externalLength(Text1->document()));
    });
    on("mnuwordwrap", [this] { mnuwordwrap_Click(); });
    on("mnuusesounds", [this] { mnuusesounds_Click(); });
    on("mnupathandfile", [this] { mnupathandfile_Click(); });
    on("mnuobject", [this] { mnuobject_Click(); });
    on("mnufont", [this] { mnufont_Click(); });
    on("mnubold", [this] { toggleFormat("mnubold", &RichTextBox::setSelBold); });
    on("mnuitalic", [this] { toggleFormat("mnuitalic", &RichTextBox::setSelItalic); });
    on("mnuunderline", [this] { toggleFormat("mnuunderline", &RichTextBox::setSelUnderline); });
    on("mnulowercase", [this] { changeCase(false); });
    on("mnuupercase", [this] { changeCase(true); });
    on("mnunoscripting", [this] { Text1->setSelCharOffset(0); });
    on("mnusuperscript", [this] { Text1->setSelCharOffset(55); });
    on("mnusubscript", [this] { Text1->setSelCharOffset(-55); });
    on("mnuincreaseindent", [this] { changeIndent(true); });
    on("mnureduceindent", [this] { changeIndent(false); });
    on("mnuoptions", [this] { mnuoptions_Click(); });

    for (const char *item : {"mnustandar", "mnufonttoolbar", "mnutoolstoolbar", "mnuwindowtoolbar",
                             "mnuruler", "mnustatusbar", "mnufiletreeview", "mnudoctabs", "mnustayontop"})
        on(item, [this, item] { viewToggle(item); });

    on("mnuduplicate", [&frame] { DocumentDuplicate::DuplicateTXT(frame); });
    on("mnutilehorizontal", [&frame] { frame.Arrange(MDIForm1::TileHorizontal); });
    on("mnutilevertical", [&frame] { frame.Arrange(MDIForm1::TileVertical); });
    on("mnucascade", [&frame] { frame.Arrange(MDIForm1::Cascade); });
    on("mnuarrangeicons", [&frame] { frame.Arrange(MDIForm1::ArrangeIcons); });
    on("mnuminimizeall", [&frame] { frame.SetAllWindowStates(Qt::WindowMinimized); });
    on("mnumaximizeall", [&frame] { frame.SetAllWindowStates(Qt::WindowMaximized); });
    on("mnurestoreall", [&frame] { frame.SetAllWindowStates(Qt::WindowNoState); });

    for (auto it = m_menus.actions.cbegin(); it != m_menus.actions.cend(); ++it) {
        const QString name = it.key();
        connect(it.value(), &QAction::triggered, this, [this, name] {
            if (auto f = m_commands.value(name))
                f();
        });
    }
}

void Notepad::toggleFormat(const QString &item, void (RichTextBox::*set)(bool))
{
    // The check mark is the command's own state; it does not follow the selection.
    (Text1->*set)(action(item)->isChecked());
}

void Notepad::changeCase(bool upper)
{
    const QString sel = Text1->SelText();
    if (sel.isEmpty())
        return;
    Text1->setSelText(upper ? sel.toUpper() : sel.toLower());
}

static constexpr double MaxIndentPoints = 22 * 72;

void Notepad::changeIndent(bool increase)
{
    const QString prompt = increase ? "Points to add to indent" : "Points to reduce to indent";
    const QString title = increase ? "Increase Indent" : "Reduce Indent";
    const auto answer = Services::prompts().input(prompt, title, QString());
    if (!answer || answer->trimmed().isEmpty())
        return;
    // The user's own number format first, then the plain one.
    bool ok = false;
    double n = QLocale().toDouble(answer->trimmed(), &ok);
    if (!ok)
        n = answer->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return;
    // Paragraphs of different indents have no one value to add to.
    const auto current = Text1->SelIndent();
    if (!current)
        return;
    const double result = increase ? *current + n : *current - n;
    // No page is wider than 22 inches, so a larger indent is refused; below 0 the control
    // keeps the text at the margin.
    if (result > MaxIndentPoints)
        return;
    Text1->setSelIndent(result);
}

void Notepad::mnufont_Click()
{
    CommonDialog &cm = m_frame->CM1;
    cm.Flags = 259;
    cm.ShowFont();
    // Whatever closed the dialog, its kept values are applied, each on its own.
    if (!cm.FontName.isEmpty())
        Text1->setSelFontName(cm.FontName);
    if (cm.FontSize > 0)
        Text1->setSelFontSize(cm.FontSize);
    Text1->setSelBold(cm.FontBold);
    Text1->setSelItalic(cm.FontItalic);
    Text1->setSelStrikeThru(cm.FontStrikethru);
    Text1->setSelUnderline(cm.FontUnderline);
    Text1->setSelColor(cm.Color);
}

void Notepad::ApplyWordWrap(int mode)
{
    if (mode == 1)
        Text1->SetTargetDevice(0);
    else if (mode == 0)
        Text1->SetTargetDevice(1);
}

void Notepad::mnuwordwrap_Click()
{
    // The action has already flipped its check mark.
    ApplyWordWrap(action("mnuwordwrap")->isChecked() ? 1 : 0);
}

void Notepad::mnuusesounds_Click()
{
    // The action has already flipped its own check mark; the switch is application-wide.
    TypingSound::setValue(action("mnuusesounds")->isChecked() ? QStringLiteral("Yes") : QString());
}

void Notepad::mnupathandfile_Click()
{
    if (isUntitled())
        return;
    Text1->setSelText(caption());
}

void Notepad::mnuobject_Click()
{
    const auto path = Services::prompts().openFile(ObjectInsert::DialogTitle, ObjectInsert::Filter, QString());
    if (!path)
        return;
    Notepad *target = m_frame->activeDocument();
    if (!target)
        target = this;
    target->Text1->SetFocus();
    ObjectInsert::insertFile(*target->Text1, *path);
}

void Notepad::mnuoptions_Click()
{
    Services::prompts().message("It's not working yet", MDIForm1::AppTitle, PromptService::Buttons::Ok,
                                PromptService::Icon::None);
    OptionsDialog dlg(this);
    Services::prompts().exec(&dlg);
}

void Notepad::fillWindowList()
{
    // The open document windows follow the fixed items, the active one checked.
    QMenu *menu = m_menus.menus.value("mnuwindow");
    qDeleteAll(m_windowList);
    m_windowList.clear();
    m_windowList.append(menu->addSeparator());
    const Notepad *active = m_frame->activeDocument();
    int i = 0;
    for (Notepad *doc : m_frame->documents.open()) {
        ++i;
        QString label = doc->caption();
        label.replace('&', "&&");
        QAction *a = menu->addAction((i < 10 ? QString("&%1 ").arg(i) : QString("%1 ").arg(i)) + label);
        a->setCheckable(true);
        a->setChecked(doc == active);
        QPointer<Notepad> target(doc);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target && target->subWindow())
                m_frame->mdiArea->setActiveSubWindow(target->subWindow());
        });
        m_windowList.append(a);
    }
}

void Notepad::viewToggle(const QString &item)
{
    m_frame->ApplyViewToggle(item, action(item)->isChecked());
}
