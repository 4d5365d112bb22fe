#pragma once
#include <QStringView>

class QTextLayout;
class QTextLine;

// Fills one line of a text layout as Qt's "word boundary or anywhere" wrapping does, in time
// proportional to the line. Qt's own line filling measures the whole of the first word before
// it falls back to breaking anywhere, so a run of text without a break opportunity (an encrypted
// text, a long address) costs the rest of the run for every line of it: quadratic.
namespace LineBreaker {

// `line` is the layout's newest line; `text` the layout's text. With any wrap mode other than
// WrapAtWordBoundaryOrAnywhere this is line.setLineWidth(width).
void fill(QTextLayout &layout, QTextLine &line, qreal width, QStringView text);

// True when the text from `pos` has no blank or break opportunity within `reach` characters.
bool longRunAt(QStringView text, qsizetype pos, qsizetype reach = 128);

} // namespace LineBreaker
