#pragma once
#include <QProcess>
#include <QStringList>

// Reading printed PDF files back with poppler's pdftotext.
namespace PrintTestSupport {

// The text of each page.
inline QStringList pdfPages(const QString &path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Numbered lines "L1" .. "Ln" with CR LF breaks.
inline QString numberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines.join("\r\n");
}

} // namespace PrintTestSupport
