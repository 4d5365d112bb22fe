#include "core/FileFormat.h"

#include <QRegularExpression>
#include <QStringList>

FileFormat FileFormat::ofText(const QByteArray &bytes, QString *text)
{
    TextEncoding::Decoded d = TextEncoding::decode(bytes);
    FileFormat f = ofText(d.text, d.kind, d.bom);
    f.trailingBytes = std::move(d.trailing);
    if (text)
        *text = std::move(d.text);
    return f;
}

FileFormat FileFormat::ofText(QStringView text, TextEncoding::Kind encoding, bool byteOrderMark)
{
    FileFormat f = plainText();
    f.encoding = encoding;
    f.byteOrderMark = byteOrderMark;
    f.lineBreak = dominantLineBreak(text);
    f.verticalTabs = text.contains(u'\v');
    return f;
}

FileFormat::LineBreak FileFormat::dominantLineBreak(QStringView text)
{
    // Counted in LineBreak order; `first` settles a tie.
    qsizetype count[3] = {0, 0, 0};
    int first = -1;
    const QChar *d = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        int kind;
        if (d[i] == u'\n')
            kind = int(LineBreak::Lf);
        else if (d[i] != u'\r')
            continue;
        else if (i + 1 < n && d[i + 1] == u'\n')
            kind = int(LineBreak::CrLf), ++i;
        else
            kind = int(LineBreak::Cr);
        ++count[kind];
        if (first < 0)
            first = kind;
    }
    if (first < 0)
        return LineBreak::Lf;
    int best = first;
    for (int k = 0; k < 3; ++k)
        if (count[k] > count[best])
            best = k;
    return LineBreak(best);
}

QString FileFormat::description() const
{
    if (type == Type::Rtf)
        return QStringLiteral("RTF");
    static const char *const Breaks[] = {"LF", "CR LF", "CR"};
    return TextEncoding::name(encoding, byteOrderMark) + ", " + QLatin1String(Breaks[int(lineBreak)]);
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
