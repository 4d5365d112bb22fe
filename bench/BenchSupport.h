#pragma once
#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

namespace BenchSupport {

// `line` repeated until the text holds at least `chars` characters.
inline QString repeatedLines(const QString &line, qsizetype chars)
{
    QString t;
    t.reserve(chars + line.size());
    while (t.size() < chars)
        t += line;
    return t;
}

// Lines with a few addresses, in the editor's CR LF form.
inline QString linkedText(qsizetype chars)
{
    return repeatedLines(QStringLiteral("Some words on a line, see www.example.org or write to "
                                        "someone@example.com today.\r\n"),
                         chars);
}

// main() for benchmarks that need widgets, on the offscreen platform unless told otherwise.
inline int runWithWidgets(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
