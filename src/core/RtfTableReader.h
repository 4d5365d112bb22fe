#pragma once
#include "core/RtfTables.h"
#include "core/RtfTokenizer.h"

#include <QString>
#include <utility>
#include <vector>

// Reads the header tables of a file (fonts, colours, lists, list overrides) into RtfTables.
// The parser says which table a word or text belongs to.
class RtfTableReader {
public:
    explicit RtfTableReader(RtfTables *tables) : m_tables(tables) {}

    void startFontTable();
    void fontWord(int kw, const RtfToken &t);
    void fontText(const QChar *chars, qsizetype n);
    void endFontEntry();
    // The code page of the font entry being read; 0 = the document's.
    int fontCodePage() const { return m_fontCodePage; }

    void startColourTable();
    void colourWord(int kw, const RtfToken &t);
    void colourText(const QChar *chars, qsizetype n);

    void listWord(int kw, const RtfToken &t);
    void endListTable();
    void overrideWord(int kw, const RtfToken &t);
    void endOverrideTable();

private:
    RtfTables *m_tables;

    int m_fontId = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    struct ListEntry { int id = -1; QList<int> nfc; };
    std::vector<ListEntry> m_listEntries;
    std::vector<std::pair<int, int>> m_overrideEntries; // listid, ls
};
