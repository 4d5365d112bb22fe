#include "core/RtfDocBuilder.h"

#include "core/TextFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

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
    if (m_pendingBreak) {
        flushRun();
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_pendingBreak = false;
        m_paraHasContent = false;
        m_listTextDecided = false;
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
    if (m_pendingBreak) // the last \par closed the last paragraph
        return;
    const RtfParaState &last = m_paraHasContent ? m_lastPara : ps;
    flushRun();
    resolveListText(last);
    flushRun();
    applyParagraph(last);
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
    if (cs.underline)
        f.setFontUnderline(true);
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
