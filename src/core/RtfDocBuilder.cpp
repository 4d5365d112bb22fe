#include "core/RtfDocBuilder.h"

#include "core/RtfParts.h"
#include "core/RtfRowReader.h"
#include "core/RtfUnderlines.h"
#include "core/TextFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

namespace {

// List items are indented by the list itself; RTF counts that indent in \li and \fi.
constexpr int ListIndentTwips = 360;
// Qt touches every item of a list each time an item joins it, so one list of n items costs
// n * n. A longer run of items goes on in a new list that carries on the numbering
// (ListStartProperty, which the editor's markers and the writer count from).
constexpr int MaxListItems = 256;

} // namespace

RtfDocBuilder::RtfDocBuilder(QTextDocument *doc, const RtfTables *tables)
    : m_tables(tables), m_cursor(doc), m_images(doc)
{
    m_run.reserve(4096);
}

void RtfDocBuilder::startContent(const RtfParaState &ps)
{
    if (qMax<int>(ps.table, m_rowOpen) != int(m_tableLevels.size()))
        enterTables(qMax<int>(ps.table, m_rowOpen));
    if (m_pendingBreak) {
        flushRun();
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_pendingBreak = false;
        m_paraHasContent = false;
        m_listTextDecided = false;
    }
    if (!m_bookmarksAtNext.empty()) {
        flushRun();
        for (size_t i : m_bookmarksAtNext)
            m_bookmarks[i].from = m_cursor.position();
        m_bookmarksAtNext.clear();
    }
    if (!m_listTextDecided) {
        m_listTextDecided = true;
        resolveListText(ps);
    }
    m_paraHasContent = true;
}

void RtfDocBuilder::resolveListText(const RtfParaState &ps)
{
    if (m_listText.empty())
        return;
    auto pending = std::move(m_listText);
    m_listText.clear();
    qint64 key = 0;
    if (m_tables->listStyle(ps, &key))
        return; // the list draws its own bullet or number
    for (auto &[t, cs] : pending) {
        if (!(cs == m_runState)) {
            flushRun();
            m_runState = cs;
        }
        m_run += t;
    }
}

void RtfDocBuilder::text(const QChar *chars, qsizetype n, const RtfCharState &cs,
                         const RtfParaState &ps)
{
    if (n <= 0)
        return;
    startContent(ps);
    m_lastPara = ps;
    if (!(cs == m_runState)) {
        flushRun();
        m_runState = cs;
    }
    m_run.append(chars, n);
}

void RtfDocBuilder::listText(const QChar *chars, qsizetype n, const RtfCharState &cs)
{
    if (n <= 0)
        return;
    if (!m_listText.empty() && m_listText.back().second == cs)
        m_listText.back().first.append(chars, n);
    else
        m_listText.emplace_back(QString(chars, n), cs);
}

void RtfDocBuilder::picture(const RtfPicture &pic, const RtfParaState &ps)
{
    startContent(ps);
    m_lastPara = ps;
    flushRun();
    m_cursor.insertImage(m_images.format(pic));
}

void RtfDocBuilder::paragraphEnd(const RtfParaState &ps)
{
    startContent(ps);
    flushRun();
    resolveListText(ps);
    flushRun();
    applyParagraph(ps);
    m_pendingBreak = true;
}

void RtfDocBuilder::softParagraphEnd(const RtfParaState &ps)
{
    if (m_pendingBreak || !m_paraHasContent)
        return;
    paragraphEnd(ps);
}

void RtfDocBuilder::finish(const RtfParaState &ps)
{
    enterTables(0);
    if (!m_pendingBreak) { // else the last \par closed the last paragraph
        const RtfParaState &last = m_paraHasContent ? m_lastPara : ps;
        flushRun();
        resolveListText(last);
        flushRun();
        applyParagraph(last);
    }
    applyBookmarks();
}

void RtfDocBuilder::cellEnd(const RtfParaState &ps, int depth)
{
    enterTables(depth);
    if (!m_pendingBreak) { // the cell's last paragraph ends here
        flushRun();
        resolveListText(ps);
        flushRun();
        applyParagraph(ps);
    }
    flushRun();
    const int end = m_cursor.position();
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_pendingBreak = m_paraHasContent = m_listTextDecided = false;
    m_openLists.clear();
    m_tableLevels.back().table->cellEnd(end, m_cursor.position());
}

void RtfDocBuilder::rowEnd(const RtfParaState &ps, const RtfRowDef &row, int depth)
{
    enterTables(depth);
    if (m_paraHasContent || m_pendingBreak) // text after the last \cell: a cell of its own
        cellEnd(ps, depth);
    m_tableLevels.back().table->rowEnd(row);
    if (depth == 1)
        m_rowOpen = false;
}

void RtfDocBuilder::enterTables(int depth)
{
    depth = qBound(0, depth, int(RtfRowReader::MaxDepth));
    while (int(m_tableLevels.size()) > depth)
        closeTable();
    while (int(m_tableLevels.size()) < depth)
        openTable();
}

void RtfDocBuilder::openTable()
{
    flushRun();
    TableLevel level{std::make_unique<RtfTableBuilder>(m_tables), m_cursor, m_pendingBreak,
                     m_paraHasContent, m_listTextDecided, std::move(m_openLists)};
    m_openLists.clear();
    m_cursor = QTextCursor(level.table->scratch());
    m_pendingBreak = m_paraHasContent = m_listTextDecided = false;
    m_tableLevels.push_back(std::move(level));
}

void RtfDocBuilder::closeTable()
{
    flushRun();
    applyTableBookmarks();
    TableLevel level = std::move(m_tableLevels.back());
    m_tableLevels.pop_back();
    const int end = m_cursor.position();
    m_cursor = level.outer;
    if (level.table->build(m_cursor, end)) {
        // In the paragraph Qt keeps after every table.
        m_pendingBreak = m_paraHasContent = m_listTextDecided = false;
        m_openLists.clear();
    } else {
        m_pendingBreak = level.pendingBreak;
        m_paraHasContent = level.paraHasContent;
        m_listTextDecided = level.listTextDecided;
        m_openLists = std::move(level.openLists);
    }
}

void RtfDocBuilder::pageBreak(bool section)
{
    m_breakNext = true;
    if (section) {
        m_sectionNext = true;
        m_sectionPage = true;
    }
}

void RtfDocBuilder::bookmark(const QString &name, bool start)
{
    constexpr size_t MaxBookmarks = 100000;
    if (start) {
        if (m_bookmarks.size() >= MaxBookmarks)
            return;
        m_bookmarks.push_back({name, -1, -1, m_tableLevels.size()});
        if (m_pendingBreak || !m_paraHasContent) {
            m_bookmarksAtNext.push_back(m_bookmarks.size() - 1);
        } else {
            flushRun();
            m_bookmarks.back().from = m_cursor.position();
        }
        return;
    }
    flushRun();
    for (auto it = m_bookmarks.rbegin(); it != m_bookmarks.rend(); ++it) {
        if (it->name == name && it->to < 0 && it->depth == m_tableLevels.size()) {
            it->to = m_cursor.position();
            return;
        }
    }
}

// A bookmark names the text it spans (an empty one the character after it) with an anchor
// name, as Qt's HTML import names the text of <a name>.
void RtfDocBuilder::applyBookmarks()
{
    for (const Bookmark &b : m_bookmarks)
        if (b.depth == 0)
            applyBookmark(m_cursor.document(), b, m_cursor.position());
    m_bookmarks.clear();
}

void RtfDocBuilder::applyTableBookmarks()
{
    const size_t depth = m_tableLevels.size();
    std::vector<Bookmark> kept;
    for (Bookmark &b : m_bookmarks) {
        if (b.depth < depth)
            kept.push_back(std::move(b));
        else if (b.depth == depth && b.from >= 0 && b.to >= 0)
            applyBookmark(m_cursor.document(), b, m_cursor.position());
    }
    m_bookmarks.swap(kept);
    m_bookmarksAtNext.erase(std::remove_if(m_bookmarksAtNext.begin(), m_bookmarksAtNext.end(),
                                           [&](size_t i) { return i >= m_bookmarks.size(); }),
                            m_bookmarksAtNext.end());
}

void RtfDocBuilder::applyBookmark(QTextDocument *doc, const Bookmark &b, int openEnd)
{
    const int docEnd = doc->characterCount() - 1;
    struct Piece { int from, to; QStringList names; };
    {
        int from = b.from < 0 ? openEnd : b.from;
        int to = b.to > from ? b.to : from + 1;
        from = qMin(from, docEnd);
        to = qMin(to, docEnd);
        if (from >= to && from > 0 && b.to >= 0) // a point at the very end: the last character
            --from;
        if (from >= to)
            return;
        std::vector<Piece> pieces;
        for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int a = qMax(from, f.position()), z = qMin(to, f.position() + f.length());
                QStringList names = f.charFormat().anchorNames();
                if (a < z && !names.contains(b.name))
                    pieces.push_back({a, z, names << b.name});
            }
        }
        for (const Piece &p : pieces) {
            QTextCursor c(doc);
            c.setPosition(p.from);
            c.setPosition(p.to, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setAnchorNames(p.names);
            c.mergeCharFormat(f);
        }
    }
}

void RtfDocBuilder::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runState));
    m_run.resize(0);
}

QTextCharFormat RtfDocBuilder::charFormat(const RtfCharState &cs)
{
    for (const auto &[state, fmt] : m_formatCache)
        if (state == cs)
            return fmt;

    QTextCharFormat f;
    const int fontId = cs.font >= 0 ? cs.font : m_tables->defaultFont;
    const auto font = m_tables->fonts.constFind(fontId);
    if (font != m_tables->fonts.constEnd() && !font->name.isEmpty()) {
        f.setFontFamilies(QStringList{font->name});
        // The single family too, as QTextCharFormat::setFont() sets it: the document tells
        // formats apart by a hash that covers strings but not lists, and without it every
        // new font would be compared with every format made so far.
        f.setProperty(QTextFormat::FontFamily, font->name);
    }
    const double points = qBound(2, cs.halfPoints, 3276) / 2.0;
    f.setFontPointSize(points);
    if (cs.bold)
        f.setFontWeight(QFont::Bold);
    if (cs.italic)
        f.setFontItalic(true);
    if (cs.underlineKind > 0)
        RtfUnderlines::apply(cs.underlineKind, f);
    else if (cs.underline)
        f.setFontUnderline(true);
    if (cs.caps)
        f.setFontCapitalization(cs.caps == 1 ? QFont::SmallCaps : QFont::AllUppercase);
    if (cs.strike)
        f.setFontStrikeOut(true);
    if (cs.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (cs.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QList<QColor> &colours = m_tables->colours;
    if (cs.foreground >= 0 && cs.foreground < colours.size() && colours[cs.foreground].isValid())
        f.setForeground(colours[cs.foreground]);
    if (cs.background >= 0 && cs.background < colours.size() && colours[cs.background].isValid())
        f.setBackground(colours[cs.background]);
    if (cs.offsetTwips)
        TextFormats::setCharOffset(f, qBound(-32767, cs.offsetTwips, 32767), points);
    if (cs.link >= 0 && cs.link < m_tables->links.size())
        TextFormats::makeLink(f, m_tables->links[cs.link]);
    RtfParts::decorate(f, cs, *m_tables);

    constexpr size_t CacheSize = 16;
    if (m_formatCache.size() < CacheSize) {
        m_formatCache.emplace_back(cs, f);
    } else {
        m_formatCache[m_formatCacheNext] = {cs, f};
        m_formatCacheNext = (m_formatCacheNext + 1) % CacheSize;
    }
    return f;
}

void RtfDocBuilder::applyParagraph(const RtfParaState &ps)
{
    qint64 key = 0;
    const auto style = m_tables->listStyle(ps, &key);
    const bool inList = style && *style != QTextListFormat::ListStyleUndefined;

    int left = qBound(-RtfMaxIndentTwips, ps.left, RtfMaxIndentTwips);
    int first = qBound(-RtfMaxIndentTwips, ps.first, RtfMaxIndentTwips);
    const int right = qBound(-RtfMaxIndentTwips, ps.right, RtfMaxIndentTwips);
    if (inList) {
        left = qMax(0, left - ListIndentTwips);
        first += ListIndentTwips;
    }
    QTextBlockFormat bf;
    switch (ps.align) {
    case 1: bf.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case 2: bf.setAlignment(Qt::AlignHCenter); break;
    case 3: bf.setAlignment(Qt::AlignJustify); break;
    default: break;
    }
    if (left)
        bf.setLeftMargin(TextFormats::twipsToDoc(left));
    if (right)
        bf.setRightMargin(TextFormats::twipsToDoc(right));
    if (first)
        bf.setTextIndent(TextFormats::twipsToDoc(first));
    applyParagraphExtras(ps, bf);
    RtfParts::decorateBlock(bf, ps, *m_tables);
    if (!bf.isEmpty() || !m_cursor.blockFormat().isEmpty())
        m_cursor.setBlockFormat(bf);

    if (!inList) {
        m_openLists.clear();
        return;
    }
    QTextList *list = m_openLists.value(key);
    if (list && list->format().style() == *style) {
        if (list->count() < MaxListItems) {
            list->add(m_cursor.block());
            return;
        }
        QTextListFormat lf = list->format();
        const int start = (lf.hasProperty(TextFormats::ListStartProperty)
                               ? lf.intProperty(TextFormats::ListStartProperty) : 1)
                          + list->count();
        lf.setProperty(TextFormats::ListStartProperty, start);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        lf.setStart(start);
#endif
        m_openLists.insert(key, m_cursor.createList(lf));
    } else {
        QTextListFormat lf;
        lf.setStyle(*style);
        lf.setIndent(qBound(0, ps.ls > 0 ? ps.level : ps.pnLevel, 8) + 1);
        m_openLists.insert(key, m_cursor.createList(lf));
    }
}

// Direction, spacing, tab stops, heading level, page and section breaks.
void RtfDocBuilder::applyParagraphExtras(const RtfParaState &ps, QTextBlockFormat &bf)
{
    // The file's direction wins over Qt's guess from the text; kept only where they differ
    // or the file says right to left (most files say \ltrpar of every paragraph).
    if (ps.direction == 2 || (ps.direction == 1 && m_cursor.block().textDirection() == Qt::RightToLeft))
        bf.setLayoutDirection(ps.direction == 2 ? Qt::RightToLeft : Qt::LeftToRight);
    if (ps.spaceBefore)
        bf.setTopMargin(TextFormats::twipsToDoc(ps.spaceBefore));
    if (ps.spaceAfter)
        bf.setBottomMargin(TextFormats::twipsToDoc(ps.spaceAfter));
    if (ps.lineSpacing > 0 && ps.lineMultiple)
        bf.setLineHeight(ps.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (ps.lineSpacing > 0)
        bf.setLineHeight(TextFormats::twipsToDoc(ps.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (ps.lineSpacing < 0)
        bf.setLineHeight(TextFormats::twipsToDoc(-ps.lineSpacing), QTextBlockFormat::FixedHeight);
    if (ps.tabSet >= 0 && size_t(ps.tabSet) < m_tables->tabSets.size()) {
        QList<QTextOption::Tab> tabs;
        QString leaders;
        bool anyLeader = false;
        // In the order of their positions, as the layout takes them.
        std::vector<RtfParaState::Tab> sorted = m_tables->tabSets[ps.tabSet];
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.pos < b.pos; });
        for (const RtfParaState::Tab &t : sorted) {
            static constexpr QTextOption::TabType Types[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                             QTextOption::CenterTab, QTextOption::DelimiterTab};
            tabs.append(QTextOption::Tab(TextFormats::twipsToDoc(t.pos), Types[qBound(0, int(t.kind), 3)],
                                         t.kind == 3 ? QChar('.') : QChar()));
            leaders += t.leader ? QChar(t.leader) : QChar(' ');
            anyLeader = anyLeader || t.leader;
        }
        bf.setTabPositions(tabs);
        if (anyLeader)
            bf.setProperty(TextFormats::TabLeadersProperty, leaders);
    }
    int outline = ps.outline;
    if (outline < 0 && ps.style > 0)
        outline = m_tables->styleOutline.value(ps.style, -1);
    if (outline >= 0 && outline < 9)
        bf.setHeadingLevel(outline + 1);

    const RtfTables::Section &section = m_tables->section;
    if (m_sectionNext) {
        bf.setProperty(TextFormats::SectionStartProperty, true);
        if (section.noBreak)
            m_breakNext = false;
    }
    if (m_breakNext || ps.pageBreakBefore)
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (m_sectionPage && (section.landscape || section.width > 0 || section.height > 0)) {
        if (section.landscape)
            bf.setProperty(TextFormats::SectionLandscapeProperty, true);
        if (section.width > 0)
            bf.setProperty(TextFormats::SectionPageWidthProperty, section.width);
        if (section.height > 0)
            bf.setProperty(TextFormats::SectionPageHeightProperty, section.height);
    }
    m_breakNext = m_sectionNext = m_sectionPage = false;
}
