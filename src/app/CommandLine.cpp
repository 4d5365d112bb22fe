#include "app/CommandLine.h"

#include "platform/PlatformMap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace CommandLine {

QStringList files(const QCoreApplication &app)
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
    QStringList out;
    for (const QString &arg : parser.positionalArguments())
        if (!arg.isEmpty())
            out << QDir::cleanPath(QFileInfo(arg).absoluteFilePath());
    return out;
}

} // namespace CommandLine
