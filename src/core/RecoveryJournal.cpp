#include "core/RecoveryJournal.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

namespace {

// "CRJ <length> <sha1>\n", then the payload: a JSON line and the stretch's RTF.
const QByteArray Mark = "CRJ ";
// Longer than any head a record has, so that a damaged one is given up soon.
constexpr qsizetype HeadMax = 80;

QByteArray sha1(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(); }

QByteArray textSum(const QString &raw) { return sha1(raw.toUtf8()); }

std::unique_ptr<QTextDocument> scratch(const QFont &font)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font);
    return doc;
}

// The record at `at`: its payload, or empty (with `next` unset) when it is cut short or damaged.
QByteArray payloadAt(const QByteArray &bytes, qsizetype at, qsizetype *next)
{
    if (bytes.size() - at < Mark.size() || bytes.mid(at, Mark.size()) != Mark)
        return {};
    const qsizetype eol = bytes.indexOf('\n', at);
    if (eol < 0 || eol - at > HeadMax)
        return {};
    const QList<QByteArray> head = bytes.mid(at + Mark.size(), eol - at - Mark.size()).split(' ');
    bool ok = false;
    const qint64 length = head.value(0).toLongLong(&ok);
    if (head.size() != 2 || !ok || length <= 0 || length > bytes.size() - eol - 1)
        return {};
    QByteArray payload = bytes.mid(eol + 1, length);
    if (sha1(payload) != head[1])
        return {};
    *next = eol + 1 + length;
    return payload;
}

struct Parsed {
    QJsonObject head;
    QByteArray rtf;
};

Parsed parse(const QByteArray &payload)
{
    const qsizetype eol = payload.indexOf('\n');
    if (eol < 0)
        return {};
    return {QJsonDocument::fromJson(payload.left(eol)).object(), payload.mid(eol + 1)};
}

} // namespace

bool RecoveryJournal::canRecord(const QTextDocument *doc, int from, int to, const QString &raw)
{
    for (const QChar c : raw)
        if (c == QChar::ObjectReplacementCharacter || c == QChar(0xfdd0) || c == QChar(0xfdd1))
            return false;
    if (!doc->rootFrame()->childFrames().isEmpty())
        return false;
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        if (b.textList() || b.blockFormat().objectIndex() != -1 || b.charFormat().objectIndex() != -1)
            return false;
        if (b.position() + b.length() > to)
            break;
    }
    return true;
}

QByteArray RecoveryJournal::context(const QTextDocument *doc)
{
    const auto empty = scratch(doc->defaultFont());
    for (auto info : {QTextDocument::DocumentTitle, QTextDocument::DocumentUrl})
        empty->setMetaInformation(info, doc->metaInformation(info));
    for (const QByteArray &name : doc->dynamicPropertyNames())
        empty->setProperty(name.constData(), doc->property(name.constData()));
    return RtfWriter::write(empty.get());
}

QByteArray RecoveryJournal::record(const Edit &e)
{
    // The stretch alone in a document of its own, as RTF; read back, it must give the same
    // characters and the same RTF again, or the journal would not bring back what was there.
    const auto made = scratch(e.font);
    e.format.replace(made.get(), 0, 0, e.raw);
    const QByteArray rtf = RtfWriter::write(made.get());
    const auto back = scratch(e.font);
    if (!RtfReader::read(rtf, back.get()))
        return {};
    QString raw;
    StretchFormat::capture(back.get(), 0, back->characterCount() - 1, &raw);
    if (raw != e.raw || RtfWriter::write(back.get()) != rtf)
        return {};
    QJsonObject h;
    h["from"] = e.from;
    h["removed"] = e.removed;
    h["chars"] = int(e.raw.size());
    h["count"] = e.count;
    h["text"] = QString::fromLatin1(textSum(e.raw));
    h["caret"] = e.caret;
    h["time"] = e.time.toUTC().toString(Qt::ISODateWithMs);
    h["preview"] = e.preview;
    const QByteArray payload = QJsonDocument(h).toJson(QJsonDocument::Compact) + '\n' + rtf;
    return Mark + QByteArray::number(payload.size()) + ' ' + sha1(payload) + '\n' + payload;
}

qsizetype RecoveryJournal::validLength(const QByteArray &bytes, int *records, Last *last)
{
    qsizetype at = 0;
    int n = 0;
    for (;;) {
        qsizetype next = -1;
        const QByteArray payload = payloadAt(bytes, at, &next);
        if (next < 0)
            break;
        if (last) {
            const QJsonObject h = parse(payload).head;
            last->caret = h["caret"].toInt();
            last->time = QDateTime::fromString(h["time"].toString(), Qt::ISODateWithMs);
            last->preview = h["preview"].toString();
        }
        at = next;
        ++n;
    }
    if (records)
        *records = n;
    return at;
}

int RecoveryJournal::apply(const QByteArray &journal, QTextDocument *doc)
{
    QTextCursor all(doc);
    all.beginEditBlock();
    int n = 0;
    for (qsizetype at = 0;;) {
        qsizetype next = -1;
        const Parsed p = parse(payloadAt(journal, at, &next));
        if (next < 0)
            break;
        const int from = p.head["from"].toInt(-1), removed = p.head["removed"].toInt(-1);
        const int chars = p.head["chars"].toInt(-1), count = p.head["count"].toInt(-1);
        if (from < 0 || removed < 0 || chars < 0 || qint64(from) + removed > doc->characterCount() - 1
            || doc->characterCount() - removed + chars != count)
            break;
        const auto stretch = scratch(doc->defaultFont());
        if (!RtfReader::read(p.rtf, stretch.get()))
            break;
        QString raw;
        const StretchFormat format = StretchFormat::capture(stretch.get(), 0, stretch->characterCount() - 1, &raw);
        if (raw.size() != chars || textSum(raw) != p.head["text"].toString().toLatin1()
            || !canRecord(stretch.get(), 0, int(raw.size()), raw))
            break;
        format.replace(doc, from, from + removed, raw);
        at = next;
        ++n;
    }
    all.endEditBlock();
    return n;
}
