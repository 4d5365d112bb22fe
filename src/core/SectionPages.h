#pragma once
#include <QList>

class QTextBlockFormat;
class QTextDocument;

// The paper each part of a document asks for: its section's (RTF \pgwsxn \pghsxn \lndscpsxn,
// kept on the section's first paragraph) or else the document's (\paperw \paperh
// \landscape). Read once from the paragraphs; looking up a position is a binary search.
class SectionPages {
public:
    struct Paper {
        int width = 0;    // twips, as the sheet lies; 0 when not said
        int height = 0;
        bool landscape = false;
        // Whether the document says anything about this paper at all.
        bool given() const { return landscape || (width > 0 && height > 0); }
        bool operator==(const Paper &o) const = default;
    };

    explicit SectionPages(const QTextDocument *doc);

    // The paper of the section holding document position `position`.
    Paper paperAt(int position) const;
    // The document's own paper, not given when the file named none.
    static Paper documentPaper(const QTextDocument *doc);
    // Whether a paragraph format holds a section's paper.
    static bool holdsPaper(const QTextBlockFormat &f);

private:
    struct Section {
        int start = 0;
        Paper paper;
    };
    QList<Section> m_sections;
};
