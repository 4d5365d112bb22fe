#include "core/CodePage.h"
#include "core/TextEncryption.h"

#include <QTest>

using namespace TextEncryption;
Q_DECLARE_METATYPE(TextEncryption::Form)

class TestTextEncryption : public QObject {
    Q_OBJECT
private slots:
    void keyDigits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("digits");
        QTest::newRow("two digits") << "A" << QByteArray("65");
        QTest::newRow("one digit") << "\t" << QByteArray("9");
        QTest::newRow("three digits") << "\u00e9" << QByteArray("233");
        QTest::newRow("euro is 128") << "\u20ac" << QByteArray("128");
        QTest::newRow("joined") << "Ab\n" << QByteArray("659810");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void keyDigits()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, digits);
        const auto d = KeyDigits(key);
        QVERIFY(d.has_value());
        QCOMPARE(*d, digits);
    }

    void keyDigitsRefusesForeignCharacter()
    {
        qsizetype bad = -1;
        QVERIFY(!KeyDigits(u"ab\u2603c\u2713", &bad).has_value());
        QCOMPARE(bad, qsizetype(2));
    }

    void byteToBinary_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("bits");
        QTest::newRow("0") << 0 << "00000000";
        QTest::newRow("5") << 5 << "00000101";
        QTest::newRow("128") << 128 << "10000000";
        QTest::newRow("255") << 255 << "11111111";
        QTest::newRow("256 saturates") << 256 << "11111111";
        QTest::newRow("negative") << -1 << "00000000";
    }
    void byteToBinary()
    {
        QFETCH(int, value);
        QFETCH(QString, bits);
        QCOMPARE(ByteToBinary(value), bits);
    }

    void binaryToByte_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<int>("value");
        QTest::newRow("short group pads right") << "101" << 160;
        QTest::newRow("5") << "00000101" << 5;
        QTest::newRow("255") << "11111111" << 255;
        QTest::newRow("other characters add nothing") << "1x1" << 160;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("ninth digit ignored") << "000000011" << 1;
    }
    void binaryToByte()
    {
        QFETCH(QString, bits);
        QFETCH(int, value);
        QCOMPARE(BinaryToByte(bits), value);
    }

    void hexToByte_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("value");
        QTest::newRow("upper") << "7E" << 0x7E;
        QTest::newRow("lower") << "a5" << 0xA5;
        QTest::newRow("single") << "F" << 15;
        QTest::newRow("stops at other") << "1G" << 1;
        QTest::newRow("no digit") << "G1" << 0;
        QTest::newRow("blank first") << " 5" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void hexToByte()
    {
        QFETCH(QString, digits);
        QFETCH(int, value);
        QCOMPARE(HexToByte(digits), value);
    }

    void knownVector_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("cipher");
        // Key "A" -> digits "65" -> stream 54, 53: 'H'^54 = 0x7E, 'i'^53 = 0x5C.
        QTest::newRow("hex") << Form::Hex << "7E5C";
        QTest::newRow("binary") << Form::Binary << "0111111001011100";
    }
    void knownVector()
    {
        QFETCH(Form, form);
        QFETCH(QString, cipher);
        const Result e = encrypt(u"Hi", u"A", form);
        QVERIFY(e.ok());
        QCOMPARE(e.text, cipher);
        const Result d = decrypt(cipher, u"A", form);
        QVERIFY(d.ok());
        QCOMPARE(d.text, QStringLiteral("Hi"));
    }

    void keyStreamAlternatesDigits()
    {
        // Zero bytes expose the stream itself: "A" gives '6', '5', '6', '5', ...
        const QString zeros(5, QChar(0));
        const Result e = encrypt(zeros, u"A", Form::Hex);
        QCOMPARE(e.text, QStringLiteral("3635363536"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QString all;
        for (int b = 0; b < 256; ++b)
            all += CodePage::toUnicode(static_cast<unsigned char>(b));
        const QString lines = "first line\r\nsecond line\r\n\r\nlast";
        for (Form f : {Form::Hex, Form::Binary}) {
            const char *n = f == Form::Hex ? "hex " : "binary ";
            QTest::newRow(QByteArray(n).append("plain")) << f << "Hello, World!" << "secret";
            QTest::newRow(QByteArray(n).append("line breaks")) << f << lines << "k";
            QTest::newRow(QByteArray(n).append("every code")) << f << all << "\u00e9t\u00e9 \u20ac";
            QTest::newRow(QByteArray(n).append("key longer than text")) << f << "ab" << "a much longer key";
            QTest::newRow(QByteArray(n).append("empty text")) << f << "" << "key";
        }
    }
    void roundTrip()
    {
        QFETCH(Form, form);
        QFETCH(QString, text);
        QFETCH(QString, key);
        const Result e = encrypt(text, key, form);
        QVERIFY(e.ok());
        QCOMPARE(e.text.size(), text.size() * (form == Form::Hex ? 2 : 8));
        QVERIFY(!e.text.contains(u'\r') && !e.text.contains(u'\n'));
        const Result d = decrypt(e.text, key, form);
        QVERIFY(d.ok());
        QCOMPARE(d.text, text);
    }

    void longTextRoundTrips()
    {
        // Well past the old 16-bit counters.
        QString text;
        for (int i = 0; i < 70000; ++i)
            text += QChar(u'a' + i % 26);
        for (Form f : {Form::Hex, Form::Binary}) {
            const Result e = encrypt(text, u"xyz", f);
            QCOMPARE(decrypt(e.text, u"xyz", f).text, text);
        }
    }

    void emptyKeyChangesNothing_data()
    {
        QTest::addColumn<Form>("form");
        QTest::newRow("hex") << Form::Hex;
        QTest::newRow("binary") << Form::Binary;
    }
    void emptyKeyChangesNothing()
    {
        QFETCH(Form, form);
        QCOMPARE(encrypt(u"abc", u"", form).status, Result::NoKey);
        QCOMPARE(decrypt(u"616263", u"", form).status, Result::NoKey);
    }

    void oddLengthHexReadsLastDigitAlone()
    {
        // "5" alone is 5; 5 ^ '5' (53) = 48 = '0'.
        const Result d = decrypt(u"7E5", u"A", Form::Hex);
        QCOMPARE(d.text, QStringLiteral("H0"));
    }

    void shortBinaryGroupPadsRight()
    {
        // "01" reads as 01000000 = 64; 64 ^ 53 = 117 = 'u'.
        const Result d = decrypt(u"0111111001", u"A", Form::Binary);
        QCOMPARE(d.text, QStringLiteral("Hu"));
    }

    void nonNumberGivesKeyCharacter()
    {
        QCOMPARE(decrypt(u"ZZ\u2603!", u"A", Form::Hex).text, QStringLiteral("65"));
    }

    void refusal_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("named");
        QTest::newRow("text") << true << "snow \u2603 and \u2713" << "k" << "\"\u2603\" (U+2603)";
        QTest::newRow("text C1 control") << true << "a\u0080" << "k" << "(U+0080)";
        QTest::newRow("text emoji") << true << "hi \U0001F600" << "k" << "\"\U0001F600\" (U+1F600)";
        QTest::newRow("key encrypting") << true << "abc" << "k\u0416" << "\"\u0416\"";
        QTest::newRow("key decrypting") << false << "6162" << "\u0416k" << "\"\u0416\"";
    }
    void refusal()
    {
        QFETCH(bool, encrypting);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, named);
        for (Form f : {Form::Hex, Form::Binary}) {
            const Result r = encrypting ? encrypt(text, key, f) : decrypt(text, key, f);
            QCOMPARE(r.status, Result::Refused);
            QVERIFY2(r.message.contains(named), qPrintable(r.message));
            QVERIFY(r.text.isEmpty());
        }
    }

    void decryptAcceptsAnyDocumentCharacter()
    {
        QVERIFY(decrypt(u"\u2603\u2603", u"A", Form::Binary).ok());
    }

    void undefinedBytesRoundTrip()
    {
        const QString text = QString(QChar(0x81)) + QChar(0x8D) + QChar(0x9D);
        const Result e = encrypt(text, u"k", Form::Hex);
        QVERIFY(e.ok());
        QCOMPARE(decrypt(e.text, u"k", Form::Hex).text, text);
    }
};

QTEST_GUILESS_MAIN(TestTextEncryption)
#include "tst_textencryption.moc"
