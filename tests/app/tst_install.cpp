#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// `cmake --install` into a temporary prefix: what lands where, the desktop files validate, and
// the installed program finds its data there.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;

    static QString run(const QString &program, const QStringList &args, int *exitCode)
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(e);
        p.start(program, args);
        if (!p.waitForFinished(60000))
            p.kill();
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Standard output alone; what went to the error stream follows a blank line.
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        return *exitCode == 0 ? out : out + "\n\n" + err;
    }

    QString installed(const QString &relative) const { return QDir(m_prefix.path()).filePath(relative); }

    void validate(const char *tool, const QStringList &args)
    {
        const QString path = QStandardPaths::findExecutable(tool);
        QVERIFY2(!path.isEmpty(), qPrintable(QString(tool) + " is missing (scripts/setup.sh installs it)"));
        int code = 0;
        const QString out = run(path, args, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        int code = 0;
        const QString out = run("cmake", {"--install", CORVINA_BUILD_DIR, "--prefix", m_prefix.path()}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    void filesLandInTheirFolders_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *p : {"bin/corvina", "share/corvina/Others/Type.wav", "share/applications/corvina.desktop",
                              "share/metainfo/io.github.corvina.Corvina.metainfo.xml",
                              "share/icons/hicolor/scalable/apps/corvina.svg",
                              "share/icons/hicolor/48x48/apps/corvina.png",
                              "share/icons/hicolor/128x128/apps/corvina.png"})
            QTest::newRow(p) << QString(p);
    }
    void filesLandInTheirFolders()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(installed(path)), qPrintable(path));
    }

    void desktopEntryValidates()
    {
        validate("desktop-file-validate", {installed("share/applications/corvina.desktop")});
        QFile f(installed("share/applications/corvina.desktop"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray entry = f.readAll();
        QVERIFY(entry.contains("\nExec=corvina %F\n"));
        QVERIFY(entry.contains("\nMimeType=text/rtf;application/rtf;text/plain;\n"));
    }

    void metainfoValidates()
    {
        validate("appstreamcli", {"validate", "--no-net", installed("share/metainfo/io.github.corvina.Corvina.metainfo.xml")});
    }

    void installedProgramFindsItsData()
    {
        int code = 0;
        const QString out = run(installed("bin/corvina"), {"--data-folder"}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(out.trimmed(), QDir(installed("share/corvina")).absolutePath());
        const QString version = run(installed("bin/corvina"), {"--version"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(version.startsWith("Corvina "));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
