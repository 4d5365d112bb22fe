#include "core/DocumentSnapshot.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QThread>

namespace {

bool hasParagraphBreak(const QTextDocument *doc, int from, int to)
{
    return to > from && doc->findBlock(from) != doc->findBlock(to);
}

QTextTable *tableAt(const QTextDocument *doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(position);
    return c.currentTable();
}

// A copied stretch must not begin with a list item or inside a table: a fragment put at the
// end of a document opens a paragraph of its own before a list item, and a table cut in two
// would be two tables.
bool canBeginAt(const QTextDocument *doc, int position)
{
    const QTextBlock b = doc->findBlock(position);
    return position == 0 || (!b.textList() && !tableAt(doc, position) && !tableAt(doc, qMax(0, position - 1)));
}

} // namespace

DocumentSnapshot::DocumentSnapshot(const QTextDocument *source, int sliceChars)
    : m_source(source), m_copy(std::make_unique<QTextDocument>()), m_slice(qMax(1, sliceChars))
{
    m_copy->setUndoRedoEnabled(false);
    m_copy->setDefaultFont(source->defaultFont());
    m_copy->setDocumentMargin(source->documentMargin());
    m_copy->rootFrame()->setFrameFormat(source->rootFrame()->frameFormat());
    connect(source, &QTextDocument::contentsChange, this, &DocumentSnapshot::sourceChanged);
    connect(source, &QObject::destroyed, this, [this] { m_source = nullptr; });
}

DocumentSnapshot::~DocumentSnapshot() = default;

int DocumentSnapshot::copiedEnd() const { return m_copy ? m_copy->characterCount() - 1 : 0; }

bool DocumentSnapshot::isComplete() const
{
    return m_source && m_copy && copiedEnd() == m_valid && m_valid == m_source->characterCount() - 1;
}

void DocumentSnapshot::sourceChanged(int position, int removed, int added)
{
    if (!m_copy || position >= m_valid)
        return;
    // Inside one paragraph already copied: copy the new stretch over the old one.
    const int end = qMin(copiedEnd(), m_valid);
    if (position + removed < end && position + added < m_source->characterCount() - 1
        && !hasParagraphBreak(m_copy.get(), position, position + removed)
        && !hasParagraphBreak(m_source, position, position + added) && !tableAt(m_source, position)) {
        QTextCursor c(m_copy.get());
        c.setPosition(position);
        c.setPosition(position + removed, QTextCursor::KeepAnchor);
        QTextCursor s(const_cast<QTextDocument *>(m_source));
        s.setPosition(position);
        s.setPosition(position + added, QTextCursor::KeepAnchor);
        const int before = copiedEnd();
        c.insertFragment(QTextDocumentFragment(s));
        m_valid += added - removed;
        if (copiedEnd() - before != added - removed)
            cutBackTo(0);
        return;
    }
    cutBackTo(position);
}

void DocumentSnapshot::cutBackTo(int position)
{
    // Before the change the copy and the source agree, so the paragraph starts at the same place.
    QTextBlock b = m_copy->findBlock(qMin(position, copiedEnd()));
    // The change may have made the source's paragraph there a list item.
    auto fits = [this](int at) {
        return canBeginAt(m_copy.get(), at) && canBeginAt(m_source, at) && m_source->findBlock(at).position() == at;
    };
    while (b.isValid() && !fits(b.position()))
        b = b.previous();
    m_valid = qMin(m_valid, b.isValid() ? b.position() : 0);
}

bool DocumentSnapshot::step()
{
    if (!m_source || !m_copy)
        return false;
    // A notice that did not add up leaves the copy shorter than it should be: start again.
    if (copiedEnd() < m_valid)
        m_valid = 0;
    // First the tail a cut left, a slice at a time.
    if (copiedEnd() > m_valid) {
        // From a paragraph start outside tables and lists, so no table is cut in two.
        QTextBlock b = m_copy->findBlock(qMax(m_valid, copiedEnd() - m_slice * 4));
        while (b.isValid() && b.position() > m_valid && !canBeginAt(m_copy.get(), b.position()))
            b = b.previous();
        QTextCursor c(m_copy.get());
        c.setPosition(qMax(m_valid, b.position()));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (copiedEnd() > m_valid)
            return false;
        if (m_valid == 0) {
            m_copy->clear();
            m_lists.clear();
        }
    }
    const int sourceEnd = m_source->characterCount() - 1;
    if (m_valid >= sourceEnd)
        return isComplete();
    // Whole paragraphs up to about a slice, ending where the next one can begin.
    int to = sourceEnd;
    if (m_valid + m_slice < sourceEnd) {
        QTextBlock b = m_source->findBlock(m_valid + m_slice);
        if (b.length() > m_slice && canBeginAt(m_source, b.position())) {
            // A long plain paragraph is copied in pieces of its own.
            to = m_valid + m_slice;
        } else {
            b = b.next();
            while (b.isValid() && !canBeginAt(m_source, b.position()))
                b = b.next();
            to = b.isValid() ? b.position() : sourceEnd;
        }
    }
    QTextCursor s(const_cast<QTextDocument *>(m_source));
    s.setPosition(m_valid);
    s.setPosition(to, QTextCursor::KeepAnchor);
    // The copy's last, empty paragraph is where the slice's first one goes: with formats of its
    // own it would open another paragraph for them. (A slice begins with a list item only at
    // the start of the document.)
    const QTextBlock first = m_source->findBlock(m_valid);
    auto takeFormats = [&] {
        if (first.textList())
            return;
        QTextCursor head(m_copy->findBlock(m_valid));
        head.setBlockFormat(first.blockFormat());
        head.setBlockCharFormat(first.charFormat());
    };
    takeFormats();
    QTextCursor c(m_copy.get());
    c.movePosition(QTextCursor::End);
    c.insertFragment(QTextDocumentFragment(s));
    takeFormats();
    joinLists(m_valid, to);
    m_valid = to;
    return isComplete();
}

void DocumentSnapshot::joinLists(int from, int to)
{
    // Each fragment makes lists of its own; a list begun in an earlier slice goes on in its copy.
    QTextBlock c = m_copy->findBlock(from);
    for (QTextBlock s = m_source->findBlock(from); s.isValid() && c.isValid() && s.position() <= to;
         s = s.next(), c = c.next()) {
        QTextList *list = s.textList();
        if (!list)
            continue;
        QPointer<QTextList> &mine = m_lists[list];
        if (!mine)
            mine = c.textList();
        else if (c.textList() != mine)
            mine->add(c);
        if (mine && c.textList() == mine && mine->format() != list->format())
            mine->setFormat(list->format());
    }
}

QTextDocument *DocumentSnapshot::take()
{
    if (!isComplete())
        return nullptr;
    // The pictures the text shows, which the copy holds by name only.
    for (const QTextFormat &f : m_source->allFormats())
        if (f.isImageFormat()) {
            const QString name = f.toImageFormat().name();
            const QVariant image = m_source->resource(QTextDocument::ImageResource, QUrl(name));
            if (image.isValid())
                m_copy->addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    m_copy->setDefaultFont(m_source->defaultFont());
    // The document's own properties (its file's title, author, paper, headers and footers, ...)
    // go with it.
    for (auto info : {QTextDocument::DocumentTitle, QTextDocument::DocumentUrl})
        m_copy->setMetaInformation(info, m_source->metaInformation(info));
    for (const QByteArray &name : m_source->dynamicPropertyNames())
        m_copy->setProperty(name.constData(), m_source->property(name.constData()));
    disconnect(m_source, nullptr, this, nullptr);
    m_copy->moveToThread(nullptr);
    return m_copy.release();
}
