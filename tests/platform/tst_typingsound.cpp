#include "support/FakeSoundPlayer.h"
#include "platform/PlatformMap.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/TypingSound.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTypingSound : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void playsOnlyWhileSwitchedOn_data();
    void playsOnlyWhileSwitchedOn();
    void shippedClickIsShortQuietPcm();
    void realPlayerIgnoresMissingAndBrokenFiles();
};

void TestTypingSound::cleanup()
{
    Services::setSound(nullptr);
    TypingSound::setValue(QString());
}

void TestTypingSound::playsOnlyWhileSwitchedOn_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("plays");
    QTest::newRow("starts empty") << QString() << 0;
    QTest::newRow("Yes") << "Yes" << 1;
    QTest::newRow("other text") << "yes" << 0;
}

void TestTypingSound::playsOnlyWhileSwitchedOn()
{
    QFETCH(QString, value);
    QFETCH(int, plays);
    QVERIFY(TypingSound::value().isEmpty());
    FakeSoundPlayer fake;
    Services::setSound(&fake);
    TypingSound::setValue(value);
    TypingSound::play();
    QCOMPARE(fake.played.size(), plays);
    if (plays) {
        QCOMPARE(fake.played.first(), PlatformMap::dataFile("Others/Type.wav"));
        QVERIFY(fake.played.first().endsWith("Others/Type.wav"));
    }
}

// The click beside the program: RIFF/WAVE, PCM, mono, 16-bit, a few dozen milliseconds, quiet.
void TestTypingSound::shippedClickIsShortQuietPcm()
{
    QFile f(QStringLiteral(CORVINA_TEST_DATA "/../../data/Others/Type.wav"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QDataStream in(wav.mid(20, 24));
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 format, channels, blockAlign, bits;
    quint32 rate, byteRate, dataSize;
    in >> format >> channels >> rate >> byteRate >> blockAlign >> bits;
    QCOMPARE(format, quint16(1));
    QCOMPARE(channels, quint16(1));
    QCOMPARE(bits, quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QDataStream sizeIn(wav.mid(40, 4));
    sizeIn.setByteOrder(QDataStream::LittleEndian);
    sizeIn >> dataSize;
    const double ms = 1000.0 * dataSize / 2 / rate;
    QVERIFY2(ms >= 10 && ms <= 80, qPrintable(QString::number(ms)));
    int peak = 0;
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
        peak = qMax(peak, qAbs(int(qint16(quint8(wav[i]) | (quint8(wav[i + 1]) << 8)))));
    QVERIFY(peak > 1000);
    QVERIFY(peak < 16384);
}

void TestTypingSound::realPlayerIgnoresMissingAndBrokenFiles()
{
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.wav"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a sound");
    broken.close();
    SoundPlayer player;
    player.play(dir.filePath("missing.wav"));
    player.play(broken.fileName());
    player.play(broken.fileName());
    QTest::qWait(50);
    player.play(QStringLiteral(CORVINA_TEST_DATA "/../../data/Others/Type.wav"));
    QTest::qWait(50);
}

QTEST_MAIN(TestTypingSound)
#include "tst_typingsound.moc"
