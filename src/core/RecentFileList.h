#pragma once
#include <QStringList>

// The Recent Files list: newest first, each file once, at most `Max` entries.
namespace RecentFileList {

constexpr int Max = 10;

// `list` with `path` put first (moved there when already in it), cut to Max entries.
QStringList withFile(QStringList list, const QString &path);
// `list` without `path`.
QStringList withoutFile(QStringList list, const QString &path);

} // namespace RecentFileList
