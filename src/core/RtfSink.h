#pragma once
#include "core/RtfCharState.h"
#include "core/RtfParaState.h"
#include "core/RtfPicture.h"

#include <QChar>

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
};
