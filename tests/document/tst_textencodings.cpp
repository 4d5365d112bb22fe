// A text file opened in the frame keeps its encoding, byte-order mark and line breaks through
// Save; the status bar shows them; Save As offers the encodings; a character the encoding
// cannot hold is asked about before anything is written.
#include "app/MDIForm1.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QFile>
#include <QTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

using P = PromptService;

} // namespace

class TestTextEncodings : public QObject, public FrameFixture {
    Q_OBJECT

    // Opens `path` with the Open command, as the user does.
    Notepad *open(const QString &path)
    {
        env->prompts.fileAnswers.push_back(path);
        frame->activeDocument()->trigger("mnuopen");
        Notepad *doc = frame->activeDocument();
        return doc && doc->caption() == path ? doc : nullptr;
    }
    void typeAtStart(Notepad *doc, const QString &text)
    {
        doc->Text1->setSelStart(0);
        doc->Text1->setSelText(text);
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
    }
    void cleanup() { tearDown(); }

    // Opened and saved unchanged: the same bytes; edited: the same form.
    void saveKeepsTheForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("edited");   // after "\u00fc" is typed at the start
        QTest::newRow("Windows-1252, CR LF") << QByteArray("caf\xE9 \x80 \x93q\x94\r\nline\r\n")
                                             << "Windows-1252, CR LF"
                                             << QByteArray("\xFC" "caf\xE9 \x80 \x93q\x94\r\nline\r\n");
        QByteArray every;   // every byte of the code page, the five it leaves undefined included
        for (int b = 1; b < 256; ++b)
            if (b != '\n' && b != '\r')
                every += char(b) + QByteArray(b % 32 == 0 ? "\r\n" : "");
        QTest::newRow("Windows-1252, every byte") << every << "Windows-1252, CR LF" << QByteArray("\xFC") + every;
        QTest::newRow("Windows-1252, mostly LF") << QByteArray("\xE9\na\r\nb\nc\n") << "Windows-1252, LF"
                                                 << QByteArray("\xFC\xE9\na\nb\nc\n");
        QTest::newRow("UTF-8, CR") << QByteArray("\xC3\xA9\rx") << "UTF-8, CR" << QByteArray("\xC3\xBC\xC3\xA9\rx");
        QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBFx\n") << "UTF-8 with BOM, LF"
                                            << QByteArray("\xEF\xBB\xBF\xC3\xBCx\n");
        QTest::newRow("UTF-16 LE, CR LF") << QByteArray("\xFF\xFEx\0\r\0\n\0", 8) << "UTF-16 LE, CR LF"
                                          << QByteArray("\xFF\xFE\xFC\0x\0\r\0\n\0", 10);
        QTest::newRow("UTF-16 BE, LF") << QByteArray("\xFE\xFF\0x\0\n", 6) << "UTF-16 BE, LF"
                                       << QByteArray("\xFE\xFF\0\xFC\0x\0\n", 8);
    }
    void saveKeepsTheForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, status);
        QFETCH(QByteArray, edited);
        const bool mixed = QString(QTest::currentDataTag()).contains("mostly");
        const QString path = env->path("file.txt");
        writeFile(path, bytes);
        Notepad *doc = open(path);
        QVERIFY(doc);
        QCOMPARE(frame->encodingText(), status);
        doc->trigger("mnusave");
        if (!mixed)
            QCOMPARE(readFile(path), bytes);
        typeAtStart(doc, QString::fromUtf8("\u00fc"));
        doc->trigger("mnusave");
        QCOMPARE(readFile(path), edited);
        QCOMPARE(frame->encodingText(), status);
        QVERIFY2(env->prompts.messages().isEmpty(), qPrintable(env->prompts.messages().join('|')));
    }

    // The panel follows the active document.
    void statusBarFollowsTheActiveDocument()
    {
        Notepad *untitled = frame->activeDocument();
        QCOMPARE(frame->encodingText(), QString("RTF"));
        const QString path = env->path("old.txt");
        writeFile(path, "\xE9t\xE9\n");
        Notepad *text = open(path);
        QVERIFY(text);
        QCOMPARE(frame->encodingText(), QString("Windows-1252, LF"));
        frame->activate(untitled);
        QCOMPARE(frame->encodingText(), QString("RTF"));
        frame->activate(text);
        QCOMPARE(frame->encodingText(), QString("Windows-1252, LF"));
    }

    // Save As to plain text asks for the encoding, starting on the document's own; a cancel
    // writes nothing. RTF is not asked about.
    void saveAsOffersTheEncodings_data()
    {
        QTest::addColumn<int>("pick");   // -1: cancel
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("status");
        QTest::newRow("UTF-16 BE") << 3 << QByteArray("\xFE\xFF\0\xE9\0\r\0\n\x20\xAC", 10) << "UTF-16 BE, CR LF";
        QTest::newRow("UTF-8 with BOM") << 1 << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\xE2\x82\xAC") << "UTF-8 with BOM, CR LF";
        QTest::newRow("kept") << 4 << QByteArray("\xE9\r\n\x80") << "Windows-1252, CR LF";
        QTest::newRow("cancelled") << -1 << QByteArray("<unreadable>") << "Windows-1252, CR LF";
    }
    void saveAsOffersTheEncodings()
    {
        QFETCH(int, pick);
        QFETCH(QByteArray, saved);
        QFETCH(QString, status);
        const QString path = env->path("in.txt"), target = env->path("out.txt");
        writeFile(path, "\xE9\r\n\x80");
        Notepad *doc = open(path);
        QVERIFY(doc);
        env->prompts.fileAnswers.push_back(target);
        env->prompts.filterAnswers.push_back("Text files (*.txt)");
        env->prompts.chooseAnswers.push_back(pick < 0 ? std::nullopt : std::optional<int>(pick));
        QCOMPARE(DocumentFiles::SaveDocumentAs(*frame, doc), pick >= 0);
        const auto &asked = env->prompts.asked.last();
        QCOMPARE(asked.kind, QString("choose"));
        QCOMPARE(asked.text, QString("Encoding of out.txt:"));
        QCOMPARE(asked.title, QString("Save As"));
        QCOMPARE(asked.items,
                 QStringList({"UTF-8", "UTF-8 with BOM", "UTF-16 LE", "UTF-16 BE", "Windows-1252*"}));
        QCOMPARE(readFile(target), saved);
        QCOMPARE(doc->caption(), pick >= 0 ? target : path);
        QCOMPARE(frame->encodingText(), status);
        // RTF has no encoding to choose.
        env->prompts.fileAnswers.push_back(env->path("out.rtf"));
        QVERIFY(DocumentFiles::SaveDocumentAs(*frame, doc));
        QCOMPARE(env->prompts.asked.last().kind, QString("save"));
        QCOMPARE(frame->encodingText(), QString("RTF"));
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    // A character Windows-1252 cannot hold: No writes nothing and keeps the text; Yes writes
    // UTF-8, which holds it.
    void unencodableCharacterIsAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("status");
        QTest::newRow("No") << int(P::No) << QByteArray("caf\xE9\r\nend") << "Windows-1252, CR LF";
        QTest::newRow("Yes") << int(P::Yes) << QByteArray("caf\xC3\xA9\r\n\xCE\xA9 end") << "UTF-8, CR LF";
    }
    void unencodableCharacterIsAsked()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, saved);
        QFETCH(QString, status);
        const QString path = env->path("old.txt");
        writeFile(path, "caf\xE9\r\nend");
        Notepad *doc = open(path);
        QVERIFY(doc);
        doc->Text1->setSelStart(6);
        doc->Text1->setSelText(QString::fromUtf8("\u03a9 "));
        env->prompts.messageAnswers.push_back(P::Answer(answer));
        doc->trigger("mnusave");
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages().first().startsWith("[" + path + "] has characters that "));
        QVERIFY(env->prompts.messages().first().contains(QString::fromUtf8("Windows-1252 cannot hold, the first in line 2: \"\u03a9\"")));
        QCOMPARE(env->prompts.asked.last().buttons, P::Buttons::YesNo);
        QCOMPARE(readFile(path), saved);
        QCOMPARE(doc->changedMarker(), answer == P::Yes ? Notepad::NotChanged : Notepad::Changed);
        QCOMPARE(doc->Text1->Text(), QString::fromUtf8("caf\u00e9\r\n\u03a9 end"));
        QCOMPARE(frame->encodingText(), status);
    }
};

QTEST_MAIN(TestTextEncodings)
#include "tst_textencodings.moc"
