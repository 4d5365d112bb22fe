#include "core/TextSource.h"

#include "core/TextPositions.h"

#include <QTextBlock>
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
    const QTextBlock block = m_doc->findBlock(TextPositions::toDocument(m_doc, int(pos)));
    QString text = block.text();
    // The same characters as the control's whole Text: soft breaks as vertical tab.
    text.replace(QChar::LineSeparator, u'\v');
    if (block.next().isValid())
        text += QLatin1String("\r\n");
    return {text, qsizetype(block.position()) + block.blockNumber()};
}
