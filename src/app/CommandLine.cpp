#include "app/CommandLine.h"

#include "core/LocalFileName.h"
#include "platform/PlatformMap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace CommandLine {

// The arguments the parser takes as files, as given: after "--" everything, before it all
// that does not look like an option.
static QList<QByteArray> positional(int argc, char **argv)
{
    QList<QByteArray> out;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg == "-" || !arg.startsWith('-'))
            out << arg;
    }
    return out;
}

QList<QByteArray> files(const QCoreApplication &app, int argc, char **argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Corvina, an editor for rich-text and plain-text documents.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("files", "Documents to open, each in its own window.", "[FILE...]");
    const QCommandLineOption dataFolder("data-folder", "Print the folder the program reads its data files from.");
    parser.addOption(dataFolder);
    parser.process(app);
    if (parser.isSet(dataFolder)) {
        fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(PlatformMap::dataFolder())));
        ::exit(0);
    }
    QList<QByteArray> given = positional(argc, argv);
    // Should the two ever disagree, the parser's reading wins.
    if (given.size() != parser.positionalArguments().size()) {
        given.clear();
        for (const QString &arg : parser.positionalArguments())
            given << QFile::encodeName(arg);
    }
    const QByteArray here = LocalFileName::workingFolder();
    QList<QByteArray> out;
    for (const QByteArray &arg : given)
        if (!arg.isEmpty())
            out << LocalFileName::absolute(here, arg);
    return out;
}

} // namespace CommandLine
