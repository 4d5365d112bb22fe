#include "core/TipList.h"

#include "core/CodePage.h"
#include "core/FileAccess.h"

#include <QFileInfo>

namespace TipList {

QString missingText()
{
    const QString name = QStringLiteral("TIPOFDAY.TXT");
    return QStringLiteral("That the ") + name + QStringLiteral(" file was not found? ") + "\r\n\r\n"
           + QStringLiteral("Create a text file named ") + name
           + QStringLiteral(" using NotePad with 1 tip per line. ")
           + QStringLiteral("Then place it in the same directory as the application. ");
}

QStringList parse(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();   // the final line break ends the last tip, it starts none
    for (QString &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

std::optional<QStringList> load(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QByteArray bytes;
    if (!FileAccess::read(path, &bytes).isEmpty())
        return std::nullopt;
    return parse(CodePage::decodeTextFile(bytes));
}

int pick(double r, int count) { return int(r * count + 1); }

} // namespace TipList
