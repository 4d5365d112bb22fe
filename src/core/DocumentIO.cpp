#include "core/DocumentIO.h"

#include "core/CodePage.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextPositions.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentIO {

Result load(const QString &path, Type type, QTextDocument *doc)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, f.errorString()};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {false, f.errorString()};
    if (type == Type::Rtf && RtfReader::looksLikeRtf(bytes)) {
        // Straight into the document: the reader replaces the content in one edit block and
        // only refuses bytes that are not RTF, which was checked above.
        QString err;
        if (!RtfReader::read(bytes, doc, &err))
            return {false, err};
    } else {
        QTextCursor c(doc);
        c.select(QTextCursor::Document);
        c.insertText(TextPositions::toDocumentText(CodePage::decodeTextFile(bytes)), QTextCharFormat());
    }
    return {true, {}};
}

Result save(const QString &path, Type type, const QTextDocument *doc)
{
    const QByteArray bytes =
        type == Type::Rtf ? RtfWriter::write(doc) : TextPositions::externalText(doc).toUtf8();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {false, f.errorString()};
    if (f.write(bytes) != bytes.size() || !f.commit())
        return {false, f.errorString()};
    return {true, {}};
}

} // namespace DocumentIO
