/*
 * Stores text as a vector of QString chunks plus a running total length. locate walks the chunks
 * linearly to turn a position into a chunk and an offset; mid copies across chunk borders. replace
 * rewrites only the chunks between the edit's two ends, splitting long results and merging short
 * ones. m_size must equal the sum of chunk sizes, since clamping and mid's copy length rely on it.
 */
#include "core/ChunkedText.h"

std::pair<size_t, qsizetype> ChunkedText::locate(qsizetype position) const
{
    size_t i = 0;
    // A position equal to a chunk's size moves to the next chunk's start, except in the last
    // chunk, so the end of the text maps to the end of the last chunk.
    while (i + 1 < m_chunks.size() && position >= m_chunks[i].size()) {
        position -= m_chunks[i].size();
        ++i;
    }
    return {i, position};
}

QString ChunkedText::mid(qsizetype from, qsizetype to) const
{
    from = qBound(qsizetype(0), from, m_size);
    to = qBound(from, to, m_size);
    QString out;
    out.reserve(to - from);
    auto [i, offset] = locate(from);
    for (qsizetype left = to - from; left > 0; ++i, offset = 0) {
        const qsizetype n = qMin(left, m_chunks[i].size() - offset);
        out += QStringView(m_chunks[i]).mid(offset, n);
        left -= n;
    }
    return out;
}

void ChunkedText::replace(qsizetype from, qsizetype to, QStringView with)
{
    from = qBound(qsizetype(0), from, m_size);
    to = qBound(from, to, m_size);
    // An edit on empty text needs one chunk for locate to point into.
    if (m_chunks.empty())
        m_chunks.emplace_back();
    const auto [first, a] = locate(from);
    auto [last, b] = locate(to);
    // The chunks the edit touches become one stretch, cut again into chunks when it is long.
    QString joined;
    joined.reserve(a + with.size() + (m_chunks[last].size() - b));
    joined += QStringView(m_chunks[first]).left(a);
    joined += with;
    joined += QStringView(m_chunks[last]).mid(b);
    // A chunk worn small takes in the next, so that chunks stay few.
    if (joined.size() < ChunkChars / 2 && last + 1 < m_chunks.size())
        joined += m_chunks[++last];
    std::vector<QString> pieces;
    // Up to twice ChunkChars stays one piece; longer text is cut into ChunkChars pieces. For
    // example, 100,000 characters become three of 32,768 and one of 1,696.
    if (joined.size() <= 2 * ChunkChars) {
        pieces.push_back(std::move(joined));
    } else {
        for (qsizetype at = 0; at < joined.size(); at += ChunkChars)
            pieces.push_back(joined.mid(at, ChunkChars));
    }
    m_chunks.erase(m_chunks.begin() + qsizetype(first), m_chunks.begin() + qsizetype(last) + 1);
    // An emptied chunk goes, unless it is the only one.
    if (pieces.size() == 1 && pieces.front().isEmpty() && !m_chunks.empty())
        pieces.clear();
    m_chunks.insert(m_chunks.begin() + qsizetype(first), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
    m_size += with.size() - (to - from);
}
