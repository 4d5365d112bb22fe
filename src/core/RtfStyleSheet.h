#pragma once
#include "core/RtfTables.h"
#include "core/RtfTokenizer.h"

#include <QString>

// Reads {\stylesheet}: which paragraph styles are headings, by their \outlinelevel or, when
// they give none, by a name "heading N" as LibreOffice, AbiWord and Word name them.
class RtfStyleSheet {
public:
    explicit RtfStyleSheet(RtfTables *tables) : m_tables(tables) {}

    void word(int kw, const RtfToken &t);
    void text(const QChar *chars, qsizetype n);
    // A style's group has closed.
    void endEntry();

private:
    RtfTables *m_tables;
    int m_style = 0;
    int m_outline = -1;
    bool m_paragraphStyle = true;
    QString m_name;
};
