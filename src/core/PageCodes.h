#pragma once
#include <QDateTime>
#include <QString>

// Header and footer templates: ^N/^n file name, ^P/^p caption, ^D/^d date, ^T/^t time,
// replaced in that order, so a code inside an earlier replacement is replaced too.
namespace PageCodes {

// The part after the last path separator ("/" here); the whole text when there is none.
QString FileNameOfPath(const QString &path);
// `caption` is the active document window's caption; `now` the clock at call time.
QString ExpandPageCodes(const QString &templ, const QString &caption, const QDateTime &now);
// The composed text of a print or preview: header, blank line, text, blank line, footer.
QString ComposedText(const QString &header, const QString &text, const QString &footer);

} // namespace PageCodes
