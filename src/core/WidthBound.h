#pragma once
#include <QFont>
#include <QHash>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

class QPaintDevice;
class QTextBlock;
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
    void clear() { m_tables.clear(); }

    // nullopt when the paragraph holds something the tables cannot measure: tabs, objects,
    // letter or word spacing, capitalisation, characters outside the basic plane.
    std::optional<Measure> measure(const QTextBlock &block);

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

    const QPaintDevice *m_device = nullptr;
    std::unordered_map<int, std::unique_ptr<Table>> m_tables;
};
