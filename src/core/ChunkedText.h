#pragma once
#include <QString>
#include <vector>

// Long text kept in chunks of a few ten thousand characters, so that an edit anywhere costs its
// own length and one chunk, never a move of everything behind it.
class ChunkedText {
public:
    ChunkedText() = default;
    explicit ChunkedText(QStringView text) { replace(0, 0, text); }

    qsizetype size() const { return m_size; }
    // Characters [from, to); both are clamped to the text.
    QString mid(qsizetype from, qsizetype to) const;
    // Puts `with` in place of characters [from, to).
    void replace(qsizetype from, qsizetype to, QStringView with);
    QString toString() const { return mid(0, size()); }

private:
    static constexpr qsizetype ChunkChars = 1 << 15;
    // The chunk holding `position` (the last one for the end) and the position's offset in it.
    std::pair<size_t, qsizetype> locate(qsizetype position) const;

    std::vector<QString> m_chunks;
    qsizetype m_size = 0;
};
