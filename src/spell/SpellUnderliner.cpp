#include "spell/SpellUnderliner.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "spell/PersonalWords.h"
#include "spell/SpellCommands.h"
#include "spell/SpellSuggestions.h"
#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Bumped whenever what passes changes; a paragraph checked under an older one is checked again.
quint64 g_generation = 1;
QList<SpellUnderliner *> &all()
{
    static QList<SpellUnderliner *> list;
    return list;
}

// Kept with each paragraph; it goes when the paragraph goes.
struct SpellMarks : QTextBlockUserData {
    size_t hash = 0;
    quint64 generation = 0;
    QList<SpellUnderliner::Mark> marks;
};

} // namespace

void SpellUnderliner::registerCommands(CommandRegistry &r)
{
    r.add("mnuspellasyoutype", CommandTarget::Frame, [](const CommandContext &c) { setEnabled(c.checked); });
    r.addWindowHook([](Notepad &doc) { new SpellUnderliner(doc); });
    QObject::connect(&PersonalWords::instance(), &PersonalWords::changed, &PersonalWords::instance(), &refreshAll);
}

bool SpellUnderliner::enabled() { return Services::settings().get(Section, Key, "1") != QLatin1String("0"); }

void SpellUnderliner::setEnabled(bool on)
{
    Services::settings().set(Section, Key, on ? "1" : "0");
    refreshAll();
}

void SpellUnderliner::refreshAll()
{
    ++g_generation;
    const bool on = enabled();
    for (SpellUnderliner *u : all()) {
        u->m_enabled = on;
        if (QAction *a = u->m_doc.action("mnuspellasyoutype"))
            a->setChecked(on);
        u->restart(0);
        u->update();
    }
}

SpellUnderliner::SpellUnderliner(Notepad &doc) : QObject(&doc), m_doc(doc)
{
    setObjectName("SpellUnderliner");
    all().append(this);
    m_format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    m_format.setUnderlineColor(Qt::red);
    m_enabled = enabled();
    if (QAction *a = doc.action("mnuspellasyoutype"))
        a->setChecked(m_enabled);
    m_view = doc.Text1;
    m_view->setDecorations([this](const QTextBlock &block) {
        QList<QTextLayout::FormatRange> out;
        for (const Mark &m : marks(block))
            out.append({m.start, m.length, m_format});
        return out;
    });
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &SpellUnderliner::slice);
    // Typing is checked where it is drawn; a large change is checked ahead in slices.
    connect(doc.Text1->document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        if (removed + added > 256)
            restart(m_doc.Text1->document()->findBlock(position).blockNumber());
    });
    doc.Text1->viewport()->installEventFilter(this);
    restart(0);
}

SpellUnderliner::~SpellUnderliner()
{
    all().removeOne(this);
    if (m_view)
        m_view->setDecorations({});
}

bool SpellUnderliner::wordKnown(const QString &word) const
{
    if (m_knownGeneration != g_generation) {
        m_known.clear();
        m_knownGeneration = g_generation;
    }
    auto it = m_known.constFind(word);
    if (it != m_known.constEnd())
        return *it;
    const bool known = clsSpellCheck::isKnown(*SpellCommands::dictionary(), word);
    if (m_known.size() > 100000)
        m_known.clear();
    m_known.insert(word, known);
    return known;
}

QList<SpellUnderliner::Mark> SpellUnderliner::marks(const QTextBlock &block) const
{
    if (!block.isValid() || !m_enabled || !SpellCommands::hasWords())
        return {};
    const QString text = block.text();
    const size_t hash = qHash(text);
    auto *data = static_cast<SpellMarks *>(block.userData());
    if (data && data->hash == hash && data->generation == g_generation)
        return data->marks;
    if (!data) {
        data = new SpellMarks;
        QTextBlock(block).setUserData(data);
    }
    data->hash = hash;
    data->generation = g_generation;
    data->marks.clear();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (!clsSpellCheck::IsWordChar(text[i])) {
            ++i;
            continue;
        }
        const qsizetype s = i;
        while (i < n && clsSpellCheck::IsWordChar(text[i]))
            ++i;
        if (!wordKnown(clsSpellCheck::checkedWord(text, s, i)))
            data->marks.append({int(s), int(i - s)});
    }
    return data->marks;
}

std::optional<SpellUnderliner::Mark> SpellUnderliner::markAt(int position) const
{
    const QTextBlock block = m_doc.Text1->document()->findBlock(position);
    const int rel = position - block.position();
    for (const Mark &m : marks(block))
        if (rel >= m.start && rel <= m.start + m.length)
            return Mark{block.position() + m.start, m.length};
    return std::nullopt;
}

void SpellUnderliner::restart(int fromBlock)
{
    if (!m_enabled) {
        m_slices.stop();
        return;
    }
    m_nextBlock = m_slices.isActive() ? qMin(m_nextBlock, fromBlock) : fromBlock;
    m_slices.start();
}

void SpellUnderliner::slice()
{
    QElapsedTimer clock;
    clock.start();
    QTextBlock b = m_doc.Text1->document()->findBlockByNumber(m_nextBlock);
    while (b.isValid() && !clock.hasExpired(SliceMs)) {
        marks(b);
        b = b.next();
    }
    if (!b.isValid()) {
        m_slices.stop();
        update();
        return;
    }
    m_nextBlock = b.blockNumber();
}

void SpellUnderliner::update() { m_doc.Text1->viewport()->update(); }

void SpellUnderliner::replaceWord(const Mark &m, const QString &with)
{
    QTextCursor c(m_doc.Text1->document());
    c.setPosition(m.start);
    c.setPosition(m.start + m.length, QTextCursor::KeepAnchor);
    c.insertText(with);
    m_doc.Text1->setTextCursor(c);
}

QMenu *SpellUnderliner::showMenuAt(const QPoint &viewportPoint)
{
    const int position = m_doc.Text1->cursorForPosition(viewportPoint).position();
    const std::optional<Mark> mark = markAt(position);
    if (!mark)
        return nullptr;
    QTextCursor c(m_doc.Text1->document());
    c.setPosition(mark->start);
    c.setPosition(mark->start + mark->length, QTextCursor::KeepAnchor);
    const QString run = c.selectedText();
    const QString word = clsSpellCheck::checkedWord(run, 0, run.size());

    delete m_menu;
    m_menu = new QMenu(m_doc.Text1);
    m_menu->setObjectName("SpellMenu");
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList suggestions = SpellSuggestions::best(*SpellCommands::dictionary(), word);
    for (const QString &s : suggestions) {
        const Mark m = *mark;
        const QString with = run.left(run.size() - word.size()) + s;
        m_menu->addAction(s, this, [this, m, with] { replaceWord(m, with); });
    }
    if (suggestions.isEmpty())
        m_menu->addAction(NoSuggestions)->setEnabled(false);
    m_menu->addSeparator();
    m_menu->addAction(IgnoreAll, this, [word] { PersonalWords::instance().ignore(word); });
    m_menu->addAction(AddToDictionary, this, [word] {
        QString error;
        if (!PersonalWords::instance().add(word, &error))
            Services::prompts().message("The word could not be added to your dictionary.\r\n" + PersonalWords::file()
                                            + "\r\n" + error,
                                        Workspace::AppTitle, PromptService::Buttons::Ok, PromptService::Icon::Critical);
    });
    m_menu->popup(m_doc.Text1->viewport()->mapToGlobal(viewportPoint));
    return m_menu;
}

bool SpellUnderliner::eventFilter(QObject *watched, QEvent *event)
{
    // A right click on a questioned word offers its menu instead of the Edit menu.
    if (event->type() == QEvent::MouseButtonPress && watched == m_doc.Text1->viewport()) {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::RightButton && showMenuAt(e->position().toPoint()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
