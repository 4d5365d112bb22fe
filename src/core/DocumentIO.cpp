#include "core/DocumentIO.h"

#include "core/FileAccess.h"
#include "core/PlainTextExport.h"
#include "core/RtfParts.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextEncoding.h"
#include "core/TextPositions.h"

#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentIO {

static void report(const Progress &progress, int percent)
{
    if (progress)
        progress(percent);
}

Result load(const QString &path, Type type, QTextDocument *doc, FileFormat *read, const Progress &progress)
{
    QByteArray bytes;
    const QString error = FileAccess::read(path, &bytes);
    if (!error.isEmpty())
        return {false, error};
    report(progress, 10);
    return decode(std::move(bytes), type, doc, read, progress);
}

// Plain text goes in slices inside one edit, so that progress can be told; the document
// sees one change.
static void insertPlain(QTextDocument *doc, const QString &text, const Progress &progress)
{
    QTextCursor c(doc);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    if (text.size() <= SliceChars) {
        c.insertText(text, QTextCharFormat());
    } else {
        const qsizetype step = text.size() / 16 + 1;
        for (qsizetype from = 0; from < text.size();) {
            qsizetype to = qMin(text.size(), from + step);
            if (to < text.size() && text.at(to - 1).isHighSurrogate())
                ++to;
            c.insertText(text.sliced(from, to - from), QTextCharFormat());
            from = to;
            report(progress, int(20 + 75 * from / text.size()));
        }
    }
    c.endEditBlock();
}

Result decode(QByteArray bytes, Type type, QTextDocument *doc, FileFormat *read, const Progress &progress)
{
    if (type == Type::Rtf && RtfReader::looksLikeRtf(bytes)) {
        // Straight into the document: the reader replaces the content in one edit block and
        // only refuses bytes that are not RTF, which was checked above.
        QString err;
        if (!RtfReader::read(bytes, doc, &err))
            return {false, err};
        if (read)
            *read = FileFormat::rtf();
    } else {
        QString text;
        const FileFormat format = FileFormat::ofText(bytes, &text);
        if (read)
            *read = format;
        // The bytes go before the text enters the document, which keeps its own copy.
        bytes = QByteArray();
        text = TextPositions::toDocumentText(std::move(text));
        report(progress, 20);
        insertPlain(doc, text, progress);
        RtfParts::setPageParts(doc, {}); // no header or footer of an earlier file stays
    }
    report(progress, 100);
    return {true, {}};
}

QByteArray encode(const QTextDocument *doc, const FileFormat &format, bool *ok)
{
    if (ok)
        *ok = true;
    if (format.type == Type::Rtf)
        return RtfWriter::write(doc);
    QString text = PlainTextExport::text(doc);
    if (format.lineBreak != FileFormat::LineBreak::CrLf)
        text.replace(QLatin1String("\r\n"), QLatin1String(format.lineBreakBytes()));
    // Other programs do not read the vertical tab as the soft line break it is here; a file
    // that had them gets them back.
    if (!format.verticalTabs)
        text.replace(QLatin1Char('\v'), QLatin1String(format.lineBreakBytes()));
    auto bytes = TextEncoding::encode(text, format.encoding, format.byteOrderMark);
    if (!bytes) {
        if (ok)
            *ok = false;
        return {};
    }
    return *bytes + format.trailingBytes;
}

std::optional<Unencodable> firstUnencodable(const QTextDocument *doc, const FileFormat &format)
{
    if (format.type == Type::Rtf)
        return std::nullopt;
    // The text as written: the document's own break characters are no text.
    const QString text = PlainTextExport::text(doc);
    const qsizetype at = TextEncoding::firstUnencodable(text, format.encoding);
    if (at < 0)
        return std::nullopt;
    Unencodable u;
    u.line = int(QStringView(text).left(at).count(u'\n')) + 1;   // every break is CR LF here
    u.character = text.mid(at, text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1);
    return u;
}

Result save(const QString &path, const FileFormat &format, const QTextDocument *doc, const Progress &progress)
{
    bool ok = true;
    const QByteArray bytes = encode(doc, format, &ok);
    // Nothing is replaced behind the user's back; callers ask first (firstUnencodable).
    if (!ok) {
        const auto bad = firstUnencodable(doc, format);
        return {false, QStringLiteral("%1 cannot hold the character \"%2\" in line %3.")
                           .arg(TextEncoding::name(format.encoding, format.byteOrderMark),
                                bad ? bad->character : QString(), QString::number(bad ? bad->line : 0))};
    }
    report(progress, 50);
    return write(path, bytes, progress ? [&progress](int percent) { progress(50 + percent / 2); } : Progress());
}

Result write(const QString &path, const QByteArray &bytes, const Progress &progress)
{
    // A pipe or device in the file's place would be written to directly (or block).
    if (const QString kind = FileAccess::notRegular(path); !kind.isEmpty())
        return {false, kind};
    // Without a temporary file beside it the old file is overwritten in place; make sure
    // the new text fits before the old one is gone.
    if (!FileAccess::folderWritable(path))
        if (const QString room = FileAccess::roomFor(path, bytes.size()); !room.isEmpty())
            return {false, room};
    QSaveFile f(path);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return {false, FileAccess::writeError(f.error(), f.errorString())};
    // A short write is no error to the device; the next one reports why (a full disk).
    // In pieces, for the progress bar.
    const qint64 piece = qMax<qint64>(1, bytes.size() / 8);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, qMin(piece, bytes.size() - done));
        if (n <= 0) {
            const Result failed{false, FileAccess::writeError(f.error(), f.errorString())};
            f.cancelWriting();
            return failed;
        }
        done += n;
        report(progress, int(95 * done / bytes.size()));
    }
    if (!f.commit())
        return {false, FileAccess::writeError(f.error(), f.errorString())};
    report(progress, 100);
    return {true, {}};
}

} // namespace DocumentIO
