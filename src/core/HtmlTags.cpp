#include "core/HtmlTags.h"

namespace HtmlTags {

namespace {
const QString Q = "\"";

QString img(const QString &alt, const QString &image)
{
    return "<img alt=" + Q + alt + Q + ", src=" + Q + image + Q + " Border=0>";
}
} // namespace

QString link(const QString &selection, const QString &url, const QString &text)
{
    return selection + "<a href=" + Q + url + Q + ">" + text + "</a>";
}

QString imageLink(const QString &selection, const QString &url, const QString &alt, const QString &image)
{
    return selection + "<a href=" + Q + url + Q + ">" + img(alt, image) + "</a>";
}

QString picture(const QString &selection, const QString &alt, const QString &image)
{
    return selection + img(alt, image);
}

} // namespace HtmlTags
