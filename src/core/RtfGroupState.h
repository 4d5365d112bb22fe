#pragma once
#include "core/RtfCharState.h"
#include "core/RtfParaState.h"

// What an RTF group carries: its character and paragraph properties and where its content
// goes. A new group starts as a copy of the one it opens in.
struct RtfGroupState {
    enum class Dest : quint8 {
        Normal, Skip, FontTable, ColorTable, ListTable, ListOverride, ListText, Pn,
        FieldInst, Pict, Shape, ShapeName, ShapeValue, ObjectFile,
        StyleSheet, Info, InfoTitle, InfoAuthor, BookmarkStart, BookmarkEnd
    };

    RtfCharState chr;
    RtfParaState para;
    Dest dest = Dest::Normal;
    qint8 uc = 1;
    int field = -1;
    int part = -1; // the footnote, header, comment ... the group belongs to (RtfPartTracker)

    bool operator==(const RtfGroupState &) const = default;

    // Whether the group's content belongs to the document body (shapes hold body text too).
    bool inBody() const { return dest == Dest::Normal || dest == Dest::Shape || dest == Dest::ShapeValue; }
};
