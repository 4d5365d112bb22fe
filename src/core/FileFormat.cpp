#include "core/FileFormat.h"

#include <QRegularExpression>
#include <QStringList>

FileFormat FileFormat::ofText(const QByteArray &bytes)
{
    FileFormat f = plainText();
    f.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE")
                      || bytes.startsWith("\xFE\xFF");
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n')
            return f;
        if (c == '\r') {
            f.lineBreak = i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
            return f;
        }
    }
    return f;
}

QByteArray FileFormat::lineBreakBytes() const
{
    switch (lineBreak) {
    case LineBreak::CrLf: return "\r\n";
    case LineBreak::Cr: return "\r";
    case LineBreak::Lf: break;
    }
    return "\n";
}

QString FileFormat::withFilterSuffix(const QString &patterns, const QString &path, Type type)
{
    const QStringList list = patterns.toLower().split(QRegularExpression("[; ]"), Qt::SkipEmptyParts);
    const QString name = path.section('/', -1);
    if (list.isEmpty() || list.contains("*.*") || list.contains("*") || name.isEmpty() || name.contains('.'))
        return path;
    const QString own = type == Type::Rtf ? QStringLiteral("*.rtf") : QStringLiteral("*.txt");
    const QString pattern = list.contains(own) ? own : list.first();
    if (!pattern.startsWith("*.") || pattern.size() < 3 || pattern.indexOf('*', 1) >= 0)
        return path;
    return path + pattern.mid(1);
}

FileFormat::Type FileFormat::typeForFilter(const QString &patterns, const QString &path, Type current)
{
    const QStringList list = patterns.toLower().split(QRegularExpression("[; ]"), Qt::SkipEmptyParts);
    const QString name = path.toLower();
    const bool showsRtf = list.contains("*.rtf");
    const bool showsAll = list.contains("*.*") || list.contains("*");
    const bool showsText = list.contains("*.txt");
    if (!showsAll && !(showsRtf && showsText) && !list.isEmpty())
        return showsRtf ? Type::Rtf : Type::PlainText;
    if (name.endsWith(".rtf"))
        return Type::Rtf;
    if (!showsAll && name.endsWith(".txt"))
        return Type::PlainText;
    return current;
}
