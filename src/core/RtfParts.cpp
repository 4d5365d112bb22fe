#include "core/RtfParts.h"

#include "core/RtfCharState.h"
#include "core/RtfParaState.h"
#include "core/RtfTables.h"

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>

namespace {

constexpr char PagePartsProperty[] = "corvinaPageParts";
const QColor CommentColour(0xFF, 0xF0, 0xA0);
const QColor TextBoxColour(0xE4, 0xE8, 0xEE);

QString roman(int n)
{
    static const struct { int v; const char *s; } table[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString out;
    for (const auto &r : table)
        for (; n >= r.v; n -= r.v)
            out += QLatin1String(r.s);
    return out;
}

} // namespace

QTextCharFormat RtfParts::anchorFormat(const RtfKeptPart &part, int key, const QString &mark)
{
    QTextCharFormat f;
    f.setProperty(PartKindProperty, int(part.kind));
    f.setProperty(PartKeyProperty, key);
    f.setProperty(PartMarkProperty, mark);
    f.setProperty(PartRawProperty, part.raw);
    if (part.kind == RtfKeptPart::TextBox) {
        f.setBackground(TextBoxColour);
        f.setToolTip(part.text);
        return f;
    }
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (part.kind == RtfKeptPart::Comment) {
        f.setProperty(PartAuthorProperty, part.author);
        f.setProperty(PartInitialsProperty, part.initials);
        f.setProperty(PartRefProperty, part.ref);
        if (!part.date.isEmpty())
            f.setProperty(PartDateProperty, part.date);
        f.setBackground(CommentColour);
        f.setToolTip(part.author.isEmpty() ? part.text : part.author + QStringLiteral(": ") + part.text);
    }
    return f;
}

QTextCharFormat RtfParts::labelFormat(RtfKeptPart::Kind kind, int key, const QString &mark)
{
    QTextCharFormat f;
    f.setProperty(NoteLabelProperty, true);
    f.setProperty(PartKindProperty, int(kind));
    f.setProperty(PartKeyProperty, key);
    f.setProperty(PartMarkProperty, mark);
    if (kind != RtfKeptPart::Comment)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else
        f.setFontWeight(QFont::Bold);
    return f;
}

QTextCharFormat RtfParts::commentRangeFormat(const QString &ref)
{
    QTextCharFormat f;
    f.setProperty(CommentRangeProperty, ref);
    f.setBackground(CommentColour);
    f.setProperty(DisplayBackgroundProperty, true);
    return f;
}

QTextCharFormat RtfParts::hiddenFormat()
{
    QTextCharFormat f;
    f.setProperty(HiddenTextProperty, true);
    f.setUnderlineStyle(QTextCharFormat::DotLine);
    f.setProperty(DisplayUnderlineProperty, true);
    return f;
}

void RtfParts::decorate(QTextCharFormat &f, const RtfCharState &cs, const RtfTables &tables)
{
    const QList<QTextCharFormat> &formats = tables.partFormats;
    if (cs.hidden && !f.hasProperty(QTextFormat::TextUnderlineStyle) && !f.fontUnderline())
        f.merge(hiddenFormat());
    else if (cs.hidden)
        f.setProperty(HiddenTextProperty, true);
    if (cs.comment >= 0 && cs.comment < formats.size()) {
        QTextCharFormat range = formats[cs.comment];
        if (f.hasProperty(QTextFormat::BackgroundBrush)) { // its own highlight stays
            range.clearProperty(QTextFormat::BackgroundBrush);
            range.clearProperty(DisplayBackgroundProperty);
        }
        f.merge(range);
    }
    if (cs.part >= 0 && cs.part < formats.size())
        f.merge(formats[cs.part]);
}

void RtfParts::decorateBlock(QTextBlockFormat &bf, const RtfParaState &ps, const RtfTables &tables)
{
    if (ps.frame >= 0 && ps.frame < tables.frameWords.size())
        bf.setProperty(FrameWordsProperty, tables.frameWords[ps.frame]);
}

QTextCharFormat RtfParts::forWriting(const QTextCharFormat &f)
{
    QTextCharFormat w = f;
    if (w.boolProperty(DisplayUnderlineProperty)) {
        w.clearProperty(QTextFormat::TextUnderlineStyle);
        w.clearProperty(QTextFormat::FontUnderline);
    }
    if (w.boolProperty(DisplayBackgroundProperty))
        w.clearProperty(QTextFormat::BackgroundBrush);
    return w;
}

bool RtfParts::isPartFormat(const QTextCharFormat &f)
{
    return f.hasProperty(PartKindProperty) || f.hasProperty(CommentRangeProperty);
}

QTextCharFormat RtfParts::typedAfter(const QTextCharFormat &anchor)
{
    QTextCharFormat f = anchor;
    if (!f.hasProperty(PartKindProperty))
        return f;
    for (const int p : {int(PartKindProperty), int(PartKeyProperty), int(PartMarkProperty), int(PartRawProperty),
                        int(PartAuthorProperty), int(PartInitialsProperty), int(PartRefProperty),
                        int(NoteLabelProperty), int(PartDateProperty), int(QTextFormat::TextToolTip),
                        int(QTextFormat::TextVerticalAlignment), int(QTextFormat::BackgroundBrush)})
        f.clearProperty(p);
    return f;
}

QString RtfParts::markText(RtfKeptPart::Kind kind, int n, const QString &initials)
{
    switch (kind) {
    case RtfKeptPart::Endnote: return roman(n);
    case RtfKeptPart::Comment: return QLatin1Char('[') + initials + QString::number(n) + QLatin1Char(']');
    default: return QString::number(n);
    }
}

QString RtfParts::beyondMark(QStringView text, QStringView mark)
{
    QString extra;
    qsizetype j = 0;
    for (const QChar c : text) {
        if (j < mark.size() && c == mark[j])
            ++j;
        else
            extra += c;
    }
    return extra;
}

void RtfParts::setPageParts(QTextDocument *doc, const QList<RtfKeptPart> &parts)
{
    QVariantList list;
    for (const RtfKeptPart &p : parts)
        list.append(QVariantMap{{"kind", int(p.kind)}, {"raw", p.raw}, {"text", p.text}});
    doc->setProperty(PagePartsProperty, list.isEmpty() ? QVariant() : QVariant(list));
}

QList<RtfKeptPart> RtfParts::pageParts(const QTextDocument *doc)
{
    QList<RtfKeptPart> parts;
    if (!doc)
        return parts;
    const QVariantList list = doc->property(PagePartsProperty).toList();
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        RtfKeptPart p;
        p.kind = RtfKeptPart::Kind(m.value("kind").toInt());
        p.raw = m.value("raw").toByteArray();
        p.text = m.value("text").toString();
        parts.append(p);
    }
    return parts;
}

QString RtfParts::pageText(const QTextDocument *doc, bool header)
{
    using K = RtfKeptPart;
    // The composed page shows the header once, on the first page, and the footer once, on
    // the last: the first page's header, and the footer of the other pages.
    const QList<K::Kind> order = header ? QList<K::Kind>{K::HeaderFirst, K::Header, K::HeaderRight, K::HeaderLeft}
                                        : QList<K::Kind>{K::Footer, K::FooterRight, K::FooterLeft, K::FooterFirst};
    const QList<RtfKeptPart> parts = pageParts(doc);
    for (const K::Kind k : order)
        for (const RtfKeptPart &p : parts)
            if (p.kind == k && !p.text.trimmed().isEmpty())
                return p.text.trimmed();
    return QString();
}

QString RtfParts::withPageText(const QString &fromSetup, const QTextDocument *doc, bool header)
{
    QString own = pageText(doc, header);
    own.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (own.isEmpty())
        return fromSetup;
    if (fromSetup.isEmpty())
        return own;
    return header ? fromSetup + QStringLiteral("\r\n") + own : own + QStringLiteral("\r\n") + fromSetup;
}

QStringList RtfParts::keptKinds(const QTextDocument *doc)
{
    QStringList kinds;
    if (!doc)
        return kinds;
    bool any = false;
    for (const QTextFormat &f : doc->allFormats())
        any = any || (f.hasProperty(PartRawProperty) && f.intProperty(PartKindProperty) == RtfKeptPart::TextBox)
              || f.hasProperty(FrameWordsProperty);
    if (!any)
        return kinds;
    // Only formats in use count: a deleted text box leaves its format behind.
    QSet<int> seen;
    bool frames = false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        frames = frames || b.blockFormat().hasProperty(FrameWordsProperty);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const int index = it.fragment().charFormatIndex();
            if (seen.contains(index))
                continue;
            seen.insert(index);
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.hasProperty(PartRawProperty) || f.boolProperty(NoteLabelProperty))
                continue;
            const auto kind = RtfKeptPart::Kind(f.intProperty(PartKindProperty));
            if (kind == RtfKeptPart::TextBox && !kinds.contains(kindName(kind)))
                kinds.append(kindName(kind));
        }
    }
    if (frames)
        kinds.append(QStringLiteral("frame positions"));
    return kinds;
}

QString RtfParts::keptMessage(const QString &caption, const QStringList &kinds)
{
    QString list = kinds.join(QStringLiteral(", "));
    if (kinds.size() > 1)
        list = QStringList(kinds.mid(0, kinds.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + kinds.last();
    return "[" + caption + "] holds " + list + " that Corvina cannot show yet.\r\nThey were kept and saved unchanged.";
}

QString RtfParts::kindName(RtfKeptPart::Kind kind)
{
    switch (kind) {
    case RtfKeptPart::Footnote: return QStringLiteral("footnotes");
    case RtfKeptPart::Endnote: return QStringLiteral("endnotes");
    case RtfKeptPart::Comment: return QStringLiteral("comments");
    case RtfKeptPart::TextBox: return QStringLiteral("text boxes");
    default: return QStringLiteral("headers and footers");
    }
}
