#include "core/SectionPages.h"

#include "core/TextFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

SectionPages::Paper paperOf(const QTextBlockFormat &f)
{
    SectionPages::Paper p;
    p.landscape = f.boolProperty(TextFormats::SectionLandscapeProperty);
    p.width = f.intProperty(TextFormats::SectionPageWidthProperty);
    p.height = f.intProperty(TextFormats::SectionPageHeightProperty);
    return p;
}

} // namespace

bool SectionPages::holdsPaper(const QTextBlockFormat &f)
{
    return f.hasProperty(TextFormats::SectionLandscapeProperty) || f.hasProperty(TextFormats::SectionPageWidthProperty)
           || f.hasProperty(TextFormats::SectionPageHeightProperty);
}

SectionPages::Paper SectionPages::documentPaper(const QTextDocument *doc)
{
    Paper p;
    const QList<int> page = doc->property(TextFormats::DocumentPageProperty).value<QList<int>>();
    if (page.size() >= 7 && page[0] > 0 && page[1] > 0) {
        p.width = page[0];
        p.height = page[1];
        p.landscape = page[6] != 0;
    }
    return p;
}

SectionPages::SectionPages(const QTextDocument *doc)
{
    const Paper whole = documentPaper(doc);
    // A section that names only some of its page takes the rest from the document's.
    auto complete = [&whole](Paper p) {
        if (!(p.width > 0 && p.height > 0)) {
            p.width = whole.width;
            p.height = whole.height;
        }
        return p;
    };
    m_sections.append({0, whole});
    bool ownPaper = false;   // the current section named its page already
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        if (b.position() > 0 && f.boolProperty(TextFormats::SectionStartProperty)) {
            m_sections.append({b.position(), whole});
            ownPaper = false;
        }
        // The first section's page may stand on a later paragraph of it (a composed text puts
        // the header's lines before the document's first paragraph).
        if (!ownPaper && holdsPaper(f)) {
            m_sections.last().paper = complete(paperOf(f));
            ownPaper = true;
        }
    }
}

SectionPages::Paper SectionPages::paperAt(int position) const
{
    auto it = std::upper_bound(m_sections.cbegin(), m_sections.cend(), position,
                               [](int pos, const Section &s) { return pos < s.start; });
    return it == m_sections.cbegin() ? m_sections.first().paper : std::prev(it)->paper;
}
