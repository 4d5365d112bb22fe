#include "core/HtmlMenuRows.h"

#include <QHash>

namespace HtmlMenuRows {

namespace {

using F = HtmlFragment;

struct TableColour {
    const char *background;   // caption under "Background"
    const char *backgound;    // caption under "Backgound"
    const char *code;
};

// The colours of the two table submenus (the text colour menu names position 8 differently).
const TableColour tableColours[] = {
    {"Black", "Black", "000000"},           {"Blue", "Blue", "0000FF"},
    {"Blue violet", "Blue violet", "9F5F9F"}, {"Brown", "Brown", "A62A2A"},
    {"Cyan", "Cyan", "00FFFF"},             {"Dark browm", "Dark browm", "5C4033"},
    {"Dark green", "Dark Green", "2F4F2F"}, {"Dark blue", "Dark blue", "871F78"},
    {"Gold", "Gold", "CD7F32"},             {"Green", "Green", "00FF00"},
    {"Magenta", "Magenta", "FF00FF"},       {"Orange", "Orange", "FF7F00"},
    {"Red", "Red", "FF0000"},               {"Tan", "Tan", "DB9370"},
    {"White", "White", "FFFFFF"},           {"Yellow", "Yellow", "FFFF00"},
};

const char *const textColourNames[] = {
    "mnuBlack", "mnuBlue", "mnuBlueViolet", "mnuBrown", "mnuCyan", "mnuDarkBrown", "mnuDarkGreen",
    "mnuDarkPurple", "mnuGold", "mnuGreen", "mnuMagenta", "mnuOrange", "mnuRed", "mnuTan",
    "mnuWhite", "mnuYellow",
};

const char *const fontFaces[] = {
    "Abadi MT Condensed", "Arial", "Arial Black", "Arial Narrow", "Bookman Old Style",
    "Comic Sans MS", "Courier", "Courier New", "Fixedsys", "Garamond", "Impact", "MS Sans Serif",
    "MS Serif", "Marlett", "Small Fonts", "Symbol", "System", "Tahoma", "Terminal",
    "Times New Roman", "Verdana", "Webdings", "Wingdings", "Wingdings 2", "Wingdings 3",
};

HtmlMenuRow plain(int level, const QString &name, const QString &caption, const QString &shortcut = {})
{
    return {level, name, caption, shortcut, {}};
}

HtmlMenuRow separator(int level) { return plain(level, QString(), "-"); }

HtmlMenuRow wrap(int level, const QString &name, const QString &caption, const QString &open,
                 const QString &close)
{
    return {level, name, caption, {}, {F::Wrap, {open, close}}};
}

HtmlMenuRow block(int level, const QString &name, const QString &caption, const QStringList &lines)
{
    return {level, name, caption, {}, {F::Block, lines}};
}

HtmlMenuRow lines(int level, const QString &name, const QString &caption, const QStringList &lines)
{
    return {level, name, caption, {}, {F::Lines, lines}};
}

HtmlFragment fontFace(const QString &face)
{
    const QString q = "\"";
    return {F::Lead,
            {"<FONT SIZE=" + q, "Enter the Size of the Font between -2 and +4" + q, "   FACE=" + q,
             face + q + ">", "Type your Text Here", "</FONT>"}};
}

HtmlFragment firstColumn(const QString &code)
{
    if (code == "000000")
        return {F::Lines,
                {"<P><TABLE BORDER=Enter a number from 0 and up>", "<TR>", "<TD bgcolor=#000000>",
                 "<P>Enter text, image, and so on", "</TD><TD>", "Here add new cells for the first column",
                 "Here add the second column", "Here add new cells for the second column, and so on ",
                 "</TD></TR>", "", "</TABLE></P>"}};
    return {F::Block,
            {"<P><TABLE BORDER=Enter a number from 0 and up>", "<TR>", "<TD bgcolor=#" + code + ">",
             "<P>Enter text, image, and so on", "</TD><TD>", "", "</TABLE></P>"}};
}

HtmlFragment newColumn(const QString &code)
{
    return {F::Block, {"", "<TR>", "<TD bgcolor=#" + code + ">", "<P>Enter text, image, and so on ", "</TD><TD>"}};
}

const QString cell = "<TD bgcolor=Write the backgroung color of cell or leave it blank>";
const QString nextCell = "</TD><TD bgcolor=Write the backgroung color of cell or leave it blank>";

HtmlFragment columns(const QStringList &further)
{
    QStringList l = {"<P><TABLE BORDER=1 bgcolor=Write the color-code for all cells>", "<TR>", cell,
                     "<P>Write your Text here (1st cell of the FIRST COLUMN)"};
    l << further << "</TD></TR>ADD ROWS HERE" << "</TABLE></P>";
    return {F::Lines, l};
}

QList<HtmlMenuRow> build()
{
    QList<HtmlMenuRow> r;
    r << plain(0, "file", "&File") << plain(1, "mnunew", "&New", "Ctrl+N")
      << plain(1, "open", "&Open", "Ctrl+O") << plain(1, "save", "&Save", "Ctrl+G") << separator(1)
      << plain(1, "mnuprev", "&Preview", "F5") << separator(1) << plain(1, "exit", "&Exit");
    r << plain(0, "mnuview", "&View") << plain(1, "mnutoolbar", "#&Toolbar");

    r << plain(0, "mnuTables", "&Tables") << plain(1, "mnuCells", "Add the first column")
      << plain(2, "mnuColCells", "Background");
    for (int i = 0; i < 16; ++i)
        r << HtmlMenuRow{3, QString("mnu%1").arg(i + 1), tableColours[i].background, {},
                         firstColumn(tableColours[i].code)};
    r << plain(1, "mnuAddCol", "Add new column") << plain(2, "mnuColBac", "Backgound");
    for (int i = 0; i < 16; ++i)
        r << HtmlMenuRow{3, QString("mnu%1a").arg(i + 1), tableColours[i].backgound, {},
                         newColumn(tableColours[i].code)};
    r << block(1, "mnuAddCH", "Add cells", {"", "<P>Enter text, image, and so on", "</TD><TD>", ""})
      << separator(1) << plain(1, "mnuTables1", "&Add more Columns");
    r << lines(2, "mnuCol1", "Add One Column",
               {"", "<P><TABLE BORDER=1>", "<TR>", "<TD bgcolor=Write the code of the cell's background>",
                "<P>Your your text in the first cell", "</TD></TR>", "<TR>",
                "<TD bgcolor=Write the code of the cell's background>", "<P>Write your text in the second cell",
                "</TD></TR>", QString(27, 'x'), "Copy and Paste the following code to add more cells", "<TR>",
                "<TD bgcolor=Write the code of the cell's background>", "<P>Your your text in the cell",
                "</TD></TR>", QString(25, 'x'), "</TABLE></P>"});
    const QStringList three = {nextCell, "<P>Write your Text here (2nd cell of the FIRST COLUMN)", nextCell,
                               "<P>Write your Text here (3rd cell of the FIRST COLUMN)"};
    r << HtmlMenuRow{2, "mnuCol2", "Add Two Columns", {},
                     columns({nextCell, "<P>Write your Text here (2st cell of the FIRST COLUMN)"})};
    r << HtmlMenuRow{2, "mnuCol3", "Add Three Columns", {}, columns(three)};
    r << HtmlMenuRow{2, "mnuCol4", "Add Four Columns", {},
                     columns(three + QStringList{nextCell, "<P>Write your Text here (4th cell of the FIRST COLUMN)"})};
    r << HtmlMenuRow{2, "mnuCol5", "Add more Columns", {},
                     columns(three + QStringList{nextCell,
                                                 "ADD HERE COLUMNS. Select and Paste one of the two lines <P></TD><TD>",
                                                 "<P>Write your Text here (The cell of the LAST COLUMN)"})};
    r << separator(2)
      << lines(2, "mnuCol7", "Add Rows",
               {"", "<TR>", "<TD bgcolor= >", "<P>Write your Text here (1st cell of the added ROW)",
                "</TD><TD bgcolor= >", "ADD HERE CELLS. Select and Paste the two lines above: <P>...</TD><TD>",
                "<P>Write your Text here (Last cell of the added ROW)", "</TD></TR>ADD HERE ROWS"})
      << separator(2) << plain(2, "mnuCopy", "Copy background codes");

    r << plain(0, "mnuFunctions", "&Insert") << plain(1, "mnuLink2", "Link with image")
      << plain(1, "mnuLink1", "Link without image") << separator(1) << plain(1, "mnuPictureH", "Picture");

    r << plain(0, "mnuFont", "Fo&nts") << plain(1, "mnufontname", "&Font Name");
    for (int i = 0; i < 25; ++i)
        r << HtmlMenuRow{2, QString("mnuFonts%1").arg(i + 1), fontFaces[i], {}, fontFace(fontFaces[i])};
    r << plain(1, "mnuSize", "Size");
    for (int h = 1; h <= 6; ++h)
        r << wrap(2, QString("mnuH%1").arg(h), QString("H%1").arg(h), QString("<h%1>").arg(h),
                  QString("</h%1>").arg(h));
    r << plain(1, "mnucolor", "&Color");
    for (int i = 0; i < 16; ++i)
        r << wrap(2, textColourNames[i], textColours()[i].caption, "<FONT COLOR=#" + textColours()[i].code + ">",
                  "</FONT>");
    r << plain(1, "mnuStyles", "Styles") << wrap(2, "mnuBlink", "Blinking", "<blink>", "</blink>")
      << wrap(2, "mnuStrikeThrough", "Strikethrough", "<strike>", "</strike>")
      << wrap(2, "mnuTypeWriter", "Typewriter", "<pre>", "</pre>");

    const QStringList items = {"<LI> Type your text here", "<LI> Type your text here",
                               "<LI> Type your text here and add more <LI> if necessary"};
    const QStringList nested = {"<LI> Your Text Here", "<LI> Your Text Here",
                                "<LI> Your Text Here. Add more <LI> if necessary"};
    r << plain(0, "mnuOtherss", "&Others")
      << block(1, "mnuUnnumberesLists", "Unnumbered Lists", QStringList{"", "<UL>"} + items + QStringList{"</UL>"})
      << block(1, "mnuNumberedLists", "Numbered Lists", QStringList{"", "<OL>"} + items + QStringList{"</OL>"})
      << block(1, "mnuDefinitionLists", "Definition Lists",
               {"", "<DL>", "<DT> Paragraph Title", "<DD> Your Text Here", "<DT> Second Paragraph Title",
                "<DD> Your Text Here", "</DL>"})
      << block(1, "mnuNestedLists", "Nested Lists",
               QStringList{"", "<UL>", "<LI> Sub-heading", "<UL>"} + nested
                   + QStringList{"</UL>", "<LI> Second Sub-heading", "<UL>"} + nested + QStringList{"</UL>", "</UL>"})
      << block(1, "mnuExtendedQuotations", "Extended Quotations",
               {"", "<P>Your text", "<BLOCKQUOTE>",
                "<P> Write your text here to include lengthy quotations in a separate block on the screen", "</P>",
                "<P> Add more text here if you want</P>", "</BLOCKQUOTE>"})
      << block(1, "mnuBreaks", "Forced Line Breaks", {"", "<BR>"})
      << block(1, "mnuHorRules", "Horizontal Rules",
               {"", "<HR SIZE= Enter the desired size    WIDTH=Enter a number %>"})
      << block(1, "mnuWhitespace", "White space", {"", "<P>&nbsp;</P>"});

    r << plain(0, "help", "&Help") << plain(1, "about", "&About");
    return r;
}

} // namespace

const QList<HtmlColour> &textColours()
{
    static const QList<HtmlColour> list = {
        {"Black", "000000"},      {"Blue", "0000FF"},       {"Blue violet", "9F5F9F"}, {"Brown", "A62A2A"},
        {"Cyan", "00FFFF"},       {"Dark brown", "5C4033"}, {"Dark green", "2F4F2F"},  {"Dark purple", "871F78"},
        {"Gold", "CD7F32"},       {"Green", "00FF00"},      {"Magenta", "FF00FF"},     {"Orange", "FF7F00"},
        {"Red", "FF0000"},        {"Tan", "DB9370"},        {"White", "FFFFFF"},       {"Yellow", "FFFF00"},
    };
    return list;
}

const QList<HtmlMenuRow> &rows()
{
    static const QList<HtmlMenuRow> table = build();
    return table;
}

const QList<HtmlToolbarRow> &toolbarFragments()
{
    static const QList<HtmlToolbarRow> table = {
        {"Left", "Left", {F::Wrap, {"<p align=left>", "</p>"}}},
        {"Center", "Center", {F::Wrap, {"<center>", "</center>"}}},
        {"Right", "Right", {F::Wrap, {"<p align=right>", "</p>"}}},
        {"Bold", "Bold", {F::Wrap, {"<b>", "</b>"}}},
        {"Italic", "Italic", {F::Wrap, {"<i>", "</i>"}}},
        {"Underline", "Underline", {F::Wrap, {"<u>", "</u>"}}},
    };
    return table;
}

const HtmlMenuRow *find(const QString &name)
{
    static const QHash<QString, const HtmlMenuRow *> index = [] {
        QHash<QString, const HtmlMenuRow *> h;
        for (const HtmlMenuRow &row : rows())
            if (!row.name.isEmpty())
                h.insert(row.name, &row);
        return h;
    }();
    return index.value(name);
}

} // namespace HtmlMenuRows
