#pragma once
#include <QString>

// The tags built by the HTML editor's link and picture dialogs. The typed texts go in exactly
// as entered; the selection stays in front of the new tag.
namespace HtmlTags {

QString link(const QString &selection, const QString &url, const QString &text);
QString imageLink(const QString &selection, const QString &url, const QString &alt, const QString &image);
QString picture(const QString &selection, const QString &alt, const QString &image);

} // namespace HtmlTags
