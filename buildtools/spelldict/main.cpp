// Build step: turns a plain word list into the program's spelling dictionary.
// Usage: spelldict <word list> <dictionary file>
#include "SpellDictBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

static int fail(const QString &message)
{
    std::fprintf(stderr, "spelldict: error: %s\n", qPrintable(message));
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3)
        return fail("usage: spelldict <word list> <dictionary file>");
    const QString listPath = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[2]);

    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        return fail(QString("cannot read the word list %1: %2").arg(listPath, list.errorString()));
    SpellDictBuilder builder;
    builder.addList(QString::fromUtf8(list.readAll()));
    if (builder.words().empty())
        return fail(QString("the word list %1 holds no usable words").arg(listPath));

    QByteArray bytes;
    QString error;
    if (!builder.build(&bytes, &error))
        return fail(error);

    QDir().mkpath(QFileInfo(outPath).absolutePath());
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(QString("cannot write %1: %2").arg(outPath, out.errorString()));

    const SpellDictBuilder::Figures f = builder.figures();
    std::printf("spelldict: %zu words in %d sound groups, %d blocks, %d sequences, %lld packed bytes\n",
                builder.words().size(), f.groups, f.blocks, f.sequences, qlonglong(f.packedBytes));
    return 0;
}
