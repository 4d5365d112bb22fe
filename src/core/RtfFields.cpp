/*
 * Collects each field's instruction text and, when the field finishes, turns a HYPERLINK
 * instruction into an address appended to a shared list, recording its index on the field. open
 * hands out the index that appendInstruction and finish take; both ignore -1.
 */
#include "core/RtfFields.h"

namespace {

constexpr qsizetype MaxInstruction = 65536;

// The address of a HYPERLINK field instruction, or an empty string.
QString hyperlinkTarget(const QString &instruction)
{
    const QString s = instruction.trimmed();
    if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    QString url, anchor;
    // Scanning starts at 9, the length of "HYPERLINK".
    qsizetype i = 9;
    bool nextIsAnchor = false, nextIsArgument = false;
    while (i < s.size()) {
        while (i < s.size() && s[i].isSpace())
            ++i;
        if (i >= s.size())
            break;
        QString token;
        bool isSwitch = false;
        if (s[i] == '"') {
            const qsizetype end = s.indexOf('"', i + 1);
            // An unclosed quote takes the rest of the instruction as its token.
            token = s.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? s.size() : end + 1;
        } else {
            const qsizetype start = i;
            while (i < s.size() && !s[i].isSpace())
                ++i;
            token = s.mid(start, i - start);
            isSwitch = token.startsWith('\\');
        }
        if (isSwitch) {
            const QChar sw = token.size() > 1 ? token[1].toLower() : QChar();
            // \l makes the next token the anchor; \o, \t and \m each consume one argument that is
            // dropped.
            nextIsAnchor = sw == 'l';
            nextIsArgument = sw == 'o' || sw == 't' || sw == 'm';
        } else if (nextIsAnchor) {
            anchor = token;
            nextIsAnchor = false;
        } else if (nextIsArgument) {
            nextIsArgument = false;
        } else if (url.isEmpty()) {
            url = token;
        }
    }
    // For example, HYPERLINK "a.html" \l "sec" gives "a.html#sec".
    if (!anchor.isEmpty())
        url += '#' + anchor;
    return url;
}

} // namespace

int RtfFields::open()
{
    if (m_fields.size() >= 1000000)
        return -1;
    m_fields.push_back({});
    return int(m_fields.size()) - 1;
}

void RtfFields::appendInstruction(int field, const QChar *chars, qsizetype n)
{
    // The cap is checked before appending, so an instruction can end up to n characters over it.
    if (field >= 0 && m_fields[field].instruction.size() < MaxInstruction)
        m_fields[field].instruction.append(chars, n);
}

void RtfFields::finish(int field, QStringList &links)
{
    if (field < 0)
        return;
    Field &f = m_fields[field];
    const QString target = hyperlinkTarget(f.instruction);
    // Cleared once parsed, since only the link index is needed afterwards.
    f.instruction.clear();
    if (!target.isEmpty() && links.size() < 1000000) {
        f.link = int(links.size());
        links.append(target);
    }
}
