#pragma once
#include <QObject>
#include <QRect>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

// The FORMATRANGE record: what to lay out, where, and on which device.
struct FormatRange {
    QPainter *hdc = nullptr;            // drawn on (may be null when only measuring)
    QPaintDevice *hdcTarget = nullptr;  // measured for
    QRect rc;                           // text area, twips, relative to the printable area
    QRect rcPage;                       // whole page area, twips
    int cpMin = 0;                      // first position (CR LF positions)
    int cpMax = -1;                     // last, -1 to the end
};

// Range formatting of a rich-text control: lays its text out for a device at the width of a
// text rectangle, once, and then cuts pages from that layout line by line. The layouts of the
// last few widths are kept (sections on other paper take turns) until the text changes or
// drop() is called.
class RangeFormatter : public QObject {
public:
    RangeFormatter(QTextDocument *source, QObject *parent);
    ~RangeFormatter() override;

    // Lays out (and draws, when asked) the lines from cpMin that fit into rc; returns the
    // first position that did not fit. A page always takes at least one line, drawn clipped
    // when it is taller than rc, so every call with room makes progress; a rectangle with no
    // room at all returns cpMin.
    int format(bool draw, const FormatRange &range);
    void drop();

private:
    void layoutFor(QPaintDevice *target, qreal width);

    struct Laid {
        std::unique_ptr<QTextDocument> doc;
        int dpiX = 0;
        int dpiY = 0;
        qreal width = 0;
    };
    static constexpr int KeptLayouts = 3;

    QTextDocument *m_source;
    std::vector<Laid> m_laid;          // the latest first
    QTextDocument *m_doc = nullptr;    // the one in use
};
