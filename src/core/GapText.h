#pragma once
#include <QString>

// Text that is edited where it was last edited: the free room sits at the last edit, so a run
// of keystrokes costs the keystrokes, and only a jump elsewhere moves the text between.
class GapText {
public:
    GapText() = default;
    explicit GapText(QStringView text);

    qsizetype size() const { return m_buffer.size() - gapLength(); }
    // Characters [from, to); both are clamped to the text.
    QString mid(qsizetype from, qsizetype to) const;
    // Puts `with` in place of characters [from, to).
    void replace(qsizetype from, qsizetype to, QStringView with);
    // The whole text, without the free room.
    QString toString() const { return mid(0, size()); }

private:
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    void moveGap(qsizetype to);
    void rebuild(qsizetype from, qsizetype to, qsizetype length);
    void copyOut(qsizetype from, qsizetype to, QChar *out) const;

    QString m_buffer;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
};
