#pragma once
#include "core/LineStepper.h"

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QTextOption>

class QPaintDevice;
class QTextBlock;
class QTextDocument;

// Where the editor layout puts things, as the rich-text control's own layout does: the root
// frame's page and edges, the document's font and text option, and for each paragraph its line
// set-up, the room of its first line and the gap above it (the last two kept per format).
class FrameGeometry {
public:
    // The document's frame as it is now.
    static FrameGeometry of(const QTextDocument *doc, const QPaintDevice *device);
    // Same page, edges, font, option and device: nothing laid out so far is out of date.
    bool operator==(const FrameGeometry &other) const;

    QSizeF page;
    qreal left = 0, top = 0, right = 0, bottom = 0; // content edges (margin + border + padding)
    qreal contentWidth = 0;
    QFont font;
    QTextOption option;
    qreal indentWidth = 0;
    qreal scaling = 1;
    const QPaintDevice *device = nullptr;

    // Lines are broken to the page's width (not NoWrap, not a page without width).
    bool wraps() const;
    // The document's font on the paint device.
    QFont layoutFont() const;
    qreal blockIndent(const QTextBlockFormat &format) const;
    LineSetup setupFor(const QTextBlock &block, const QTextBlockFormat &format, qreal *rightMargin = nullptr) const;
    // Collapsed margins between a paragraph and the one before it.
    qreal gapOf(const QTextBlock &block) const;

    struct Room {
        qreal left = 0;   // the first line's left edge in the frame
        qreal width = 0;  // room for the first line
        bool wraps = true;
        bool singleHeight = true;
    };
    Room roomOf(const QTextBlock &block) const;
    // Longer than `chars`, wrapped, and without pictures: worth laying out in pieces.
    bool suitsPieces(const QTextBlock &block, int chars) const;

private:
    const QTextDocument *m_doc = nullptr;
    mutable QHash<quint64, qreal> m_gaps; // by the two paragraphs' format indices
    mutable QHash<int, Room> m_rooms;     // by format index
};
