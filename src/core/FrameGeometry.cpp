#include "core/FrameGeometry.h"

#include "core/DeviceScale.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <cmath>

namespace {

// The control keeps its geometry in 1/64 pixel steps.
qreal fixed(qreal v) { return std::trunc(v * 64) / 64; }
// The frame's edges are whole pixels on the device, rounded as the control rounds them.
qreal wholePixels(qreal v) { return std::floor((std::round(v * 64) + 32) / 64); }

Qt::Alignment visualAlignment(Qt::LayoutDirection dir, Qt::Alignment a)
{
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= Qt::AlignLeft;
    if (!(a & Qt::AlignAbsolute) && (a & (Qt::AlignLeft | Qt::AlignRight))) {
        if (dir == Qt::RightToLeft)
            a ^= (Qt::AlignLeft | Qt::AlignRight);
        a |= Qt::AlignAbsolute;
    }
    return a;
}

bool hasObjects(const QTextBlock &b)
{
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().objectType() != QTextFormat::NoObject)
            return true;
    return false;
}

} // namespace

FrameGeometry FrameGeometry::of(const QTextDocument *doc, const QPaintDevice *device)
{
    FrameGeometry f;
    f.m_doc = doc;
    f.page = doc->pageSize();
    const QTextFrameFormat ff = doc->rootFrame()->frameFormat();
    f.device = device;
    f.scaling = DeviceScale::of(device);
    // Scaled to the device (the zoom), as the control scales them.
    auto edgeOf = [&f](qreal v) { return wholePixels(v * f.scaling); };
    const qreal edge = edgeOf(ff.border()) + edgeOf(ff.padding());
    f.left = edgeOf(ff.leftMargin()) + edge;
    f.right = edgeOf(ff.rightMargin()) + edge;
    f.top = edgeOf(ff.topMargin()) + edge;
    f.bottom = edgeOf(ff.bottomMargin()) + edge;
    f.contentWidth = fixed(f.page.width()) - f.left - f.right;
    f.font = doc->defaultFont();
    f.option = doc->defaultTextOption();
    f.indentWidth = doc->indentWidth();
    return f;
}

bool FrameGeometry::operator==(const FrameGeometry &o) const
{
    return page == o.page && left == o.left && top == o.top && right == o.right && bottom == o.bottom
           && font == o.font && sameOption(option, o.option) && indentWidth == o.indentWidth && device == o.device
           && scaling == o.scaling;
}

bool FrameGeometry::wraps() const
{
    return option.wrapMode() != QTextOption::NoWrap && option.wrapMode() != QTextOption::ManualWrap
           && page.width() >= 0;
}

QFont FrameGeometry::layoutFont() const { return device ? QFont(font, device) : font; }

qreal FrameGeometry::blockIndent(const QTextBlockFormat &format) const
{
    qreal indent = format.indent();
    if (QTextObject *object = m_doc->objectForFormat(format))
        indent += object->format().toListFormat().indent();
    if (qFuzzyIsNull(indent))
        return 0;
    return fixed(indent * scaling * indentWidth);
}

LineSetup FrameGeometry::setupFor(const QTextBlock &block, const QTextBlockFormat &format, qreal *rightMargin) const
{
    LineSetup s;
    const Qt::LayoutDirection dir = block.textDirection();
    s.rightToLeft = dir == Qt::RightToLeft;
    s.option = option;
    s.option.setTextDirection(dir);
    s.option.setTabs(format.tabPositions());
    Qt::Alignment align = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        align = format.alignment();
    s.option.setAlignment(visualAlignment(dir, align));
    if (format.nonBreakableLines() || page.width() < 0)
        s.option.setWrapMode(QTextOption::ManualWrap);
    const qreal indent = blockIndent(format);
    const qreal leftEdge = fixed(format.leftMargin()) + (s.rightToLeft ? 0 : indent);
    const qreal rightEdge = fixed(format.rightMargin()) + (s.rightToLeft ? indent : 0);
    s.left = leftEdge;
    s.width = contentWidth - leftEdge - rightEdge;
    s.textIndent = fixed(format.textIndent());
    s.format = format;
    s.scaling = device && scaling != 1 ? scaling : 1;
    if (rightMargin)
        *rightMargin = rightEdge;
    return s;
}

qreal FrameGeometry::gapOf(const QTextBlock &block) const
{
    const QTextBlock prev = block.previous();
    if (!prev.isValid())
        return 0;
    const quint64 key = (quint64(quint32(prev.blockFormatIndex())) << 32) | quint32(block.blockFormatIndex());
    const auto found = m_gaps.constFind(key);
    if (found != m_gaps.cend())
        return *found;
    qreal margin = qMax(block.blockFormat().topMargin(), prev.blockFormat().bottomMargin());
    if (margin > 0 && device)
        margin *= scaling;
    return m_gaps[key] = fixed(margin);
}

FrameGeometry::Room FrameGeometry::roomOf(const QTextBlock &block) const
{
    const int index = block.blockFormatIndex();
    const auto found = m_rooms.constFind(index);
    if (found != m_rooms.cend())
        return *found;
    const QTextBlockFormat bf = block.blockFormat();
    Room r;
    r.left = bf.leftMargin() + blockIndent(bf) + qMax(0.0, bf.textIndent());
    r.width = contentWidth - r.left - bf.rightMargin();
    r.wraps = wraps() && !bf.nonBreakableLines();
    r.singleHeight = bf.lineHeightType() == QTextBlockFormat::SingleHeight;
    return m_rooms[index] = r;
}

bool FrameGeometry::suitsPieces(const QTextBlock &block, int chars) const
{
    return block.length() > chars && wraps() && !block.blockFormat().nonBreakableLines() && !hasObjects(block);
}
