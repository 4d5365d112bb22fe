#include "core/HandOverMessage.h"
#include "core/LocalFileName.h"

#include <QDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>

using State = HandOverMessage::State;

// The request a later start sends the running program, read as it arrives.
class TestHandOverMessage : public QObject {
    Q_OBJECT

    static QByteArray number(quint32 n)
    {
        QByteArray b(4, Qt::Uninitialized);
        qToBigEndian(n, b.data());
        return b;
    }
    static QByteArray field(const QByteArray &bytes) { return number(quint32(bytes.size())) + bytes; }
    // A request laid out by hand, so that the reader is not checked only against the writer.
    static QByteArray request(const QByteArray &folder, const QList<QByteArray> &paths, quint32 version = 1)
    {
        QByteArray body = number(quint32(paths.size())) + field(folder);
        for (const QByteArray &p : paths)
            body += field(p);
        return "CRVNOPEN" + number(version) + number(quint32(body.size())) + body;
    }
    // Reads `bytes` in pieces of `piece`, never more than the message wants.
    static HandOverMessage readAll(const QByteArray &bytes, int piece)
    {
        HandOverMessage m;
        qsizetype at = 0;
        while (at < bytes.size() && m.state() == State::Incomplete) {
            const qsizetype n = std::min({qsizetype(piece), bytes.size() - at, qsizetype(m.wanted())});
            if (n == 0)
                break;
            m.add(bytes.mid(at, n));
            at += n;
            // Never more held than the limit, whatever arrives.
            if (m.buffered() > HandOverMessage::MaxBytes)
                qFatal("held %lld bytes", m.buffered());
        }
        if (at < bytes.size() && m.state() == State::Complete)
            m.add(bytes.mid(at)); // bytes past the end are more than it wants
        return m;
    }

private slots:
    void namesArriveAsTheyWere_data()
    {
        QTest::addColumn<QList<QByteArray>>("paths");
        QTest::newRow("none") << QList<QByteArray>{};
        QTest::newRow("plain") << QList<QByteArray>{"/home/u/a.rtf", "/home/u/b c.txt"};
        QTest::newRow("newline") << QList<QByteArray>{"/home/u/two\nlines.txt"};
        QTest::newRow("latin-1 bytes") << QList<QByteArray>{"/home/u/\xe9t\xe9.txt"};
        QTest::newRow("every byte but NUL and slash") << [] {
            QByteArray name = "/t/";
            for (int b = 1; b < 256; ++b)
                if (b != '/')
                    name += char(b);
            return QList<QByteArray>{name};
        }();
    }
    void namesArriveAsTheyWere()
    {
        QFETCH(QList<QByteArray>, paths);
        int taken = -1;
        const QByteArray bytes = HandOverMessage::encode("/home/u", paths, &taken);
        QCOMPARE(qsizetype(taken), paths.size());
        QCOMPARE(bytes, request("/home/u", paths));
        for (int piece : {1, 7, 1 << 20}) {
            const HandOverMessage m = readAll(bytes, piece);
            QCOMPARE(m.state(), State::Complete);
            QCOMPARE(m.workingFolder(), QByteArray("/home/u"));
            QCOMPARE(m.paths(), paths);
        }
    }

    void relativeNamesAreTakenFromTheSendersFolder_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("expected"); // empty: as Qt cleans the same name
        QTest::newRow("plain") << QByteArray("/home/u") << QByteArray("a.rtf") << QByteArray();
        QTest::newRow("dot") << QByteArray("/home/u") << QByteArray("./sub/./a.rtf") << QByteArray();
        QTest::newRow("up") << QByteArray("/home/u/x") << QByteArray("../a.rtf") << QByteArray();
        // The system takes ".." of the root as the root; Qt keeps it in the name.
        QTest::newRow("above the root") << QByteArray("/home") << QByteArray("../../../a.rtf") << QByteArray("/a.rtf");
        QTest::newRow("slashes") << QByteArray("/home//u/") << QByteArray("sub//a.rtf") << QByteArray();
        QTest::newRow("absolute") << QByteArray("/home/u") << QByteArray("/etc/../tmp/a.rtf") << QByteArray();
        QTest::newRow("folder itself") << QByteArray("/home/u") << QByteArray(".") << QByteArray();
    }
    void relativeNamesAreTakenFromTheSendersFolder()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, expected);
        if (expected.isEmpty())
            expected = QDir::cleanPath(QDir(QString::fromLatin1(folder)).filePath(QString::fromLatin1(path))).toLatin1();
        QCOMPARE(LocalFileName::absolute(folder, path), expected);
        int taken = 0;
        const HandOverMessage m = readAll(HandOverMessage::encode(folder, {path}, &taken), 1 << 20);
        QCOMPARE(m.state(), State::Complete);
        QCOMPARE(m.paths(), QList<QByteArray>{expected});
    }

    void junkIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("readBeforeRefusal");
        const QByteArray good = request("/w", {"/a", "/b"});
        QTest::newRow("a line of text") << QByteArray("/home/u/a.rtf\n\n") << qint64(1);
        QTest::newRow("another magic") << QByteArray("CRVNOPEX") + good.mid(8) << qint64(8);
        QTest::newRow("another version") << request("/w", {"/a"}, 2) << qint64(16);
        QTest::newRow("larger than the limit")
            << QByteArray("CRVNOPEN" + number(1) + number(500u << 20)) + QByteArray(4096, 'x') << qint64(16);
        QTest::newRow("body too short for a folder") << QByteArray("CRVNOPEN" + number(1) + number(4) + number(0)) << qint64(16);
        QTest::newRow("relative name") << request("/w", {"/a", "b"}) << qint64(-1);
        QTest::newRow("relative folder") << request("w", {"/a", "/b"}) << qint64(-1);
        QTest::newRow("NUL in a name") << request("/w", {"/a", QByteArray("/\0", 2)}) << qint64(-1);
        QTest::newRow("empty name") << request("/w", {"/a", ""}) << qint64(-1);
        QTest::newRow("more paths than counted") << [&] {
            QByteArray b = good;
            qToBigEndian(quint32(1), b.data() + 16);
            return b;
        }() << qint64(-1);
        QTest::newRow("fewer paths than counted") << [&] {
            QByteArray b = good;
            qToBigEndian(quint32(3), b.data() + 16);
            return b;
        }() << qint64(-1);
        QTest::newRow("count over the limit") << [&] {
            QByteArray b = good;
            qToBigEndian(quint32(HandOverMessage::MaxPaths + 1), b.data() + 16);
            return b;
        }() << qint64(-1);
        QTest::newRow("length past the end") << [&] {
            QByteArray b = good;
            qToBigEndian(quint32(0xffffffffu), b.data() + 20);
            return b;
        }() << qint64(-1);
        QTest::newRow("name longer than a path can be")
            << request("/w", {"/" + QByteArray(HandOverMessage::MaxNameBytes, 'a')}) << qint64(-1);
    }
    void junkIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, readBeforeRefusal);
        for (int piece : {1, 1 << 20}) {
            HandOverMessage m;
            qint64 read = 0;
            while (m.state() == State::Incomplete && read < bytes.size() && m.wanted() > 0) {
                const qint64 n = std::min({qint64(piece), qint64(bytes.size()) - read, m.wanted()});
                m.add(bytes.mid(read, n));
                read += n;
            }
            QCOMPARE(m.state(), State::Refused);
            QVERIFY(!m.problem().isEmpty());
            QVERIFY(m.paths().isEmpty());
            QCOMPARE(m.buffered(), qint64(0));
            // Refused as soon as what arrived shows it (-1: once the whole body is there).
            if (piece == 1)
                QCOMPARE(read, readBeforeRefusal < 0 ? qint64(bytes.size()) : readBeforeRefusal);
        }
    }

    void bytesPastTheMessageAreMoreThanItWants()
    {
        const QByteArray bytes = request("/w", {"/a"});
        HandOverMessage m;
        QCOMPARE(m.add(bytes + "x"), State::Refused);
    }

    void theLimitsSplitALongListIntoSeveralRequests_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("nameBytes");
        QTest::newRow("more names than one request holds") << HandOverMessage::MaxPaths + 5 << 20;
        QTest::newRow("more bytes than one request holds") << 1000 << 4000;
    }
    void theLimitsSplitALongListIntoSeveralRequests()
    {
        QFETCH(int, count);
        QFETCH(int, nameBytes);
        QList<QByteArray> paths;
        for (int i = 0; i < count; ++i)
            paths << "/" + QByteArray::number(i).rightJustified(nameBytes - 1, '0');
        QList<QByteArray> arrived;
        QList<QByteArray> rest = paths;
        int requests = 0;
        while (!rest.isEmpty()) {
            int taken = 0;
            const QByteArray bytes = HandOverMessage::encode("/w", rest, &taken);
            QVERIFY(taken > 0);
            QVERIFY(bytes.size() <= HandOverMessage::MaxBytes);
            const HandOverMessage m = readAll(bytes, 1 << 20);
            QCOMPARE(m.state(), State::Complete);
            QVERIFY(m.paths().size() <= HandOverMessage::MaxPaths);
            arrived += m.paths();
            rest.erase(rest.begin(), rest.begin() + taken);
            ++requests;
        }
        QVERIFY(requests >= 2);
        QCOMPARE(arrived, paths);
    }

    void aNameThatCannotTravelIsNotSent()
    {
        int taken = -1;
        QVERIFY(HandOverMessage::encode("/w", {"/" + QByteArray(HandOverMessage::MaxNameBytes, 'a')}, &taken).isEmpty());
        QCOMPARE(taken, 0);
        QVERIFY(HandOverMessage::encode("relative", {"/a"}, &taken).isEmpty());
        // The ones before it go; it stays for the sender.
        QVERIFY(!HandOverMessage::encode("/w", {"/a", QByteArray("/b\0c", 4)}, &taken).isEmpty());
        QCOMPARE(taken, 1);
    }
};

QTEST_GUILESS_MAIN(TestHandOverMessage)
#include "tst_handovermessage.moc"
