// Writing documents: the format follows the file, plain text keeps its line breaks, Save As
// picks the format of the chosen filter, and the disk's answers reach the user.
#include "core/DocumentIO.h"
#include "core/TextPositions.h"
#include "core/HyperlinkScanner.h"
#include "core/PlainTextLoss.h"
#include "support/FifoWatch.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

ino_t inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Runs `work` as a user without special rights: in a child process when this one is root
// (whose rights ignore folder permissions), here otherwise. True when `work` returned true.
template <typename F> bool asPlainUser(F work)
{
    if (::geteuid() != 0)
        return work();
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Type = FileFormat::Type;

} // namespace

class TestDocumentIO : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString mounted;

private slots:
    void cleanup()
    {
        if (!mounted.isEmpty())
            ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
        mounted.clear();
    }

    // A plain-text file is written back as plain text in the encoding, with the line breaks (and
    // the byte-order mark) it had; an RTF file as RTF.
    void textFilesKeepTheirForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("LF") << QByteArray("one\ntwo\n") << QByteArray("one\ntwo\n");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo") << QByteArray("one\r\ntwo");
        QTest::newRow("CR") << QByteArray("one\rtwo\r") << QByteArray("one\rtwo\r");
        QTest::newRow("no break") << QByteArray("one") << QByteArray("one");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\n")
                                        << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9\n\x80") << QByteArray("caf\xE9\n\x80");
        QTest::newRow("ini") << QByteArray("[Section]\r\nKey=Value\r\n") << QByteArray("[Section]\r\nKey=Value\r\n");
        // Text that only looks like RTF further in is the text it is.
        QTest::newRow("RTF after a blank") << QByteArray(" {\\rtf1 \\b x}") << QByteArray(" {\\rtf1 \\b x}");
        QTest::newRow("RTF after a break") << QByteArray("\r\n{\\rtf1 x}") << QByteArray("\r\n{\\rtf1 x}");
        QTest::newRow("RTF after a mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}");
    }

    // A soft line break typed is saved as a line break other programs read.
    void typedTextComesBackAsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("soft break") << QStringLiteral("one\vtwo\r\nthree") << QByteArray("one\ntwo\nthree")
                                    << QStringLiteral("one\r\ntwo\r\nthree");
    }
    void typedTextComesBackAsText()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        QFETCH(QString, reopened);
        QTextDocument doc;
        doc.setPlainText(TextPositions::toDocumentText(typed));
        const QString path = dir.filePath("typed.txt");
        QVERIFY(DocumentIO::save(path, FileFormat::plainText(), &doc).ok);
        QCOMPARE(readFile(path), saved);
        QTextDocument back;
        FileFormat format;
        QVERIFY(DocumentIO::load(path, Type::Rtf, &back, &format).ok);
        QCOMPARE(format.type, Type::PlainText);
        QCOMPARE(TextPositions::externalText(&back), reopened);
    }
    void textFilesKeepTheirForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        const QString path = dir.filePath("form.txt");
        QVERIFY(writeFile(path, bytes));
        QTextDocument doc;
        FileFormat format;
        QVERIFY(DocumentIO::load(path, Type::Rtf, &doc, &format).ok);
        QCOMPARE(format.type, Type::PlainText);
        QVERIFY(DocumentIO::save(path, format, &doc).ok);
        QCOMPARE(readFile(path), saved);
    }

    void rtfFilesAreRtf()
    {
        const QString path = dir.filePath("doc.rtf");
        QVERIFY(writeFile(path, "{\\rtf1 {\\b bold} text}"));
        QTextDocument doc;
        FileFormat format = FileFormat::plainText();
        QVERIFY(DocumentIO::load(path, Type::Rtf, &doc, &format).ok);
        QCOMPARE(format, FileFormat::rtf());
        QVERIFY(DocumentIO::save(path, format, &doc).ok);
        QVERIFY(readFile(path).startsWith("{\\rtf1"));
    }

    void saveAsTypeFollowsTheFilter_data()
    {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("written");
        const int rtf = int(Type::Rtf), text = int(Type::PlainText);
        QTest::newRow("text filter") << "*.txt" << "/a/x.txt" << rtf << text;
        QTest::newRow("text filter, rtf name") << "*.txt" << "/a/x.rtf" << rtf << text;
        QTest::newRow("ini") << "*.ini" << "/a/x.ini" << rtf << text;
        QTest::newRow("log") << "*.log" << "/a/x.log" << rtf << text;
        QTest::newRow("dpr") << "*.dpr" << "/a/x.dpr" << rtf << text;
        QTest::newRow("rtf filter") << "*.rtf" << "/a/x.txt" << text << rtf;
        QTest::newRow("all files, .rtf") << "*.*" << "/a/x.RTF" << text << rtf;
        QTest::newRow("all files, other keeps text") << "*.*" << "/a/x.md" << text << text;
        QTest::newRow("all files, other keeps rtf") << "*.*" << "/a/x.txt" << rtf << rtf;
        QTest::newRow("documents, .rtf") << "*.rtf;*.txt" << "/a/x.rtf" << text << rtf;
        QTest::newRow("documents, .txt") << "*.rtf;*.txt" << "/a/x.txt" << rtf << text;
        QTest::newRow("documents, other") << "*.rtf;*.txt" << "/a/x" << text << text;
    }
    void saveAsTypeFollowsTheFilter()
    {
        QFETCH(QString, patterns);
        QFETCH(QString, path);
        QFETCH(int, current);
        QFETCH(int, written);
        QCOMPARE(int(FileFormat::typeForFilter(patterns, path, Type(current))), written);
    }

    // A name without an extension gets the chosen filter's; "All files" adds none.
    void saveAsAddsTheFiltersExtension_data()
    {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("saved");
        const int rtf = int(Type::Rtf), text = int(Type::PlainText);
        QTest::newRow("documents, rtf") << "*.rtf;*.txt" << "/a/notes" << rtf << "/a/notes.rtf";
        QTest::newRow("documents, text") << "*.rtf;*.txt" << "/a/notes" << text << "/a/notes.txt";
        QTest::newRow("ini") << "*.ini" << "/a/setup" << text << "/a/setup.ini";
        QTest::newRow("has one") << "*.txt" << "/a/notes.md" << text << "/a/notes.md";
        QTest::newRow("dot in folder") << "*.txt" << "/a.b/notes" << text << "/a.b/notes.txt";
        QTest::newRow("all files") << "*.*" << "/a/notes" << rtf << "/a/notes";
    }
    void saveAsAddsTheFiltersExtension()
    {
        QFETCH(QString, patterns);
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QString, saved);
        QCOMPARE(FileFormat::withFilterSuffix(patterns, path, Type(type)), saved);
    }

    // Formatting that plain text would drop; the address highlighting is not the user's.
    void plainTextLoss_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("loses");
        for (const auto &[what, loses] : std::initializer_list<std::pair<const char *, bool>>{
                 {"plain", false}, {"highlighted address", false}, {"default font named", false},
                 {"black colour", false}, {"bold", true}, {"other font", true}, {"bigger", true},
                 {"red", true}, {"centred", true}, {"indented", true}, {"bulleted", true},
                 {"table", true}, {"underlined", true}})
            QTest::newRow(what) << QString(what) << loses;
    }
    void plainTextLoss()
    {
        QFETCH(QString, what);
        QFETCH(bool, loses);
        QTextDocument doc;
        doc.setDefaultFont(QFont("Times New Roman", 12));
        QTextCursor c(&doc);
        c.insertText("see www.example.com now\nsecond line");
        c.setPosition(4);
        c.setPosition(19, QTextCursor::KeepAnchor);
        QTextCharFormat cf;
        QTextBlockFormat bf;
        if (what == "highlighted address") {
            cf.setForeground(HyperlinkScanner::linkColour());
            cf.setFontUnderline(true);
        } else if (what == "default font named") {
            cf.setFontFamilies(QStringList{"Times New Roman"});
            cf.setFontPointSize(12);
        } else if (what == "black colour") {
            cf.setForeground(QColor(Qt::black));
        } else if (what == "bold") {
            cf.setFontWeight(QFont::Bold);
        } else if (what == "other font") {
            cf.setFontFamilies(QStringList{"Courier New"});
        } else if (what == "bigger") {
            cf.setFontPointSize(20);
        } else if (what == "red") {
            cf.setForeground(QColor(Qt::red));
        } else if (what == "underlined") {
            cf.setFontUnderline(true);
        } else if (what == "centred") {
            bf.setAlignment(Qt::AlignHCenter);
        } else if (what == "indented") {
            bf.setLeftMargin(24);
        } else if (what == "bulleted") {
            c.createList(QTextListFormat::ListDisc);
        } else if (what == "table") {
            c.movePosition(QTextCursor::End);
            c.insertTable(1, 1);
        }
        c.mergeCharFormat(cf);
        c.mergeBlockFormat(bf);
        QCOMPARE(PlainTextLoss::wouldLose(&doc), loses);
    }

    // A short write to a full disk is no error to Qt's file until the next write; the user
    // must hear that the disk is full, and the old file must stay whole.
    void fullDiskSaysSoAndKeepsTheOldFile()
    {
        mounted = dir.filePath("small-disk");
        QVERIFY(QDir().mkpath(mounted));
        if (::mount("tmpfs", QFile::encodeName(mounted).constData(), "tmpfs", 0, "size=64k") != 0) {
            mounted.clear();
            QSKIP("a small disk needs the right to mount one");
        }
        const QString path = mounted + "/doc.txt";
        QVERIFY(writeFile(path, "old text"));
        QTextDocument doc;
        doc.setPlainText(QString(200 * 1024, 'x'));
        const DocumentIO::Result r = DocumentIO::save(path, FileFormat::plainText(), &doc);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QString("The disk is full."));
        QCOMPARE(readFile(path), QByteArray("old text"));
    }

    void savingKeepsTheFilesPermissionsAndReplacesItWhole()
    {
        const QString path = dir.filePath("private.txt");
        QVERIFY(writeFile(path, "old"));
        const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, perms));
        const ino_t before = inode(path);
        QTextDocument doc;
        doc.setPlainText("new");
        QVERIFY(DocumentIO::save(path, FileFormat::plainText(), &doc).ok);
        QCOMPARE(readFile(path), QByteArray("new"));
        QCOMPARE(QFile::permissions(path) & 0xf0ff, perms);  // owner, group, others
        // A new file took the old one's place in one step.
        QVERIFY(inode(path) != before);
    }

    // A writable file in a folder that takes no new files (no room for the temporary copy) is
    // written in place.
    void writableFileInAFolderWithoutRights()
    {
        // The plain user must reach the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ExeGroup | QFile::ExeOther));
        const QString folder = dir.filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/shared.txt";
        QVERIFY(writeFile(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                                | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        const ino_t before = inode(path);
        QTextDocument doc;
        doc.setPlainText("new text");
        const bool saved = asPlainUser([&] { return DocumentIO::save(path, FileFormat::plainText(), &doc).ok; });
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(saved);
        QCOMPARE(readFile(path), QByteArray("new text"));
        QCOMPARE(inode(path), before);
    }

    // Writing to a pipe would wait for a reader; a device is no document either.
    void refusesToWriteIntoWhatIsNotAFile()
    {
        const QString pipe = dir.filePath("out.pipe");
        FifoWatch watch(pipe);
        QVERIFY(watch.made());
        QTextDocument doc;
        doc.setPlainText("text");
        const DocumentIO::Result r = DocumentIO::save(pipe, FileFormat::plainText(), &doc);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains("pipe"), qPrintable(r.error));
        QVERIFY(!DocumentIO::save("/dev/null", FileFormat::plainText(), &doc).ok);
    }

    // Large plain-text files go into the document in slices with progress in between; the
    // document ends up as with one insertion and reports one change.
    void largeTextLoadsInSlices()
    {
        // Longer than one slice, with every kind of line break, and a surrogate pair at each
        // point where a slice could end.
        QString text;
        while (text.size() < DocumentIO::SliceChars * 6 / 5)
            text += QStringLiteral("line one\r\nline two\nthree\rsoft\u000bbreak \U0001F600 end\r\n");
        const QString path = dir.filePath("big.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();

        QTextDocument doc;
        doc.documentLayout(); // as in the editor: changes are reported once there is a layout
        doc.setPlainText("old content");
        QSignalSpy changes(&doc, &QTextDocument::contentsChange);
        QList<int> progress;
        const DocumentIO::Result r =
            DocumentIO::load(path, DocumentIO::Type::PlainText, &doc, nullptr, [&](int p) { progress.append(p); });
        QVERIFY(r.ok);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(doc.toRawText(), TextPositions::toDocumentText(text));
        QVERIFY(progress.size() > 10);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 100);

        progress.clear();
        const QString out = dir.filePath("out.txt");
        QVERIFY(DocumentIO::save(out, FileFormat::plainText(), &doc, [&](int p) { progress.append(p); }).ok);
        QVERIFY(progress.size() > 5);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 100);
        QFile back(out);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), DocumentIO::encode(&doc, FileFormat::plainText()));
    }

    void conversionInPlaceMatchesCopy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("breaks") << QStringLiteral("a\r\nb\nc\rd\r\r\ne\v");
        QTest::newRow("empty") << QString();
        QTest::newRow("trailing CR") << QStringLiteral("x\r");
    }
    void conversionInPlaceMatchesCopy()
    {
        QFETCH(QString, text);
        QString moved = text;
        moved.detach();
        QCOMPARE(TextPositions::toDocumentText(std::move(moved)), TextPositions::toDocumentText(text));
    }
};

QTEST_MAIN(TestDocumentIO)
#include "tst_documentio.moc"
