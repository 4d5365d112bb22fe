#pragma once
#include <QTextBlockFormat>

class QTextBlock;
class QTextDocument;

// Page breaks kept in a document (from \page, \pagebb, \sect of an RTF file) as the block
// format's page break policy; printing and the preview start a new page there.
class PageBreaks {
public:
    // Whether a page starts at `block`: it breaks before itself or the block above breaks
    // after itself.
    static bool startsPage(const QTextBlock &block);
    // Gives the blocks of `to` the breaks and sections (with their paper) of the blocks of
    // `from`, whose text stands in `to` from the caller position `externalOffset` on (CR LF
    // counting two), and `to` the paper of `from`.
    static void carry(const QTextDocument *from, QTextDocument *to, int externalOffset);
    // The format for the paragraph that Enter splits off a paragraph of format `f`: it goes on
    // on the same page and in the same section, so the break is not doubled.
    static QTextBlockFormat continuing(QTextBlockFormat f);
};
