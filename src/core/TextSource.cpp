#include "core/TextSource.h"

#include "core/TextPositions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Half the size of a stretch cut from a plain string; words are far shorter.
static constexpr qsizetype kReach = 2048;

TextSource::TextSource(QStringView text) : m_text(text), m_length(text.size()) {}

TextSource::TextSource(const QTextDocument *doc)
    : m_doc(doc), m_length(TextPositions::externalLength(doc))
{
}

TextSource::Stretch TextSource::stretchAt(qsizetype pos) const
{
    pos = qBound<qsizetype>(0, pos, qMax<qsizetype>(0, m_length - 1));
    if (!m_doc) {
        const qsizetype from = qMax<qsizetype>(0, pos - kReach);
        const qsizetype to = qMin(m_length, pos + kReach);
        return {QString::fromRawData(m_text.data() + from, to - from), from};
    }
    const int docPos = TextPositions::toDocument(m_doc, int(pos));
    const QTextBlock block = m_doc->findBlock(docPos);
    const qsizetype blockStart = qsizetype(block.position()) + block.blockNumber();
    const int length = block.length() - 1;
    // A long paragraph is handed out a stretch at a time, not copied whole for every look.
    int from = 0, to = length;
    if (length > 4 * kReach) {
        const int rel = docPos - block.position();
        from = qMax(0, rel - int(kReach));
        to = qMin(length, rel + int(kReach));
    }
    QString text;
    if (from == 0 && to == length) {
        text = block.text();
    } else {
        QTextCursor c(block);
        c.setPosition(block.position() + from);
        c.setPosition(block.position() + to, QTextCursor::KeepAnchor);
        text = c.selectedText();
    }
    // The same characters as the control's whole Text: soft breaks as vertical tab.
    text.replace(QChar::LineSeparator, u'\v');
    if (to == length && block.next().isValid())
        text += QLatin1String("\r\n");
    return {text, blockStart + from};
}
