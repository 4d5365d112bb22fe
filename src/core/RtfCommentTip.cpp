#include "core/RtfCommentTip.h"

#include "core/RtfKeptPart.h"
#include "core/RtfParts.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace {

QTextCharFormat formatAt(const QTextDocument *doc, int position)
{
    const QTextBlock b = doc->findBlock(position);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (position >= f.position() && position < f.position() + f.length())
            return f.charFormat();
    }
    return {};
}

bool isCommentMark(const QTextFormat &f)
{
    return f.intProperty(RtfParts::PartKindProperty) == RtfKeptPart::Comment && f.hasProperty(RtfParts::PartKeyProperty)
           && !f.boolProperty(RtfParts::NoteLabelProperty);
}

// The comment's mark, found by its key or by the ref its range names.
QTextCharFormat markOf(const QTextDocument *doc, int key, const QString &ref)
{
    for (const QTextFormat &f : doc->allFormats())
        if (isCommentMark(f)
            && (ref.isEmpty() ? f.intProperty(RtfParts::PartKeyProperty) == key
                              : f.stringProperty(RtfParts::PartRefProperty) == ref))
            return f.toCharFormat();
    return {};
}

// The comment's paragraphs in the notes area, its label left out.
QStringList textOf(const QTextDocument *doc, int key)
{
    QStringList lines;
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
        const QTextBlockFormat bf = b.blockFormat();
        if (!bf.hasProperty(RtfParts::NotesAreaProperty))
            break; // the area ends the document
        if (bf.intProperty(RtfParts::NotesAreaProperty) != RtfParts::NotesContent
            || bf.intProperty(RtfParts::PartKeyProperty) != key)
            continue;
        QString line;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().charFormat().boolProperty(RtfParts::NoteLabelProperty))
                line += it.fragment().text();
        lines.prepend(line.trimmed());
    }
    return lines;
}

} // namespace

QString RtfCommentTip::at(const QTextDocument *doc, int position)
{
    if (!doc || position < 0 || position >= doc->characterCount() - 1)
        return {};
    const QTextCharFormat here = formatAt(doc, position);
    const QString ref = here.stringProperty(RtfParts::CommentRangeProperty);
    const bool mark = here.intProperty(RtfParts::PartKindProperty) == RtfKeptPart::Comment
                      && here.hasProperty(RtfParts::PartKeyProperty);
    if (ref.isEmpty() && !mark)
        return {};
    const QTextCharFormat comment = isCommentMark(here) ? here
                                    : markOf(doc, here.intProperty(RtfParts::PartKeyProperty), mark ? QString() : ref);
    if (!comment.isValid())
        return {};
    QStringList text = textOf(doc, comment.intProperty(RtfParts::PartKeyProperty));
    if (text.isEmpty())
        text = QStringList{comment.toolTip()}; // its paragraphs are gone: the text it came with
    QStringList head;
    for (const QString &s : {comment.stringProperty(RtfParts::PartAuthorProperty),
                             dateText(comment.stringProperty(RtfParts::PartDateProperty))})
        if (!s.trimmed().isEmpty())
            head.append(s.trimmed().toHtmlEscaped());
    QStringList body;
    for (const QString &line : std::as_const(text))
        body.append(line.toHtmlEscaped());
    QString tip = QStringLiteral("<p>");
    if (!head.isEmpty())
        tip += QStringLiteral("<b>") + head.join(QStringLiteral(", ")) + QStringLiteral("</b><br>");
    return tip + body.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString RtfCommentTip::dateText(const QString &atndate)
{
    const QString s = atndate.trimmed();
    bool number = false;
    const qint64 n = s.toLongLong(&number);
    if (!number)
        return s;
    if (n == 0)
        return {};
    // Word's packed date: minutes, hours, day, month and years since 1900 in bit fields.
    const quint32 v = quint32(n);
    const QDate date(1900 + int((v >> 20) & 0x1FF), int((v >> 16) & 0xF), int((v >> 11) & 0x1F));
    const QTime time(int((v >> 6) & 0x1F), int(v & 0x3F));
    if (!date.isValid() || !time.isValid())
        return s;
    return QLocale().toString(QDateTime(date, time), QLocale::ShortFormat);
}
