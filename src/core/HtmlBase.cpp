#include "core/HtmlBase.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace HtmlBase {

namespace {

// Browsers look for a charset declaration this far into the page.
constexpr qsizetype PrescanLength = 1024;

qsizetype endOf(const QString &text, const QRegularExpression &re, qsizetype within = -1)
{
    const QRegularExpressionMatch m = re.match(within < 0 ? text : text.left(within));
    return m.hasMatch() ? m.capturedEnd() : 0;
}

} // namespace

QString withBase(const QString &text, const QString &folder)
{
    if (folder.isEmpty())
        return text;
    constexpr auto I = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression ownBase(QStringLiteral("<base[\\s>/]"), I);
    if (text.contains(ownBase))
        return text;
    static const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"), I);
    static const QRegularExpression html(QStringLiteral("<html(\\s[^>]*)?>"), I);
    static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"), I);
    static const QRegularExpression charset(QStringLiteral("<meta\\s[^>]*charset[^>]*>"), I);
    const qsizetype at = std::max({endOf(text, doctype), endOf(text, html), endOf(text, head),
                                   endOf(text, charset, PrescanLength)});
    const QString href = QUrl::fromLocalFile(QDir(folder).absolutePath() + u'/').toString(QUrl::FullyEncoded);
    return text.left(at) + QStringLiteral("<base href=\"") + href.toHtmlEscaped() + QStringLiteral("\">")
           + text.mid(at);
}

} // namespace HtmlBase
