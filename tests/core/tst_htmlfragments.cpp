#include "core/HtmlMenuRows.h"

#include <QMap>
#include <QTest>

// Every fragment of the HTML editor's menus and toolbar against its text as written out here,
// with "§" where the selection goes.
class TestHtmlFragments : public QObject {
    Q_OBJECT

    static QString lines(const QStringList &l) { return l.join("\r\n"); }

    static QMap<QString, QString> expected()
    {
        QMap<QString, QString> e;
        const QStringList faces = {
            "Abadi MT Condensed", "Arial", "Arial Black", "Arial Narrow", "Bookman Old Style", "Comic Sans MS",
            "Courier", "Courier New", "Fixedsys", "Garamond", "Impact", "MS Sans Serif", "MS Serif", "Marlett",
            "Small Fonts", "Symbol", "System", "Tahoma", "Terminal", "Times New Roman", "Verdana", "Webdings",
            "Wingdings", "Wingdings 2", "Wingdings 3"};
        for (int i = 0; i < faces.size(); ++i)
            e[QString("mnuFonts%1").arg(i + 1)] =
                "<FONT SIZE=\"Enter the Size of the Font between -2 and +4\"   FACE=\"" + faces[i]
                + "\">Type your Text Here</FONT>§";
        for (int h = 1; h <= 6; ++h)
            e[QString("mnuH%1").arg(h)] = QString("<h%1>§</h%1>").arg(h);
        e["mnuBlink"] = "<blink>§</blink>";
        e["mnuStrikeThrough"] = "<strike>§</strike>";
        e["mnuTypeWriter"] = "<pre>§</pre>";
        e["Left"] = "<p align=left>§</p>";
        e["Center"] = "<center>§</center>";
        e["Right"] = "<p align=right>§</p>";
        e["Bold"] = "<b>§</b>";
        e["Italic"] = "<i>§</i>";
        e["Underline"] = "<u>§</u>";
        const QStringList names = {"mnuBlack", "mnuBlue", "mnuBlueViolet", "mnuBrown", "mnuCyan", "mnuDarkBrown",
                                   "mnuDarkGreen", "mnuDarkPurple", "mnuGold", "mnuGreen", "mnuMagenta",
                                   "mnuOrange", "mnuRed", "mnuTan", "mnuWhite", "mnuYellow"};
        const QStringList codes = {"000000", "0000FF", "9F5F9F", "A62A2A", "00FFFF", "5C4033", "2F4F2F", "871F78",
                                   "CD7F32", "00FF00", "FF00FF", "FF7F00", "FF0000", "DB9370", "FFFFFF", "FFFF00"};
        for (int i = 0; i < 16; ++i) {
            e[names[i]] = "<FONT COLOR=#" + codes[i] + ">§</FONT>";
            const QString n = QString::number(i + 1);
            e["mnu" + n] = i == 0
                ? lines({"§<P><TABLE BORDER=Enter a number from 0 and up>", "<TR>", "<TD bgcolor=#000000>",
                         "<P>Enter text, image, and so on", "</TD><TD>", "Here add new cells for the first column",
                         "Here add the second column", "Here add new cells for the second column, and so on ",
                         "</TD></TR>", "", "</TABLE></P>"})
                : lines({"", "§<P><TABLE BORDER=Enter a number from 0 and up>", "<TR>",
                         "<TD bgcolor=#" + codes[i] + ">", "<P>Enter text, image, and so on", "</TD><TD>", "",
                         "</TABLE></P>"});
            e["mnu" + n + "a"] = lines({"", "§", "<TR>", "<TD bgcolor=#" + codes[i] + ">",
                                        "<P>Enter text, image, and so on ", "</TD><TD>"});
        }
        e["mnuAddCH"] = lines({"", "§", "<P>Enter text, image, and so on", "</TD><TD>", ""});
        e["mnuCol1"] = lines({"§", "<P><TABLE BORDER=1>", "<TR>", "<TD bgcolor=Write the code of the cell's background>",
                              "<P>Your your text in the first cell", "</TD></TR>", "<TR>",
                              "<TD bgcolor=Write the code of the cell's background>",
                              "<P>Write your text in the second cell", "</TD></TR>", "xxxxxxxxxxxxxxxxxxxxxxxxxxx",
                              "Copy and Paste the following code to add more cells", "<TR>",
                              "<TD bgcolor=Write the code of the cell's background>", "<P>Your your text in the cell",
                              "</TD></TR>", "xxxxxxxxxxxxxxxxxxxxxxxxx", "</TABLE></P>"});
        const QString cell = "<TD bgcolor=Write the backgroung color of cell or leave it blank>";
        const QString next = "</TD>" + cell;
        const QStringList head = {"§<P><TABLE BORDER=1 bgcolor=Write the color-code for all cells>", "<TR>", cell,
                                  "<P>Write your Text here (1st cell of the FIRST COLUMN)"};
        const QStringList tail = {"</TD></TR>ADD ROWS HERE", "</TABLE></P>"};
        const QStringList three = {next, "<P>Write your Text here (2nd cell of the FIRST COLUMN)", next,
                                   "<P>Write your Text here (3rd cell of the FIRST COLUMN)"};
        e["mnuCol2"] = lines(head + QStringList{next, "<P>Write your Text here (2st cell of the FIRST COLUMN)"} + tail);
        e["mnuCol3"] = lines(head + three + tail);
        e["mnuCol4"] = lines(head + three
                             + QStringList{next, "<P>Write your Text here (4th cell of the FIRST COLUMN)"} + tail);
        e["mnuCol5"] = lines(head + three
                             + QStringList{next, "ADD HERE COLUMNS. Select and Paste one of the two lines <P></TD><TD>",
                                           "<P>Write your Text here (The cell of the LAST COLUMN)"}
                             + tail);
        e["mnuCol7"] = lines({"§", "<TR>", "<TD bgcolor= >", "<P>Write your Text here (1st cell of the added ROW)",
                              "</TD><TD bgcolor= >",
                              "ADD HERE CELLS. Select and Paste the two lines above: <P>...</TD><TD>",
                              "<P>Write your Text here (Last cell of the added ROW)", "</TD></TR>ADD HERE ROWS"});
        const QString li = "<LI> Type your text here";
        e["mnuUnnumberesLists"] = lines({"", "§", "<UL>", li, li, li + " and add more <LI> if necessary", "</UL>"});
        e["mnuNumberedLists"] = lines({"", "§", "<OL>", li, li, li + " and add more <LI> if necessary", "</OL>"});
        e["mnuDefinitionLists"] = lines({"", "§", "<DL>", "<DT> Paragraph Title", "<DD> Your Text Here",
                                         "<DT> Second Paragraph Title", "<DD> Your Text Here", "</DL>"});
        e["mnuNestedLists"] = lines({"", "§", "<UL>", "<LI> Sub-heading", "<UL>", "<LI> Your Text Here",
                                     "<LI> Your Text Here", "<LI> Your Text Here. Add more <LI> if necessary", "</UL>",
                                     "<LI> Second Sub-heading", "<UL>", "<LI> Your Text Here", "<LI> Your Text Here",
                                     "<LI> Your Text Here. Add more <LI> if necessary", "</UL>", "</UL>"});
        e["mnuExtendedQuotations"] = lines(
            {"", "§", "<P>Your text", "<BLOCKQUOTE>",
             "<P> Write your text here to include lengthy quotations in a separate block on the screen", "</P>",
             "<P> Add more text here if you want</P>", "</BLOCKQUOTE>"});
        e["mnuBreaks"] = lines({"", "§", "<BR>"});
        e["mnuHorRules"] = lines({"", "§", "<HR SIZE= Enter the desired size    WIDTH=Enter a number %>"});
        e["mnuWhitespace"] = lines({"", "§", "<P>&nbsp;</P>"});
        return e;
    }

    static QMap<QString, HtmlFragment> catalogue()
    {
        QMap<QString, HtmlFragment> c;
        for (const HtmlMenuRow &row : HtmlMenuRows::rows())
            if (row.fragment.shape != HtmlFragment::None)
                c.insert(row.name, row.fragment);
        for (const HtmlToolbarRow &row : HtmlMenuRows::toolbarFragments())
            c.insert(row.key, row.fragment);
        return c;
    }

private slots:
    void everyFragmentIsListed()
    {
        QCOMPARE(catalogue().keys(), expected().keys());
        QCOMPARE(catalogue().size(), 97 + 6);
    }

    void inserts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("text");
        const auto e = expected();
        for (auto it = e.begin(); it != e.end(); ++it) {
            for (const QString &sel : {QString(), QString("two\r\nlines")}) {
                QString text = it.value();
                text.replace("§", sel);
                QTest::addRow("%s %s", qPrintable(it.key()), sel.isEmpty() ? "empty" : "selected")
                    << it.key() << sel << text;
            }
        }
    }
    void inserts()
    {
        QFETCH(QString, name);
        QFETCH(QString, selection);
        QFETCH(QString, text);
        const auto c = catalogue();
        QVERIFY(c.contains(name));
        QCOMPARE(c[name].insert(selection), text);
    }

    void menuCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("font face") << "mnuFonts25" << "Wingdings 3";
        QTest::newRow("dark purple") << "mnuDarkPurple" << "Dark purple";
        QTest::newRow("dark blue") << "mnu8" << "Dark blue";
        QTest::newRow("Background green") << "mnu7" << "Dark green";
        QTest::newRow("Backgound green") << "mnu7a" << "Dark Green";
        QTest::newRow("browm") << "mnu6a" << "Dark browm";
        QTest::newRow("backgound") << "mnuColBac" << "Backgound";
        QTest::newRow("more") << "mnuCol5" << "Add more Columns";
        QTest::newRow("save") << "save" << "&Save";
    }
    void menuCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QVERIFY(HtmlMenuRows::find(name));
        QCOMPARE(HtmlMenuRows::find(name)->caption, caption);
    }

    void menuOrder()
    {
        QStringList top;
        for (const HtmlMenuRow &row : HtmlMenuRows::rows())
            if (row.level == 0)
                top << row.caption;
        QCOMPARE(top, QStringList({"&File", "&View", "&Tables", "&Insert", "Fo&nts", "&Others", "&Help"}));
        QCOMPARE(HtmlMenuRows::find("save")->shortcut, QString("Ctrl+G"));
        QCOMPARE(HtmlMenuRows::find("mnuprev")->shortcut, QString("F5"));
    }
};

QTEST_APPLESS_MAIN(TestHtmlFragments)
#include "tst_htmlfragments.moc"
