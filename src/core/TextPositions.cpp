#include "core/TextPositions.h"

#include <QTextBlock>
#include <QTextDocument>

namespace TextPositions {

int toExternal(const QTextDocument *doc, int docPos)
{
    const int max = doc->characterCount() - 1;
    docPos = qBound(0, docPos, max);
    return docPos + doc->findBlock(docPos).blockNumber();
}

int toDocument(const QTextDocument *doc, int extPos)
{
    if (extPos <= 0)
        return 0;
    // Last block whose external start is at or before extPos.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        const QTextBlock b = doc->findBlockByNumber(mid);
        if (b.position() + mid <= extPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int offset = extPos - (b.position() + lo);
    const int textLen = b.length() - 1;
    return b.position() + qMin(offset, textLen);
}

int externalLength(const QTextDocument *doc)
{
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

QString externalFromRaw(const QString &raw)
{
    // Runs on every keystroke for the undo history, so one pass with one allocation. The
    // marks where a table's cells begin and the table ends break paragraphs too (positions
    // count them as such).
    auto isBreak = [](QChar c) { return c == QChar::ParagraphSeparator || c == u'\xFDD0' || c == u'\xFDD1'; };
    qsizetype breaks = 0;
    for (const QChar c : raw)
        breaks += isBreak(c);
    QString out(raw.size() + breaks, Qt::Uninitialized);
    QChar *d = out.data();
    for (const QChar c : raw) {
        if (isBreak(c)) {
            *d++ = u'\r';
            *d++ = u'\n';
        } else if (c == QChar::LineSeparator) {
            *d++ = u'\v';
        } else {
            *d++ = c;
        }
    }
    return out;
}

QString externalText(const QTextDocument *doc)
{
    return externalFromRaw(doc->toRawText());
}

// Writes the document form of [in, end) to out, which may be `in` itself (the form is never
// longer); returns the end of what was written.
static QChar *convertToDocument(const QChar *in, const QChar *end, QChar *out)
{
    while (in < end) {
        const QChar c = *in++;
        if (c == u'\r') {
            if (in < end && *in == u'\n')
                ++in;
            *out++ = QChar::ParagraphSeparator;
        } else if (c == u'\n') {
            *out++ = QChar::ParagraphSeparator;
        } else if (c == u'\v') {
            *out++ = QChar::LineSeparator;
        } else {
            *out++ = c;
        }
    }
    return out;
}

QString toDocumentText(const QString &external)
{
    QString out(external.size(), Qt::Uninitialized);
    QChar *end = convertToDocument(external.constData(), external.constData() + external.size(), out.data());
    out.truncate(end - out.constData());
    return out;
}

QString toDocumentText(QString &&external)
{
    // In place: a file's text is the largest string a load holds.
    QString s = std::move(external);
    QChar *data = s.data();
    QChar *end = convertToDocument(data, data + s.size(), data);
    s.truncate(end - data);
    return s;
}

} // namespace TextPositions
