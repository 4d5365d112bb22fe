#include "core/PreviewFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// The folder previews are written to: this run's own, closed to other users, gone at the end.
class TestPreviewFolder : public QObject {
    Q_OBJECT
public:
    QString leftAtEnd;   // made by the last test, for main to look at once the application is gone

private:
    static void verifyPrivate(const QString &path, const QString &in)
    {
        const QFileInfo fi(path);
        QVERIFY2(fi.isDir(), qPrintable(path));
        QCOMPARE(fi.absolutePath(), QDir(in).absolutePath());
        QCOMPARE(fi.ownerId(), uint(::getuid()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
    }

private slots:
    void init() { PreviewFolder::remove(); }
    void cleanup()
    {
        QVERIFY(QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void oneForTheRunInTheRuntimeFolder()
    {
        QString error;
        const QString path = PreviewFolder::path(&error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        verifyPrivate(path, qEnvironmentVariable("XDG_RUNTIME_DIR"));
        QCOMPARE(PreviewFolder::path(), path);
        QFile f(QDir(path).filePath("preview.html"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        PreviewFolder::remove();
        QVERIFY(!QFileInfo::exists(path));
        const QString again = PreviewFolder::path();
        QVERIFY(!again.isEmpty());
        verifyPrivate(again, qEnvironmentVariable("XDG_RUNTIME_DIR"));
    }

    // Something else removed it: the next use makes it again.
    void madeAgainWhenRemovedBehindItsBack()
    {
        const QString path = PreviewFolder::path();
        QVERIFY(QDir(path).removeRecursively());
        const QString again = PreviewFolder::path();
        QVERIFY(QFileInfo(again).isDir());
    }

    // A runtime folder others may enter is not used; the temporary folder is, with a name
    // no one could have taken first.
    void aRuntimeFolderOpenToOthersIsPassedOver()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadOther | QFile::ExeOther));
        const QString path = PreviewFolder::path();
        verifyPrivate(path, QDir::tempPath());
        QVERIFY(!path.startsWith(runtime + "/"));
    }

    void aFolderThatCannotBeMadeSaysWhy()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), temp = qgetenv("TMPDIR");
        // A file where the temporary folder should be: nothing can be made in it.
        const QString notAFolder = QDir::temp().filePath("not-a-folder");
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        QString error;
        const QString path = PreviewFolder::path(&error);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", temp);
        QVERIFY(QFile::remove(notAFolder));
        QVERIFY2(path.isEmpty(), qPrintable(path));
        QVERIFY(!error.isEmpty());
        QVERIFY(!PreviewFolder::path().isEmpty());
    }

    void lastOneIsLeftForTheEnd() { leftAtEnd = PreviewFolder::path(); }
};

int main(int argc, char **argv)
{
    QString left;
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        TestPreviewFolder test;
        result = QTest::qExec(&test, argc, argv);
        left = test.leftAtEnd;
    }
    // The folder goes with the application object.
    if (left.isEmpty() || QFileInfo::exists(left)) {
        std::fprintf(stderr, "FAIL! The preview folder \"%s\" is still there after the application ended\n",
                     qPrintable(left));
        return 1;
    }
    return result;
}

#include "tst_previewfolder.moc"
