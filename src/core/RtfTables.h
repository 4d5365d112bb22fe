#pragma once
#include "core/RtfParaState.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextListFormat>
#include <optional>

// What the header tables of a file define: filled by the parser, read by the sink.
struct RtfTables {
    struct Font { QString name; int codePage = 0; };
    QHash<int, Font> fonts;
    int defaultFont = 0;
    QList<QColor> colours;          // invalid = "auto"
    QStringList links;
    QHash<int, QList<int>> lists;   // \listid -> \levelnfc of each level
    QHash<int, int> overrides;      // \ls -> \listid

    // Style of a paragraph's list, or nullopt when it is no list item. A list item without a
    // number yields ListStyleUndefined. `key` tells the lists of a file apart.
    std::optional<QTextListFormat::Style> listStyle(const RtfParaState &p, qint64 *key) const;
};
