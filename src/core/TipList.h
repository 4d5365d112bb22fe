#pragma once
#include <QStringList>
#include <optional>

// The tips file: one tip per line, an empty line included; line breaks are not part of a tip.
namespace TipList {

// The text shown in place of a tip when the file is missing.
QString missingText();
// The tips in file order; nullopt for an empty name or a file that does not exist.
std::optional<QStringList> load(const QString &path);
// The tips of a file's text.
QStringList parse(const QString &text);
// 1-based tip number for a random r, 0 <= r < 1.
int pick(double r, int count);

} // namespace TipList
