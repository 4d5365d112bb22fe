#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace CommandLine {

QStringList files(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Corvina, an editor for rich-text and plain-text documents.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("files", "Documents to open, each in its own window.", "[FILE...]");
    parser.process(app);
    QStringList out;
    for (const QString &arg : parser.positionalArguments())
        if (!arg.isEmpty())
            out << QDir::cleanPath(QFileInfo(arg).absoluteFilePath());
    return out;
}

} // namespace CommandLine
