#pragma once
#include <QtGlobal>

// Character properties of an RTF group, as the reader tracks them.
struct RtfCharState {
    int font = -1;        // font table number; -1 = the document's default font
    int halfPoints = 24;  // \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    qint8 vertical = 0;   // 1 superscript, 2 subscript
    int offsetTwips = 0;  // \up / \dn, exact through \corvinaup
    int foreground = -1;  // colour table index; -1 or an "auto" entry = none
    int background = -1;
    int link = -1;        // index into the link addresses
    int part = -1;        // RtfTables::partFormats: an anchor of a note, comment or text box
    int comment = -1;     // RtfTables::partFormats: the comment range the text is in
    qint8 caps = 0;       // 1 small capitals (\scaps), 2 all capitals (\caps)
    qint8 underlineKind = 0; // RtfUnderlines kind of the underline
    bool operator==(const RtfCharState &) const = default;
};
