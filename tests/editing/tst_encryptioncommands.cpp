#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

// The Encryption commands of a real document window, driven through its menu items.
class TestEncryptionCommands : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;

    static inline const QString EncryptPrompt =
        "Enter the encryption key.  This key will be vital for decrypting this text later.";
    static inline const QString DecryptPrompt =
        "Enter the decryption key.  This is the key that was typed for encryption.";

    // The text with its first word bold, so that losing the formatting shows.
    void setContent(const QString &text)
    {
        doc->Text1->setText(text);
        doc->Text1->setSelStart(0);
        doc->Text1->setSelLength(qMin<int>(3, text.size()));
        doc->Text1->setSelBold(true);
        doc->Text1->setSelStart(0);
    }
    bool anyBold() const
    {
        for (QTextBlock b = doc->Text1->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() > QFont::Normal)
                    return true;
        return false;
    }
    void run(const QString &command, std::optional<QString> key)
    {
        env->prompts.inputAnswers.push_back(key);
        doc->trigger(command);
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
        doc = frame->activeDocument();
        QVERIFY(doc);
    }
    void cleanup() { tearDown(); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("encryptCommand");
        QTest::addColumn<QString>("decryptCommand");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("hex") << "mnuencrypthHex" << "mnudecrypthex" << 2 << "Hello, world" << "A";
        QTest::newRow("hex lines") << "mnuencrypthHex" << "mnudecrypthex" << 2
                                   << "first line\r\nsecond \u00e9t\u00e9\r\n\r\nend" << "secret key";
        QTest::newRow("binary") << "mnuencryptbinary" << "mnudecryptbinary" << 8 << "Hello, world" << "k";
        QTest::newRow("binary lines") << "mnuencryptbinary" << "mnudecryptbinary" << 8
                                      << "a\r\nb \u20ac\r\n" << "\u00fc\u00df1";
        QTest::newRow("empty text") << "mnuencrypthHex" << "mnudecrypthex" << 2 << "" << "key";
    }
    void roundTrip()
    {
        QFETCH(QString, encryptCommand);
        QFETCH(QString, decryptCommand);
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QString, key);
        setContent(text);

        run(encryptCommand, key);
        const QString scrambled = doc->Text1->Text();
        QCOMPARE(scrambled.size(), text.size() * width);
        QVERIFY(!scrambled.contains('\r') && !scrambled.contains('\n'));
        QVERIFY(!anyBold());
        if (!text.isEmpty())
            QCOMPARE(doc->changedMarker(), Notepad::Changed);

        run(decryptCommand, key);
        QCOMPARE(doc->Text1->Text(), text);

        QCOMPARE(env->prompts.asked.size(), 2);
        QCOMPARE(env->prompts.asked[0].text, EncryptPrompt);
        QCOMPARE(env->prompts.asked[0].title, QString("Encrypt"));
        QCOMPARE(env->prompts.asked[1].text, DecryptPrompt);
        QCOMPARE(env->prompts.asked[1].title, QString("Decrypt"));
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    // The result is plain paragraphs whatever the paragraphs were: no alignment, bullet or
    // indent is carried into the scrambled text or from it into the decrypted one.
    void paragraphFormattingIsGone_data()
    {
        QTest::addColumn<QString>("encryptCommand");
        QTest::addColumn<QString>("decryptCommand");
        QTest::newRow("hex") << "mnuencrypthHex" << "mnudecrypthex";
        QTest::newRow("binary") << "mnuencryptbinary" << "mnudecryptbinary";
    }
    void paragraphFormattingIsGone()
    {
        QFETCH(QString, encryptCommand);
        QFETCH(QString, decryptCommand);
        const QString text = "first line\r\nsecond line\r\nthird";
        setContent(text);
        RichTextBox *t = doc->Text1;
        t->setSelStart(0);
        t->setSelAlignment(RichTextBox::AlignCenter);
        t->setSelBullet(true);
        t->setSelIndent(20);
        t->setSelStart(14);
        t->setSelAlignment(RichTextBox::AlignRight);
        auto plain = [this] {
            for (QTextBlock b = doc->Text1->document()->begin(); b.isValid(); b = b.next()) {
                if (b.blockFormat() != QTextBlockFormat() || b.textList() || b.charFormat() != QTextCharFormat())
                    return false;
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat() != QTextCharFormat())
                        return false;
            }
            return true;
        };
        QVERIFY(!plain());
        run(encryptCommand, "key");
        QVERIFY(plain());
        // Formatted again before decrypting: the decrypted paragraphs are plain all the same.
        t->setSelStart(0);
        t->setSelAlignment(RichTextBox::AlignCenter);
        t->setSelBullet(true);
        run(decryptCommand, "key");
        QCOMPARE(t->Text(), text);
        QCOMPARE(t->document()->blockCount(), 3);
        QVERIFY(plain());
    }

    // A picture cannot be encrypted: the message says so in words, and the document is kept.
    void pictureIsRefusedInWords()
    {
        setContent("with  picture");
        QTextCursor c(doc->Text1->document());
        c.setPosition(5);
        c.insertImage("picture");
        const QString before = doc->Text1->Text();
        run("mnuencrypthHex", "key");
        QCOMPARE(doc->Text1->Text(), before);
        QVERIFY(anyBold());
        const QStringList messages = env->prompts.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith("Pictures cannot be encrypted."), qPrintable(messages[0]));
        QVERIFY(!messages[0].contains(QChar::ObjectReplacementCharacter));
        QCOMPARE(env->prompts.asked.last().icon, PromptService::Icon::Critical);
    }

    void noKeyLeavesDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::optional<QString>>("answer");
        for (const char *c : {"mnuencrypthHex", "mnudecrypthex", "mnuencryptbinary", "mnudecryptbinary"}) {
            QTest::addRow("%s cancel", c) << QString(c) << std::optional<QString>();
            QTest::addRow("%s empty", c) << QString(c) << std::optional<QString>(QString());
        }
    }
    void noKeyLeavesDocument()
    {
        QFETCH(QString, command);
        QFETCH(std::optional<QString>, answer);
        setContent("Bold start\r\nand more");
        run(command, answer);
        QCOMPARE(doc->Text1->Text(), QString("Bold start\r\nand more"));
        QVERIFY(anyBold());
        QVERIFY(env->prompts.messages().isEmpty());
    }

    // A character with no Windows-1252 code would be corrupted: the command refuses instead.
    void refusalLeavesDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("text, hex") << "mnuencrypthHex" << "snow \u2603 man" << "key";
        QTest::newRow("text, binary") << "mnuencryptbinary" << "snow \u2603 man" << "key";
        QTest::newRow("key, encrypt") << "mnuencrypthHex" << "plain" << "k\u2603";
        QTest::newRow("key, decrypt") << "mnudecryptbinary" << "0101" << "\u2603";
    }
    void refusalLeavesDocument()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, key);
        setContent(text);
        run(command, key);
        QCOMPARE(doc->Text1->Text(), text);
        QVERIFY(anyBold());
        const QStringList messages = env->prompts.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QChar(0x2603)), qPrintable(messages[0]));
        QCOMPARE(env->prompts.asked.last().icon, PromptService::Icon::Critical);
    }
};

QTEST_MAIN(TestEncryptionCommands)
#include "tst_encryptioncommands.moc"
