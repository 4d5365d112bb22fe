#include "document/Notepad.h"

#include "core/PageBreaks.h"
#include "core/RecoveryJournal.h"
#include "document/DiskWatch.h"
#include "document/DocumentFiles.h"
#include "document/RecentFiles.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/TypingSound.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTextCursor>
#include <QVBoxLayout>

Notepad::Notepad(int number, const QString &path, Workspace &workspace)
    : m_workspace(workspace), m_state(number, path)
{
    setWindowTitle(m_state.caption());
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

    m_history = std::make_unique<DocumentHistory>(Text1->document());
    m_history->setLongWork(&RichTextBox::longWork);
    // The history needs the notice's stretch; the notice reaches the control's own listeners first.
    connect(Text1->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { Text1_Change(position, removed, added); });
    connect(Text1, &RichTextBox::Loaded, this, &Notepad::Text1_Loaded);
    connect(Text1, &RichTextBox::SelChange, this, [this] { emit selectionChanged(this); });
    connect(Text1, &RichTextBox::MouseDown, this, &Notepad::Text1_MouseDown);
    m_diskWatch = new DiskWatch(*this);
    m_diskWatch->synced(path);
}

Notepad::~Notepad()
{
    // The control goes after the history; its document must not report to it any more.
    disconnect(Text1->document(), nullptr, this, nullptr);
}

void Notepad::setPath(const QString &path)
{
    m_state.setPath(path);
    setWindowTitle(caption());
    if (QMdiSubWindow *w = subWindow())
        w->setWindowTitle(caption());
    updateRevert();
    emit captionChanged(this);
}

void Notepad::setChangedMarker(const QString &marker)
{
    const bool changed = marker == Changed;
    if (!changed)
        m_history->markSaved();
    if (changed == m_state.isChanged())
        return;
    m_state.setChanged(changed);
    updateRevert();
    emit changedMarkerChanged(this);
}

void Notepad::updateRevert()
{
    if (QAction *revert = action("mnurevert"))
        revert->setEnabled(!isUntitled() && m_state.isChanged());
}

void Notepad::loaded(const FileFormat &format)
{
    m_state.setFormat(format);
    setChangedMarker(NotChanged);
    emit formatChanged(this);
}

bool Notepad::loadFile(const QString &path, int type)
{
    FileFormat format;
    if (!Text1->LoadFile(path, type, &format))
        return false;
    loaded(format);
    RecentFiles::add(path);
    m_diskWatch->synced(path);
    return true;
}

bool Notepad::loadBytes(QByteArray bytes, const QString &name)
{
    FileFormat format;
    if (!Text1->LoadBytes(std::move(bytes), RichTextBox::RtfType, &format, name))
        return false;
    loaded(format);
    if (!isUntitled()) {
        RecentFiles::add(m_state.path());
        m_diskWatch->synced(m_state.path());
    }
    return true;
}

bool Notepad::loadRecovered(QByteArray rtf, const FileFormat &format, int caret, const QByteArray &journal)
{
    if (!Text1->LoadBytes(std::move(rtf), RichTextBox::RtfType))
        return false;
    // The edits since the text was written whole; Undo never goes back before them.
    if (!journal.isEmpty() && RecoveryJournal::apply(journal, Text1->document()) > 0)
        m_history->restart(Text1->SelStart());
    m_state.setFormat(format);
    emit formatChanged(this);
    // Nothing of it is in the file yet: Save or Close asks as for any typed text.
    setChangedMarker(Changed);
    Text1->setSelStart(caret);
    return true;
}

bool Notepad::saveFile(const QString &path, const FileFormat &format)
{
    if (!Text1->SaveFile(path, format))
        return false;
    loaded(format);
    RecentFiles::add(path);
    m_diskWatch->synced(path);
    return true;
}

bool Notepad::fileChangedOnDisk() const { return m_diskWatch->changedOnDisk(); }

QMdiSubWindow *Notepad::subWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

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
    if (QMenu *window = m_menus.menus.value("mnuwindow"))
        connect(window, &QMenu::aboutToShow, this, &Notepad::fillWindowList);
    FixMenus();
    // The first change records the history's base entry and marks the window changed.
    Text1_Change();
    setChangedMarker(NotChanged);
    updateRevert();
}

void Notepad::FixMenus()
{
    const std::pair<const char *, QString> shown[] = {
        {"mnupaste", tr("&Paste") + "\tCtrl+V"},
        {"mnuundo", tr("&Undo") + "\tCtrl+Z"},
        {"mnuredo", tr("&Redo") + "\tCtrl+Y"},
    };
    for (const auto &[name, text] : shown)
        if (QAction *a = action(name))
            a->setText(text);
}

void Notepad::Form_Activate()
{
    // Activation leaves the changed marker alone: only a load, save or revert clears it, so
    // switching windows never loses the question on close.
    updateRevert();
}

bool Notepad::QueryUnload()
{
    if (changedMarker() != Changed)
        return true;
    // The user sees the text the question is about (Close all and Exit ask one after another).
    m_workspace.activate(this);
    const QString text = "The text in [" + caption() + "] has changed.\r\nDo you want to save the changes?";
    switch (Services::prompts().message(text, Workspace::FrameCaption, PromptService::Buttons::YesNoCancel,
                                        PromptService::Icon::Warning)) {
    case PromptService::Yes:
        // A cancelled or failed save keeps the window, so the text is never lost.
        return DocumentFiles::SaveDocument(m_workspace, this);
    case PromptService::No:
        return true;
    default:
        return false;
    }
}

void Notepad::closeEvent(QCloseEvent *e)
{
    if (m_workspace.isEnding() || QueryUnload()) {
        e->accept();
        emit unloaded(number());
    } else
        e->ignore();
}

// ---- events of the control --------------------------------------------------------------

void Notepad::Text1_Change()
{
    setChangedMarker(Changed);
    if (m_history->recordBase(Text1->SelStart()))
        TypingSound::play();
    emit textChanged();
}

void Notepad::Text1_Change(int position, int removed, int added)
{
    const DocumentHistory::Outcome outcome = m_history->changed(position, removed, added, Text1->SelStart());
    // A format set over text that already had it changes nothing, not even the marker.
    if (outcome == DocumentHistory::Outcome::Nothing)
        return;
    setChangedMarker(Changed);
    if (outcome == DocumentHistory::Outcome::Recorded)
        TypingSound::play();
    emit textChanged();
}

// A file read into a new window is where its history starts; a later reload (Revert) stays
// an entry of its own that Undo takes back.
void Notepad::Text1_Loaded() { m_history->loaded(Text1->SelStart()); }

// ---- history ------------------------------------------------------------------------------

static void applyEdit(RichTextBox *text1, const UndoEdit &e)
{
    text1->HideSelection(e.hideSelection);
    DocumentHistory::carryOut(text1->document(), e);
    text1->setSelStart(e.selStart);
    text1->setSelLength(e.selLength);
    text1->HideSelection(false);
}

void Notepad::Undo()
{
    // Back at the file's text the document is unchanged again; away from it, changed.
    if (m_history->Undo([this](const UndoEdit &e) { applyEdit(Text1, e); }))
        setChangedMarker(m_history->atSaved() ? NotChanged : Changed);
    Text1->SetFocus();
}

void Notepad::Redo()
{
    if (m_history->Redo([this](const UndoEdit &e) { applyEdit(Text1, e); }))
        setChangedMarker(m_history->atSaved() ? NotChanged : Changed);
    Text1->SetFocus();
}

void Notepad::Text1_Enter()
{
    // The control's own Enter first resets an empty paragraph's format (a change of its own)
    // and in an empty aligned or indented paragraph stops there.
    QTextCursor c = Text1->textCursor();
    c.insertBlock(PageBreaks::continuing(c.blockFormat()), c.charFormat());
    Text1->setTextCursor(c);
    Text1->ensureCursorVisible();
}

enum class HistoryKey { None, Undo, Redo };

static HistoryKey historyKey(const QKeyEvent *ke)
{
    const QKeyCombination k = ke->keyCombination();
    if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) || ke->matches(QKeySequence::Undo))
        return HistoryKey::Undo;
    if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) || ke->matches(QKeySequence::Redo))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

static bool isPlainEnter(const QKeyEvent *ke)
{
    return (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
           && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool Notepad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress && !Text1->isReadOnly()
        && isPlainEnter(static_cast<QKeyEvent *>(event))) {
        Text1_Enter();
        return true;
    }
    // Ctrl+Z and Ctrl+Y go through the window's history, never the control's.
    if (watched == Text1 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const HistoryKey which = historyKey(ke);
        if (which != HistoryKey::None) {
            ke->accept();
            if (event->type() == QEvent::KeyPress) {
                if (which == HistoryKey::Undo)
                    Undo();
                else
                    Redo();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Notepad::Text1_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (button != Qt::RightButton)
        return;
    if (QMenu *edit = m_menus.menus.value("mnuedit"))
        edit->popup(Text1->viewport()->mapToGlobal(pos));
}

void Notepad::ApplyWordWrap(WordWrap mode)
{
    Text1->SetTargetDevice(mode == WordWrap::WindowEdge ? 0 : 1);
}

void Notepad::fillWindowList()
{
    // The open document windows follow the fixed items, the active one checked.
    QMenu *menu = m_menus.menus.value("mnuwindow");
    qDeleteAll(m_windowList);
    m_windowList.clear();
    m_windowList.append(menu->addSeparator());
    const Notepad *active = m_workspace.activeDocument();
    int i = 0;
    for (Notepad *doc : m_workspace.documents()) {
        ++i;
        QString label = doc->caption();
        label.replace('&', "&&");
        QAction *a = menu->addAction((i < 10 ? QString("&%1 ").arg(i) : QString("%1 ").arg(i)) + label);
        a->setCheckable(true);
        a->setChecked(doc == active);
        QPointer<Notepad> target(doc);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                m_workspace.activate(target);
        });
        m_windowList.append(a);
    }
}
