#pragma once
#include "core/SectionPages.h"

#include <QList>
#include <QPageLayout>
#include <QRect>
#include <functional>

class QPrinter;
class RichTextBox;

// Where the pages of a composed text begin and on which paper each one lies. Printing and the
// preview both follow one plan, measured for the printer, so they break pages alike.
class PagePlan {
public:
    struct Page {
        int start = 0;         // first position of the page (CR LF counting two)
        QPageLayout layout;    // its sheet and printable area
        QRect rc;              // text area, twips, relative to the printable area
        QRect rcPage;          // the printable area, twips
    };
    // Distances of the text from the sheet's edges, twips.
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // Cuts the whole text of `control` into pages laid out for `printer`, each on the paper its
    // section asks for. A page that takes nothing is the last. `between` runs every few pages.
    static QList<Page> make(RichTextBox &control, QPrinter &printer, const Margins &margins,
                            const std::function<void()> &between = {});
    // The sheet for `paper`: the printer's own (the page setup's) unless the document names
    // a size or orientation.
    static QPageLayout layoutFor(const SectionPages::Paper &paper, const QPageLayout &printer);
    // The text area and the printable area of a sheet, twips.
    static QRect textRect(const QPageLayout &layout, const Margins &margins);
    static QRect printableRect(const QPageLayout &layout);
};
