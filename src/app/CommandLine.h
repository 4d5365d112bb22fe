#pragma once
#include <QStringList>

class QCoreApplication;

// The program's arguments: `corvina [FILE...]`, with --help and --version.
namespace CommandLine {
// Parses the application's arguments; --help, --version and unknown options print and end
// the program. Returns the files given, as absolute paths.
QStringList files(const QCoreApplication &app);
}
