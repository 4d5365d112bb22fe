#include "app/MDIForm1.h"
#include "core/ByteSize.h"
#include "document/Notepad.h"
#include "support/FrameFixture.h"
#include "tools/FileInfo.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <ctime>
#include <utime.h>

// "Document Properties" for the active document, opened by its menu item.
class TestFileInfo : public QObject, public FrameFixture {
    Q_OBJECT

    struct Shown {
        QString name, location, size, created, modified, accessed;
        QStringList ticked;
        bool anyEnabled = false;
    };

    Shown open(Notepad *doc)
    {
        Shown s;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *f = qobject_cast<FileInfo *>(d);
            if (!f)
                return 0;
            s.name = f->lblName->text();
            s.location = f->lblLocation->text();
            s.size = f->lblSize->text();
            s.created = f->lblDate[0]->text();
            s.modified = f->lblDate[1]->text();
            s.accessed = f->lblDate[2]->text();
            for (int i = 1; i <= 4; ++i) {
                if (f->chkAttrib[i]->isChecked())
                    s.ticked << f->chkAttrib[i]->text();
                s.anyEnabled = s.anyEnabled || f->chkAttrib[i]->isEnabled();
            }
            f->cmdClose->click();
            return f->result();
        });
        doc->trigger("mnufileproperties");
        return s;
    }

    QString writeFile(const QString &name, int bytes)
    {
        const QString path = env->path(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(bytes, 'x'));
        return path;
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
    }
    void cleanup()
    {
        tearDown();
        qunsetenv("TZ");
        tzset();
    }

    void sizes_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << quint64(0) << "0 bytes";
        QTest::newRow("1023") << quint64(1023) << "1023 bytes";
        QTest::newRow("1024") << quint64(1024) << "1.00 KB";
        QTest::newRow("1234") << quint64(1234) << "1.20 KB";
        QTest::newRow("12.5 KB") << quint64(12800) << "12.5 KB";
        QTest::newRow("999 KB") << quint64(999 * 1024) << "999 KB";
        QTest::newRow("1000 KB") << quint64(1000 * 1024) << "0.97 MB";
        QTest::newRow("3 MB") << quint64(3 << 20) << "3.00 MB";
        QTest::newRow("5 GB") << (quint64(5) << 30) << "5.00 GB";
    }
    void sizes()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ByteSize::format(bytes), text);
    }

    void modifiedHourInUniversalTime()
    {
        // One hour ahead of universal time.
        qputenv("TZ", "UTC-1");
        tzset();
        const QString path = writeFile("report.txt", 1234);
        const QDateTime local(QDate(2024, 3, 5), QTime(14, 30, 0), Qt::LocalTime);
        QCOMPARE(local.toUTC().time().hour(), 13);
        struct utimbuf times {};
        times.actime = local.toSecsSinceEpoch() - 86400;
        times.modtime = local.toSecsSinceEpoch();
        QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
        Notepad *doc = frame->NewDocument(path);
        QVERIFY(doc);

        const Shown s = open(doc);
        QCOMPARE(s.name, QString("report.txt"));
        QCOMPARE(s.location, path);
        QCOMPARE(s.size, QString("1.20 KB"));
        QCOMPARE(s.modified, QString("5/3/2024 13:30:0"));
        QVERIFY(!s.accessed.contains(':'));   // opening the document reads it, so only the form
        QVERIFY(s.created.contains(' '));   // a date and a time
        QVERIFY(s.ticked.isEmpty());
    }

    void readOnlyHiddenFile()
    {
        const QString path = writeFile(".notes.txt", 10);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        Notepad *doc = frame->NewDocument(path);
        QVERIFY(doc);
        const Shown s = open(doc);
        QCOMPARE(s.ticked, QStringList({"Hidden", "Read Only"}));
        QVERIFY(!s.anyEnabled);
        QCOMPARE(s.size, QString("10 bytes"));
    }

    void sparseFileAboveFourGigabytes()
    {
        const QString path = writeFile("big.txt", 0);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize((qint64(5) << 30) + 1234));
        }
        // Shown through the document's caption without reading 5 GB into the editor.
        Notepad *doc = frame->activeDocument();
        doc->setPath(path);
        const Shown s = open(doc);
        QCOMPARE(s.size, QString("5.00 GB"));
        QFile::remove(path);
    }

    void unsavedDocument()
    {
        const Shown s = open(frame->activeDocument());
        QCOMPARE(s.location, QString("Untitled:1"));
        QCOMPARE(s.name, QString("Untitled:1"));
        QCOMPARE(s.size, QString("0 bytes"));
        QCOMPARE(s.created, QString("1/1/1601 0:0:0"));
        QCOMPARE(s.modified, QString("1/1/1601 0:0:0"));
        QCOMPARE(s.accessed, QString("1/1/1601"));
        QVERIFY(s.ticked.isEmpty());
    }
};

QTEST_MAIN(TestFileInfo)
#include "tst_fileinfo.moc"
