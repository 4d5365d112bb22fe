#pragma once
#include "core/RtfCharState.h"
#include "core/RtfParaState.h"
#include "core/RtfPicture.h"
#include "core/RtfRowDef.h"

#include <QChar>
#include <QString>

// Where the parser sends the body of a file: runs of text with their properties, pictures
// and paragraph ends, in reading order.
class RtfSink {
public:
    virtual ~RtfSink() = default;

    virtual void text(const QChar *chars, qsizetype n, const RtfCharState &cs, const RtfParaState &ps) = 0;
    // Text of {\listtext}/{\pntext}: a list marker, wanted only if the paragraph turns out not
    // to be a list item.
    virtual void listText(const QChar *chars, qsizetype n, const RtfCharState &cs) = 0;
    virtual void picture(const RtfPicture &pic, const RtfParaState &ps) = 0;
    virtual void paragraphEnd(const RtfParaState &ps) = 0;
    // \sect, \page: end the paragraph unless it is still empty.
    virtual void softParagraphEnd(const RtfParaState &ps) = 0;
    virtual void finish(const RtfParaState &ps) = 0;
    // \trowd of an outer table: until its \row, paragraphs are in the table even without \intbl.
    virtual void rowStart() {}
    // \cell (depth 1) or \nestcell (depth 2 and more): the table cell being read ends.
    virtual void cellEnd(const RtfParaState &ps, int depth) { Q_UNUSED(ps); Q_UNUSED(depth); }
    // \row or \nestrow: the cells read since the last row end make a row with properties `row`.
    virtual void rowEnd(const RtfParaState &ps, const RtfRowDef &row, int depth)
    {
        Q_UNUSED(ps); Q_UNUSED(row); Q_UNUSED(depth);
    }
    // \page or \sect: the next paragraph starts a new page (or section).
    virtual void pageBreak(bool section) { Q_UNUSED(section); }
    // {\*\bkmkstart name} / {\*\bkmkend name} at the current place in the text.
    virtual void bookmark(const QString &name, bool start) { Q_UNUSED(name); Q_UNUSED(start); }
};
