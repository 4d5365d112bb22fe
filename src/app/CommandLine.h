#pragma once
#include <QByteArray>
#include <QList>

class QCoreApplication;

// The program's arguments: `corvina [FILE...]`, with --help and --version.
namespace CommandLine {
// Parses the application's arguments; --help, --version and unknown options print and end
// the program. Returns the files given, as absolute local file names: the bytes of `argv`
// (what the application left of it), so that a name that is not UTF-8 still names its file.
QList<QByteArray> files(const QCoreApplication &app, int argc, char **argv);
}
