#include "core/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The folder that holds what other local users must not reach: the user's own and closed.
class TestPrivateFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    static void makeFolder(const QString &path, mode_t mode)
    {
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    static mode_t modeOf(const QString &path)
    {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("TMPDIR", m_dir->path().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void cleanup()
    {
        // Folders left 0777 or another user's must still go.
        QDir(m_dir->path()).removeRecursively();
        m_dir.reset();
    }

    void whatIsPrivate_data()
    {
        QTest::addColumn<mode_t>("mode");
        QTest::addColumn<int>("owner"); // added to this user's id
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("0700") << mode_t(S_IFDIR | 0700) << 0 << true;
        QTest::newRow("0500") << mode_t(S_IFDIR | 0500) << 0 << true;
        QTest::newRow("sticky 1700") << mode_t(S_IFDIR | 01700) << 0 << true;
        QTest::newRow("0777") << mode_t(S_IFDIR | 0777) << 0 << false;
        QTest::newRow("0750") << mode_t(S_IFDIR | 0750) << 0 << false;
        QTest::newRow("0701") << mode_t(S_IFDIR | 0701) << 0 << false;
        QTest::newRow("another user's") << mode_t(S_IFDIR | 0700) << 1 << false;
        QTest::newRow("a link") << mode_t(S_IFLNK | 0777) << 0 << false;
        QTest::newRow("a file") << mode_t(S_IFREG | 0600) << 0 << false;
    }
    void whatIsPrivate()
    {
        QFETCH(mode_t, mode);
        QFETCH(int, owner);
        QFETCH(bool, isPrivate);
        struct stat st {};
        st.st_mode = mode;
        st.st_uid = ::getuid() + uid_t(owner);
        QCOMPARE(PrivateFolder::problem(st, ::getuid()).isEmpty(), isPrivate);
        // The other user's folder is private to them.
        if (owner)
            QCOMPARE(PrivateFolder::problem(st, st.st_uid), QString());
    }

    void aMissingFolderIsMadePrivate()
    {
        const QString f = path("mine");
        QCOMPARE(PrivateFolder::make(f), QString());
        QCOMPARE(modeOf(f), mode_t(0700));
        // Again, as it stands.
        QCOMPARE(PrivateFolder::make(f), QString());
    }

    void aFolderOthersMayUseIsRefused()
    {
        const QString f = path("open");
        makeFolder(f, 0777);
        QVERIFY(!PrivateFolder::make(f).isEmpty());
        // Not mended behind the user's back either: someone may be in it already.
        QCOMPARE(modeOf(f), mode_t(0777));
    }

    void aLinkToAPrivateFolderIsRefused()
    {
        makeFolder(path("target"), 0700);
        QVERIFY(QFile::link(path("target"), path("link")));
        QVERIFY(!PrivateFolder::make(path("link")).isEmpty());
    }

    void anotherUsersFolderIsRefused()
    {
        const QString f = path("theirs");
        makeFolder(f, 0700);
        if (::chown(QFile::encodeName(f).constData(), ::getuid() + 1, ::getgid()) != 0)
            QSKIP("Only the superuser can give a folder to another user.");
        QVERIFY(PrivateFolder::make(f).contains(QString::number(::getuid() + 1)));
    }

    void theRuntimeFolderWhenItIsPrivate()
    {
        makeFolder(path("run"), 0700);
        qputenv("XDG_RUNTIME_DIR", path("run").toUtf8());
        QCOMPARE(PrivateFolder::runtime(), path("run"));
    }

    void otherwiseAFolderOfTheUsersOwnInTheTemporaryFolder_data()
    {
        QTest::addColumn<QString>("runtime"); // "" unset, else made with `mode`
        QTest::addColumn<int>("mode");
        QTest::newRow("unset") << QString() << 0;
        QTest::newRow("open to all") << "run" << 0777;
        QTest::newRow("open to the group") << "run" << 0770;
        QTest::newRow("missing") << "gone" << -1;
        QTest::newRow("relative") << "." << -2;
    }
    void otherwiseAFolderOfTheUsersOwnInTheTemporaryFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(int, mode);
        if (mode == -2)
            qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        else if (!runtime.isEmpty()) {
            if (mode >= 0)
                makeFolder(path(runtime), mode_t(mode));
            qputenv("XDG_RUNTIME_DIR", path(runtime).toUtf8());
        }
        const QString own = path(QStringLiteral("corvina-%1").arg(::getuid()));
        QString why;
        QCOMPARE(PrivateFolder::runtime(&why), own);
        QCOMPARE(why, QString());
        QCOMPARE(modeOf(own), mode_t(0700));
    }

    void noFolderWhenTheTemporaryOneWasTakenFirst_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("made open to all") << 0;
        QTest::newRow("a link to an open folder") << 1;
        QTest::newRow("a file") << 2;
    }
    void noFolderWhenTheTemporaryOneWasTakenFirst()
    {
        QFETCH(int, how);
        const QString own = path(QStringLiteral("corvina-%1").arg(::getuid()));
        if (how == 0)
            makeFolder(own, 0777);
        else if (how == 1) {
            makeFolder(path("elsewhere"), 0777);
            QVERIFY(QFile::link(path("elsewhere"), own));
        } else {
            QFile f(own);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QString why;
        QCOMPARE(PrivateFolder::runtime(&why), QString());
        QVERIFY(why.startsWith(own + ": "));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "tst_privatefolder.moc"
