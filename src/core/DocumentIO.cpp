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

Result load(const QString &path, Type type, QTextDocument *doc, const Progress &progress)
{
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, f.errorString()};
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {false, f.errorString()};
    f.close();
    report(10);
    if (type == Type::Rtf && RtfReader::looksLikeRtf(bytes)) {
        // Straight into the document: the reader replaces the content in one edit block and
        // only refuses bytes that are not RTF, which was checked above.
        QString err;
        if (!RtfReader::read(bytes, doc, &err))
            return {false, err};
    } else {
        // The bytes go before the text enters the document, which keeps its own copy.
        QString text = CodePage::decodeTextFile(bytes);
        bytes = QByteArray();
        text = TextPositions::toDocumentText(std::move(text));
        report(20);
        // In slices inside one edit, so that progress can be told; the document sees one change.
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
                report(int(20 + 75 * from / text.size()));
            }
        }
        c.endEditBlock();
    }
    report(100);
    return {true, {}};
}

Result save(const QString &path, Type type, const QTextDocument *doc, const Progress &progress)
{
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    const QByteArray bytes =
        type == Type::Rtf ? RtfWriter::write(doc) : TextPositions::externalText(doc).toUtf8();
    report(50);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {false, f.errorString()};
    // In pieces, for the progress bar.
    const qsizetype piece = qMax<qsizetype>(1, bytes.size() / 8);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const qsizetype n = qMin(piece, bytes.size() - at);
        if (f.write(bytes.constData() + at, n) != n)
            return {false, f.errorString()};
        report(int(50 + 45 * (at + n) / bytes.size()));
    }
    if (!f.commit())
        return {false, f.errorString()};
    report(100);
    return {true, {}};
}

} // namespace DocumentIO
