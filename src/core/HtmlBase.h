#pragma once
#include <QString>

// A page shown from elsewhere than its own folder (a preview) finds its pictures and relative
// links in that folder through a <base> element.
namespace HtmlBase {

// `text` with `<base href="...">` naming `folder`, put where browsers read it first: after the
// head's start tag and after a charset declaration (which must stay near the start), else
// after the html start tag, else after the doctype, else at the very start. Unchanged when
// `folder` is empty or the page has a base of its own.
QString withBase(const QString &text, const QString &folder);

} // namespace HtmlBase
