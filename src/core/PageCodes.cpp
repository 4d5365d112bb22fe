#include "core/PageCodes.h"

#include <QLocale>

namespace PageCodes {

QString FileNameOfPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString ExpandPageCodes(const QString &templ, const QString &caption, const QDateTime &now)
{
    const QString name = FileNameOfPath(caption);
    const QString date = QLocale::system().toString(now.date(), QStringLiteral("dd MMMM yyyy"));
    const QString time = now.time().toString(QStringLiteral("HH:mm"));
    QString s = templ;
    s.replace(QLatin1String("^N"), name);
    s.replace(QLatin1String("^n"), name);
    s.replace(QLatin1String("^P"), caption);
    s.replace(QLatin1String("^p"), caption);
    s.replace(QLatin1String("^D"), date);
    s.replace(QLatin1String("^d"), date);
    s.replace(QLatin1String("^T"), time);
    s.replace(QLatin1String("^t"), time);
    return s;
}

QString ComposedText(const QString &header, const QString &text, const QString &footer)
{
    return header + QStringLiteral("\r\n\r\n") + text + QStringLiteral("\r\n\r\n") + footer;
}

} // namespace PageCodes
