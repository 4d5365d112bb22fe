#include "core/RtfUnderlines.h"

#include "core/RtfKeywords.h"
#include "core/TextFormats.h"

#include <iterator>

using enum RtfKeywords::Kw;

namespace {

struct Kind {
    int kw;
    const char *word;
    QTextCharFormat::UnderlineStyle style;
    bool kept; // Qt draws it as `style`; the word itself is kept for saving
};

// Index = kind; the first row of each style without `kept` is what that style is written as.
constexpr Kind Kinds[] = {
    {k_ulnone, "ulnone", QTextCharFormat::NoUnderline, false},
    {k_ul, "ul", QTextCharFormat::SingleUnderline, false},
    {k_uld, "uld", QTextCharFormat::DotLine, false},
    {k_uldash, "uldash", QTextCharFormat::DashUnderline, false},
    {k_uldashd, "uldashd", QTextCharFormat::DashDotLine, false},
    {k_uldashdd, "uldashdd", QTextCharFormat::DashDotDotLine, false},
    {k_ulwave, "ulwave", QTextCharFormat::WaveUnderline, false},
    {k_uldb, "uldb", QTextCharFormat::SingleUnderline, true},
    {k_ulw, "ulw", QTextCharFormat::SingleUnderline, true},
    {k_ulth, "ulth", QTextCharFormat::SingleUnderline, true},
    {k_ulthd, "ulthd", QTextCharFormat::DotLine, true},
    {k_ulthdash, "ulthdash", QTextCharFormat::DashUnderline, true},
    {k_ulthdashd, "ulthdashd", QTextCharFormat::DashDotLine, true},
    {k_ulthdashdd, "ulthdashdd", QTextCharFormat::DashDotDotLine, true},
    {k_ulldash, "ulldash", QTextCharFormat::DashUnderline, true},
    {k_ulthldash, "ulthldash", QTextCharFormat::DashUnderline, true},
    {k_ulhwave, "ulhwave", QTextCharFormat::WaveUnderline, true},
    {k_ululdbwave, "ululdbwave", QTextCharFormat::WaveUnderline, true},
};
constexpr int KindCount = int(std::size(Kinds));

} // namespace

int RtfUnderlines::kindOf(int kw)
{
    for (int i = 1; i < KindCount; ++i)
        if (Kinds[i].kw == kw)
            return i;
    return 0;
}

void RtfUnderlines::apply(int kind, QTextCharFormat &f)
{
    if (kind <= 0 || kind >= KindCount)
        return;
    f.setUnderlineStyle(Kinds[kind].style);
    if (Kinds[kind].kept)
        f.setProperty(TextFormats::UnderlineKindProperty, QByteArray(Kinds[kind].word));
}

QByteArray RtfUnderlines::wordFor(const QTextCharFormat &f)
{
    const QTextCharFormat::UnderlineStyle style = f.underlineStyle();
    if (style == QTextCharFormat::NoUnderline)
        return f.fontUnderline() ? QByteArray("ul") : QByteArray(); // set through a QFont
    // A kept word counts only while the style it was drawn with is still the format's.
    const QByteArray kept = f.property(TextFormats::UnderlineKindProperty).toByteArray();
    for (int i = 1; i < KindCount; ++i)
        if (Kinds[i].kept && Kinds[i].style == style && kept == Kinds[i].word)
            return kept;
    for (int i = 1; i < KindCount; ++i)
        if (!Kinds[i].kept && Kinds[i].style == style)
            return Kinds[i].word;
    return "ul";
}
