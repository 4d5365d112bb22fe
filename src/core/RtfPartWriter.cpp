#include "core/RtfPartWriter.h"

#include "core/RtfKeptPart.h"
#include "core/RtfParts.h"

#include <QTextDocument>
#include <QTextFragment>

RtfPartWriter::RtfPartWriter(const QTextDocument *doc, QByteArray *out, BlockWriter block)
    : m_doc(doc), m_out(out), m_block(std::move(block))
{
}

QByteArray RtfPartWriter::pageParts() const
{
    QByteArray out;
    bool leftAndRight = false, first = false;
    for (const RtfKeptPart &p : RtfParts::pageParts(m_doc)) {
        out += p.raw;
        out += '\n';
        leftAndRight = leftAndRight || p.kind == RtfKeptPart::HeaderLeft || p.kind == RtfKeptPart::FooterLeft;
        first = first || p.kind == RtfKeptPart::HeaderFirst || p.kind == RtfKeptPart::FooterFirst;
    }
    // The first page has a header of its own only with a title page.
    if (first)
        out.prepend("\\titlepg\n");
    // Left pages have headers of their own only on facing pages.
    if (leftAndRight)
        out.prepend("\\facingp\n");
    return out;
}

void RtfPartWriter::prepare()
{
    m_prepared = true;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        if (bf.intProperty(RtfParts::NotesAreaProperty) == RtfParts::NotesContent)
            m_noteBlocks[bf.intProperty(RtfParts::PartKeyProperty)].append(b);
        // Anchors in notes count too: a comment on a note's text is written with the note.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(RtfParts::PartKindProperty) && !f.boolProperty(RtfParts::NoteLabelProperty))
                m_anchors.insert(f.intProperty(RtfParts::PartKeyProperty));
        }
    }
}

bool RtfPartWriter::skipsBlock(const QTextBlock &b)
{
    if (m_writingNote)
        return false;
    const QTextBlockFormat bf = b.blockFormat();
    const int role = bf.intProperty(RtfParts::NotesAreaProperty);
    if (!role)
        return false;
    if (!m_prepared)
        prepare();
    if (role == RtfParts::NotesHeading)
        return b.text() == bf.stringProperty(RtfParts::NotesHeadingProperty);
    // A note whose anchor is gone stays in the file as text.
    return m_anchors.contains(bf.intProperty(RtfParts::PartKeyProperty));
}

bool RtfPartWriter::fragment(const QTextCharFormat &f, QStringView text, const RunWriter &run)
{
    if (m_afterLabel) {
        // The space between a label and its note's text is the label's.
        m_afterLabel = false;
        if (text.startsWith(QLatin1Char(' ')) && !f.hasProperty(RtfParts::PartKindProperty)) {
            if (text.size() > 1)
                run(text.mid(1));
            return true;
        }
    }
    if (!m_writingNote)
        range(f.stringProperty(RtfParts::CommentRangeProperty));
    if (!f.hasProperty(RtfParts::PartKindProperty))
        return false;
    const int kind = f.intProperty(RtfParts::PartKindProperty);
    const int key = f.intProperty(RtfParts::PartKeyProperty);
    const QString extra = RtfParts::beyondMark(text, f.stringProperty(RtfParts::PartMarkProperty));
    if (f.boolProperty(RtfParts::NoteLabelProperty)) {
        if (m_writingNote && kind != RtfKeptPart::Comment)
            *m_out += "{\\super\\chftn}";
        m_afterLabel = m_writingNote != 0;
    } else if (!m_written.contains(key)) {
        m_written.insert(key);
        if (kind == RtfKeptPart::TextBox || m_writingNote)
            *m_out += f.property(RtfParts::PartRawProperty).toByteArray();
        else
            note(f, kind, key);
    }
    if (!extra.isEmpty())
        run(extra);
    return true;
}

void RtfPartWriter::note(const QTextCharFormat &f, int kind, int key)
{
    if (!m_prepared)
        prepare();
    const QList<QTextBlock> blocks = m_noteBlocks.value(key);
    QByteArray &out = *m_out;
    if (kind == RtfKeptPart::Comment) {
        out += "{\\*\\atnid ";
        escaped(f.stringProperty(RtfParts::PartInitialsProperty));
        out += "}{\\*\\atnauthor ";
        escaped(f.stringProperty(RtfParts::PartAuthorProperty));
        out += "}\\chatn";
    } else {
        out += "{\\super\\chftn}";
    }
    if (blocks.isEmpty()) {
        // The note's paragraphs are gone from the notes area: the note as it was read, where
        // readers that skip "\*" groups find it too.
        QByteArray raw = f.property(RtfParts::PartRawProperty).toByteArray();
        if (kind != RtfKeptPart::Comment && raw.startsWith("{\\*\\footnote"))
            raw.remove(1, 2);
        out += raw;
        return;
    }
    if (kind == RtfKeptPart::Comment) {
        out += "{\\*\\annotation";
        if (const QString ref = f.stringProperty(RtfParts::PartRefProperty); !ref.isEmpty()) {
            out += "{\\*\\atnref ";
            escaped(ref);
            out += '}';
        }
        // Its date goes with it whatever its text became.
        if (const QString date = f.stringProperty(RtfParts::PartDateProperty); !date.isEmpty()) {
            out += "{\\*\\atndate ";
            escaped(date);
            out += '}';
        }
    } else {
        out += "{\\footnote";
        if (kind == RtfKeptPart::Endnote)
            out += "\\ftnalt";
    }
    ++m_writingNote;
    for (const QTextBlock &b : blocks)
        m_block(b);
    --m_writingNote;
    m_afterLabel = false;
    if (out.endsWith("\\par\n"))
        out.chop(5);
    out += "}";
}

void RtfPartWriter::range(const QString &ref)
{
    if (ref == m_openRange)
        return;
    if (!m_openRange.isEmpty()) {
        *m_out += "{\\*\\atrfend ";
        escaped(m_openRange);
        *m_out += '}';
    }
    m_openRange.clear();
    if (!ref.isEmpty() && !m_rangesStarted.contains(ref)) {
        m_rangesStarted.insert(ref);
        *m_out += "{\\*\\atrfstart ";
        escaped(ref);
        *m_out += '}';
        m_openRange = ref;
    }
}

void RtfPartWriter::finish() { range(QString()); }

void RtfPartWriter::escaped(const QString &s)
{
    QByteArray &out = *m_out;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
        }
    }
}
