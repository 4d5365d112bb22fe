#pragma once
#include "core/RtfParaState.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>
#include <QTextListFormat>
#include <optional>
#include <vector>

// What the header tables of a file define: filled by the parser, read by the sink.
struct RtfTables {
    struct Font { QString name; int codePage = 0; };
    QHash<int, Font> fonts;
    int defaultFont = 0;
    QList<QColor> colours;          // invalid = "auto"
    QStringList links;
    // Formats of note anchors and comment ranges (RtfCharState::part, ::comment; RtfParts).
    QList<QTextCharFormat> partFormats;
    QList<QByteArray> frameWords;   // RtfParaState::frame: position words of frame paragraphs
    QHash<int, QList<int>> lists;   // \listid -> \levelnfc of each level
    QHash<int, int> overrides;      // \ls -> \listid
    QHash<int, int> styleOutline;   // \s of a heading style -> its outline level (0 = level 1)
    QString title, author;          // {\info}
    // The document's page (\paperw ...), twips; 0 = not given.
    struct Page { int width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0; bool landscape = false; };
    Page page;
    // The section being read (\sectd resets it).
    struct Section {
        bool landscape = false;
        int width = 0, height = 0;
        bool noBreak = false; // \sbknone: goes on on the same page
        bool operator==(const Section &) const = default;
    };
    Section section;
    // Tab stops of paragraphs, one set for each \tx read: groups copy only the set's number.
    std::vector<std::vector<RtfParaState::Tab>> tabSets;

    // Style of a paragraph's list, or nullopt when it is no list item. A list item without a
    // number yields ListStyleUndefined. `key` tells the lists of a file apart.
    std::optional<QTextListFormat::Style> listStyle(const RtfParaState &p, qint64 *key) const;
};
