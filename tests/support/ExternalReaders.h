#pragma once
#include <QList>
#include <QString>

class QTemporaryDir;
class QTextDocument;

// Other word processors (LibreOffice, AbiWord, pandoc), run headless on a file the program
// wrote, so a test can read back what they found in it. Each runs with a home folder of its own
// inside the test's temporary folder and never touches the user's settings.
namespace ExternalReaders {

struct Reader {
    QString name;    // "LibreOffice", "AbiWord", "pandoc"
    QString program; // the executable looked up on PATH
    QString package; // the Debian package that brings it
};

QList<Reader> all();
Reader byName(const QString &name);
// The executable's path, or empty when it is not installed.
QString find(const Reader &reader);

// Converts `input` into `format` ("html", "odt", "fodt", "rtf", "abw", "native", "json", ...;
// the reader's own name for it) inside `tmp`. Returns the output file's path, or an empty
// string with the reason in `error` (the program's own output included).
QString convert(const Reader &reader, const QString &input, const QString &format, const QTemporaryDir &tmp,
                QString *error);

// Converted to HTML and that HTML read into `out`; the HTML itself into `html` when asked.
bool readBack(const Reader &reader, const QString &input, const QTemporaryDir &tmp, QTextDocument *out,
              QString *error, QString *html = nullptr);

} // namespace ExternalReaders
