#include "core/LineStepper.h"

#include "core/LineBreaker.h"

#include <cmath>

namespace {

// The control keeps its geometry in 1/64 pixel steps; rounding the same way keeps positions equal.
qreal fixed(qreal v) { return std::trunc(v * 64) / 64; }

} // namespace

bool sameOption(const QTextOption &a, const QTextOption &b)
{
    return a.wrapMode() == b.wrapMode() && a.alignment() == b.alignment() && a.flags() == b.flags()
           && a.textDirection() == b.textDirection() && a.tabStopDistance() == b.tabStopDistance()
           && a.tabs() == b.tabs();
}

bool LineSetup::operator==(const LineSetup &o) const
{
    return sameOption(option, o.option) && left == o.left && width == o.width && textIndent == o.textIndent
           && rightToLeft == o.rightToLeft && scaling == o.scaling && format == o.format;
}

LineStepper::LineStepper(QTextLayout &layout, const LineSetup &setup, QStringView text, bool firstLineOfParagraph,
                         qreal top)
    : m_layout(layout), m_setup(setup), m_text(text), m_first(firstLineOfParagraph),
      m_wordOrAny(setup.option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere), m_y(top), m_bottom(top)
{
}

bool LineStepper::next()
{
    QTextLine line = m_layout.createLine();
    if (!line.isValid())
        return false;
    m_line = line;
    line.setLeadingIncluded(true);

    qreal left = m_setup.left;
    qreal right = m_setup.left + m_setup.width;
    if (m_first) {
        if (m_setup.rightToLeft)
            right -= m_setup.textIndent;
        else
            left += m_setup.textIndent;
        m_first = false;
    }
    const qreal width = fixed(right - left);
    LineBreaker::fill(m_layout, line, width, m_text);
    // A line wider than its room (a glyph wider than the line): break anywhere and let it
    // overflow; the control then keeps to whole words for the rest of the paragraph.
    if (fixed(line.naturalTextWidth()) > width) {
        LineBreaker::fill(m_layout, line, width, m_text);
        if (fixed(line.naturalTextWidth()) > width) {
            QTextOption option = m_layout.textOption();
            if (m_wordOrAny) {
                option.setWrapMode(QTextOption::WrapAnywhere);
                m_layout.setTextOption(option);
            }
            line.setLineWidth(qMax(line.naturalTextWidth(), width));
            if (m_wordOrAny) {
                option.setWrapMode(QTextOption::WordWrap);
                m_layout.setTextOption(option);
            }
        }
    }

    const QTextBlockFormat &f = m_setup.format;
    const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
    const qreal lineHeight = fixed(f.lineHeight(raw, m_setup.scaling));
    const qreal lineBottom = fixed(f.lineHeight(line.height(), m_setup.scaling));
    qreal adjustment = 0;
    if (f.lineHeightType() == QTextBlockFormat::FixedHeight)
        adjustment = fixed(line.ascent() + qMax(line.leading(), 0.0)) - lineHeight * 4 / 5;
    else if (f.lineHeightType() == QTextBlockFormat::MinimumHeight)
        adjustment = fixed(line.height()) - lineHeight;

    line.setPosition(QPointF(fixed(left), m_y - adjustment));
    m_bottom = m_y + lineBottom;
    m_y += lineHeight;
    m_rightEdge = qMax(m_rightEdge, line.x() + line.naturalTextWidth());
    return true;
}
