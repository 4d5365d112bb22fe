#pragma once
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QPaintDevice;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;

// Quick bounds on a paragraph's natural width from tables of character advances, one per
// character format, so that a paragraph known to fit on its line is counted without laying it
// out. The bound errs on the wide side (kerning and ligatures only narrow a run of Latin text).
class WidthBound {
public:
    struct Measure {
        double widest = 0;      // the widest piece between soft line breaks, in pixels
        int pieces = 1;         // soft-broken pieces (lines when each fits)
        double lineHeight = 0;  // the tallest font's line spacing
    };

    void setPaintDevice(const QPaintDevice *device);
    // Drops every table (the document's fonts changed).
    void clear()
    {
        m_tables.clear();
        m_byFont.clear();
        m_uniform.reset();
    }

    // nullopt when the paragraph holds something the tables cannot measure: tabs, objects,
    // letter or word spacing, capitalisation, characters outside the basic plane.
    std::optional<Measure> measure(const QTextBlock &block);

    // For a document whose characters all share one font: true when so, after which the two
    // below measure its plain text character by character.
    bool prepareUniform(const QTextDocument *doc);
    // A character's advance, or -1 for one the tables cannot measure.
    double uniformAdvance(QChar c);
    double uniformLineHeight() const { return m_uniform ? m_uniform->lineHeight : 0; }
    // The uniform font's advances of the Latin-1 characters (a tab included, though it has none).
    const float *uniformLatin() const { return m_uniform->latin.data(); }

    using Each = std::function<void(const QTextBlock &block, const std::optional<Measure> &measure)>;
    // The measures of a one-font document's paragraphs (prepareUniform() first) from `first` up
    // to the document position `to`, read from its text in one pass; nullopt for a paragraph the
    // tables cannot measure. The document's last paragraph is told only when `toEnd`.
    void measureRun(const QTextDocument *doc, QTextBlock first, int to, bool toEnd, const Each &each);

    // The line spacing of a font on the paint device (for estimates).
    double lineHeightOf(const QFont &font) const;
    // A typical character width of a font (for estimates).
    double averageAdvanceOf(const QFont &font) const;

private:
    struct Table {
        bool usable = false;
        QFont font;
        double lineHeight = 0;
        std::array<float, 256> latin{};
        QHash<char16_t, float> other;
    };
    Table &tableFor(const QTextFragment &fragment);
    Table &tableFor(int formatIndex, const QTextCharFormat &format);
    void fill(Table &t, const QTextCharFormat &format) const;
    float otherAdvance(Table &t, QChar c) const;

    const QPaintDevice *m_device = nullptr;
    std::unordered_map<int, std::shared_ptr<Table>> m_tables;
    // Formats that differ only in colour or the like share their font's table: filling one asks
    // the font for every Latin-1 character, fallback fonts included.
    std::unordered_map<QString, std::shared_ptr<Table>> m_byFont;
    std::unique_ptr<Table> m_uniform;
};
