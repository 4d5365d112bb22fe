#include "core/DocumentIO.h"

#include "core/CodePage.h"
#include "core/FileAccess.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextPositions.h"

#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentIO {

Result load(const QString &path, Type type, QTextDocument *doc, FileFormat *read)
{
    QByteArray bytes;
    const QString error = FileAccess::read(path, &bytes);
    if (!error.isEmpty())
        return {false, error};
    return decode(bytes, type, doc, read);
}

Result decode(const QByteArray &bytes, Type type, QTextDocument *doc, FileFormat *read)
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
        QTextCursor c(doc);
        c.select(QTextCursor::Document);
        c.insertText(TextPositions::toDocumentText(CodePage::decodeTextFile(bytes)), QTextCharFormat());
        if (read)
            *read = FileFormat::ofText(bytes);
    }
    return {true, {}};
}

QByteArray encode(const QTextDocument *doc, const FileFormat &format)
{
    if (format.type == Type::Rtf)
        return RtfWriter::write(doc);
    QString text = TextPositions::externalText(doc);
    if (format.lineBreak != FileFormat::LineBreak::CrLf)
        text.replace(QLatin1String("\r\n"), QLatin1String(format.lineBreakBytes()));
    QByteArray bytes = text.toUtf8();
    if (format.byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

Result save(const QString &path, const FileFormat &format, const QTextDocument *doc)
{
    return write(path, encode(doc, format));
}

Result write(const QString &path, const QByteArray &bytes)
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
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const Result failed{false, FileAccess::writeError(f.error(), f.errorString())};
            f.cancelWriting();
            return failed;
        }
        done += n;
    }
    if (!f.commit())
        return {false, FileAccess::writeError(f.error(), f.errorString())};
    return {true, {}};
}

} // namespace DocumentIO
