/*
 * Fills RtfTables from the header groups. A font entry closes at ';' or at the next \f and is
 * stored with its name and code page. A colour entry is appended at each ';', and is invalid when
 * no component was given. List and override entries are gathered in vectors and reach the tables
 * only at endListTable() and endOverrideTable(). Each store stops growing past a fixed size.
 */
#include "core/RtfTableReader.h"

#include "core/RtfKeywords.h"

using enum RtfKeywords::Kw;

namespace {

// Maps a \fcharset number to a code page; any number not listed gives 0.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // the document's code page
    }
}

} // namespace

void RtfTableReader::startFontTable()
{
    m_fontId = -1;
    m_fontName.clear();
}

void RtfTableReader::fontWord(int kw, const RtfToken &t)
{
    if (kw == k_f) {
        // A new \f closes the previous entry even when no ';' ended it.
        endFontEntry();
        m_fontId = t.param;
        // The code page is reset for each font, so one font's charset does not carry into the
        // next.
        m_fontCodePage = 0;
    } else if (kw == k_fcharset) {
        m_fontCodePage = codePageOfCharset(t.param);
    } else if (kw == k_cpg && t.param > 0) {
        // Whichever of \fcharset and \cpg comes last sets the code page; a \cpg of 0 or less is
        // ignored.
        m_fontCodePage = t.paramIn(1, 65535);
    }
}

void RtfTableReader::fontText(const QChar *chars, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (chars[i] == ';')
            endFontEntry();
        else if (m_fontName.size() < 256)
            m_fontName += chars[i];
    }
}

void RtfTableReader::endFontEntry()
{
    // An entry with a blank name is stored only for an id not yet present, so it cannot overwrite
    // a named font; a named entry always replaces. Entries with no \f id, and any past 100000
    // fonts, are skipped.
    if (m_fontId >= 0 && (!m_fontName.trimmed().isEmpty() || !m_tables->fonts.contains(m_fontId))
        && m_tables->fonts.size() < 100000)
        m_tables->fonts.insert(m_fontId, {m_fontName.trimmed(), m_fontCodePage});
    m_fontName.clear();
    m_fontId = -1;
}

void RtfTableReader::startColourTable()
{
    m_colourSet = false;
    m_red = m_green = m_blue = 0;
}

void RtfTableReader::colourWord(int kw, const RtfToken &t)
{
    // All three components are set only by their own word; any other word leaves the colour
    // unchanged.
    const int v = t.paramIn(0, 255);
    if (kw == k_red)
        m_red = v, m_colourSet = true;
    else if (kw == k_green)
        m_green = v, m_colourSet = true;
    else if (kw == k_blue)
        m_blue = v, m_colourSet = true;
}

void RtfTableReader::colourText(const QChar *chars, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (chars[i] != ';' || m_tables->colours.size() > 100000)
            continue;
        // "\red255\green0\blue0;" appends (255, 0, 0), and a bare ";" appends an invalid QColor,
        // which the table builder's colour lookup replaces with its fallback.
        m_tables->colours.append(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
        m_colourSet = false;
        m_red = m_green = m_blue = 0;
    }
}

void RtfTableReader::listWord(int kw, const RtfToken &t)
{
    // Past 100000 entries, further list words are ignored.
    if (m_listEntries.size() > 100000)
        return;
    // \list opens an entry. \listlevel adds a level, up to 9, with format 0, and \levelnfc or
    // \levelnfcn sets the last level's format; words before any \list are ignored.
    if (kw == k_list)
        m_listEntries.push_back({});
    else if (m_listEntries.empty())
        return;
    else if (kw == k_listlevel && m_listEntries.back().nfc.size() < 9)
        m_listEntries.back().nfc.append(0);
    else if ((kw == k_levelnfc || kw == k_levelnfcn) && !m_listEntries.back().nfc.isEmpty())
        m_listEntries.back().nfc.last() = t.param;
    else if (kw == k_listid)
        m_listEntries.back().id = t.param;
}

void RtfTableReader::endListTable()
{
    // Lists that never got a \listid are not stored.
    for (const ListEntry &e : m_listEntries)
        if (e.id >= 0)
            m_tables->lists.insert(e.id, e.nfc);
    m_listEntries.clear();
}

void RtfTableReader::overrideWord(int kw, const RtfToken &t)
{
    if (m_overrideEntries.size() > 100000)
        return;
    if (kw == k_listoverride)
        m_overrideEntries.emplace_back(-1, -1);
    else if (m_overrideEntries.empty())
        return;
    else if (kw == k_listid)
        m_overrideEntries.back().first = t.param;
    else if (kw == k_ls)
        m_overrideEntries.back().second = t.param;
}

void RtfTableReader::endOverrideTable()
{
    // Overrides are keyed by their \ls number, and those with an \ls of 0 or less are dropped; a
    // missing \listid stays -1.
    for (const auto &[id, ls] : m_overrideEntries)
        if (ls > 0)
            m_tables->overrides.insert(ls, id);
    m_overrideEntries.clear();
}
