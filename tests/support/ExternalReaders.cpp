#include "support/ExternalReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace ExternalReaders {

namespace {
constexpr int TimeoutMs = 180000;
}

QList<Reader> all()
{
    return {{"LibreOffice", "soffice", "libreoffice-writer-nogui"},
            {"AbiWord", "abiword", "abiword"},
            {"pandoc", "pandoc", "pandoc"}};
}

Reader byName(const QString &name)
{
    for (const Reader &r : all())
        if (r.name == name)
            return r;
    return {};
}

QString find(const Reader &reader)
{
    return reader.program.isEmpty() ? QString() : QStandardPaths::findExecutable(reader.program);
}

QString convert(const Reader &reader, const QString &input, const QString &format, const QTemporaryDir &tmp,
                QString *error)
{
    const QString exe = find(reader);
    if (exe.isEmpty()) {
        *error = reader.program + " is not installed (Debian package " + reader.package + ")";
        return {};
    }
    // Each call gets folders of its own: LibreOffice keeps a lock in its profile.
    static int calls = 0;
    const QString work = tmp.filePath(QStringLiteral("reader-%1-%2").arg(reader.program).arg(++calls));
    const QString home = work + "/home", outDir = work + "/out";
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(outDir);
    const QString out = outDir + '/' + QFileInfo(input).completeBaseName() + '.' + format;

    QStringList args;
    if (reader.program == "soffice")
        args = {"-env:UserInstallation=" + QUrl::fromLocalFile(work + "/profile").toString(), "--headless",
                "--convert-to", format, "--outdir", outDir, input};
    else if (reader.program == "abiword")
        args = {"--to=" + format, input, "-o", out};
    else
        args = {"-f", QFileInfo(input).suffix().toLower(), "-t", format, "-s", input, "-o", out};

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    env.insert("TMPDIR", work);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    if (!p.waitForStarted()) {
        *error = exe + " did not start";
        return {};
    }
    if (!p.waitForFinished(TimeoutMs)) {
        p.kill();
        p.waitForFinished();
        *error = exe + " did not finish in time";
        return {};
    }
    const QString log = QString::fromLocal8Bit(p.readAll());
    if (!QFileInfo::exists(out)) {
        *error = reader.name + " wrote no " + format + " file: " + log;
        return {};
    }
    return out;
}

bool readBack(const Reader &reader, const QString &input, const QTemporaryDir &tmp, QTextDocument *out,
              QString *error, QString *html)
{
    const QString path = convert(reader, input, "html", tmp, error);
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + path;
        return false;
    }
    const QString source = QString::fromUtf8(f.readAll());
    out->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + '/'));
    out->setHtml(source);
    if (html)
        *html = source;
    return true;
}

} // namespace ExternalReaders
