// Saves a big document over and over, so a test can kill the save at any moment.
//
//   corvina_savehelper prepare DIR MB rtf|text
//       writes DIR/source, a document of about MB megabytes as RTF (every tenth paragraph
//       bold) or plain text; the two versions the saves write, DIR/a.ref and DIR/b.ref (b has
//       an "x" in front); and DIR/target as a copy of a.ref
//   corvina_savehelper loop DIR
//       loads DIR/source and prints "ready"; then for each line "save" read from its input
//       saves over DIR/target, in the file's own format, the version the file does not hold.
//       Each save runs in a child process (a copy of this one, so the document is loaded only
//       once) whose id it prints as "saving PID"; the child prints "writing" when the bytes
//       are made and go to the disk; "done saved", "done failed" or "done killed" follows
//       when the child ends.
//
// After a kill, DIR/target must equal a.ref or b.ref byte for byte.
#include "core/DocumentIO.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void fill(QTextDocument *doc, qint64 bytes, bool formatted)
{
    QTextCursor c(doc);
    QTextCharFormat plain, bold;
    bold.setFontWeight(QFont::Bold);
    const QString line = QStringLiteral("Paragraph %1: the quick brown fox jumps over the lazy dog while the "
                                        "old file must stay whole.");
    qint64 written = 0;
    c.beginEditBlock();
    for (int i = 0; written < bytes; ++i) {
        const QString text = line.arg(i);
        c.insertText(text, formatted && i % 10 == 0 ? bold : plain);
        c.insertBlock();
        written += text.size() + 1;
    }
    c.endEditBlock();
}

// Version b has an "x" in front of version a.
void toggle(QTextDocument *doc, bool toB)
{
    QTextCursor c(doc);
    if (toB) {
        c.insertText("x");
    } else {
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
}

int fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return fail("usage: corvina_savehelper prepare DIR MB rtf|text | loop DIR");
    const QDir dir(args[2]);
    const QString source = dir.filePath("source"), target = dir.filePath("target");
    if (args[1] == "prepare") {
        const bool rtf = args.value(4) != "text";
        QTextDocument made;
        fill(&made, qint64(args.value(3, "20").toInt()) * 1024 * 1024, rtf);
        if (const auto r = DocumentIO::save(source, rtf ? FileFormat::rtf() : FileFormat::plainText(), &made); !r.ok)
            return fail(r.error);
        // The versions as the loop makes them: the source read back, then edited.
        QTextDocument doc;
        FileFormat format;
        if (const auto r = DocumentIO::load(source, FileFormat::Type::Rtf, &doc, &format); !r.ok)
            return fail(r.error);
        const QByteArray a = DocumentIO::encode(&doc, format);
        toggle(&doc, true);
        const QByteArray b = DocumentIO::encode(&doc, format);
        if (a == b || !DocumentIO::write(dir.filePath("a.ref"), a).ok || !DocumentIO::write(dir.filePath("b.ref"), b).ok
            || !DocumentIO::write(target, a).ok)
            return fail("cannot write the versions");
        std::printf("ready\n");
        return 0;
    }
    if (args[1] != "loop")
        return fail("unknown command " + args[1]);
    QTextDocument doc;
    FileFormat format;
    if (const auto r = DocumentIO::load(source, FileFormat::Type::Rtf, &doc, &format); !r.ok)
        return fail(r.error);
    const qint64 sizeOfA = QFileInfo(dir.filePath("a.ref")).size();
    bool holdsB = false;
    std::printf("ready\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (QByteArray(line).trimmed() != "save")
            continue;
        // The versions differ in size by the one "x".
        const bool toB = QFileInfo(target).size() == sizeOfA;
        if (toB != holdsB)
            toggle(&doc, toB);
        holdsB = toB;
        const pid_t child = ::fork();
        if (child == 0) {
            // DocumentIO::save in its two steps, so the test can aim at the writing.
            const QByteArray bytes = DocumentIO::encode(&doc, format);
            std::printf("writing\n");
            std::fflush(stdout);
            ::_exit(DocumentIO::write(target, bytes).ok ? 0 : 1);
        }
        std::printf("saving %d\n", int(child));
        std::fflush(stdout);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return fail("cannot run a save");
        std::printf("done %s\n", WIFSIGNALED(status) ? "killed" : WEXITSTATUS(status) == 0 ? "saved" : "failed");
        std::fflush(stdout);
    }
    return 0;
}
