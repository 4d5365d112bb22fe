#include "core/GapText.h"

#include <cstring>

GapText::GapText(QStringView text) { replace(0, 0, text); }

QString GapText::mid(qsizetype from, qsizetype to) const
{
    from = qBound(qsizetype(0), from, size());
    to = qBound(from, to, size());
    QString out(to - from, Qt::Uninitialized);
    copyOut(from, to, out.data());
    return out;
}

void GapText::moveGap(qsizetype to)
{
    QChar *data = m_buffer.data();
    if (to < m_gapStart) {
        const qsizetype n = m_gapStart - to;
        std::memmove(data + m_gapEnd - n, data + to, size_t(n) * sizeof(QChar));
        m_gapStart -= n;
        m_gapEnd -= n;
    } else if (to > m_gapStart) {
        const qsizetype n = to - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(n) * sizeof(QChar));
        m_gapStart += n;
        m_gapEnd += n;
    }
}

// Builds the buffer again with free room of at least `length` in place of characters
// [from, to), and some to spare so that typing does not grow it each time.
void GapText::rebuild(qsizetype from, qsizetype to, qsizetype length)
{
    const qsizetype tail = size() - to;
    const qsizetype room = length + 4096 + size() / 16;
    QString grown(from + room + tail, Qt::Uninitialized);
    copyOut(0, from, grown.data());
    copyOut(to, size(), grown.data() + from + room);
    m_buffer = std::move(grown);
    m_gapStart = from;
    m_gapEnd = from + room;
}

void GapText::copyOut(qsizetype from, qsizetype to, QChar *out) const
{
    const QChar *data = m_buffer.constData();
    if (from < to && from < m_gapStart) {
        const qsizetype n = qMin(to, m_gapStart) - from;
        std::memcpy(out, data + from, size_t(n) * sizeof(QChar));
        out += n;
        from += n;
    }
    if (from < to)
        std::memcpy(out, data + from + gapLength(), size_t(to - from) * sizeof(QChar));
}

void GapText::replace(qsizetype from, qsizetype to, QStringView with)
{
    from = qBound(qsizetype(0), from, size());
    to = qBound(from, to, size());
    if (gapLength() + (to - from) < with.size()) {
        rebuild(from, to, with.size());
    } else {
        moveGap(to);
        m_gapStart = from;
    }
    if (!with.isEmpty())
        std::memcpy(m_buffer.data() + m_gapStart, with.data(), size_t(with.size()) * sizeof(QChar));
    m_gapStart += with.size();
}
