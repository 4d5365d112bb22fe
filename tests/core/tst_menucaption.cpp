#include "core/MenuCaption.h"

#include <QTest>

using Mark = MenuCaption::Mark;
Q_DECLARE_METATYPE(MenuCaption::Mark)

class TestMenuCaption : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("help");
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<bool>("separator");
        QTest::newRow("plain") << "&Open ..." << "&Open ..." << "" << Mark::None << false;
        QTest::newRow("check") << "#&Toolbar" << "&Toolbar" << "" << Mark::Check << false;
        QTest::newRow("radio") << "*&Left" << "&Left" << "" << Mark::Radio << false;
        QTest::newRow("separator") << "-" << "" << "" << Mark::None << true;
        QTest::newRow("separator with text") << "-Fonts" << "Fonts" << "" << Mark::None << true;
        QTest::newRow("window list") << "&1 Untitled:1" << "&1 Untitled:1" << "" << Mark::Radio << false;
        QTest::newRow("digit without space") << "&1Untitled" << "&1Untitled" << "" << Mark::None << false;
        QTest::newRow("zero is no entry") << "&0 x" << "&0 x" << "" << Mark::None << false;
        QTest::newRow("help") << "|Opens a file|&Open" << "&Open" << "Opens a file" << Mark::None << false;
        QTest::newRow("check with help") << "#|Shows it|&Toolbar" << "&Toolbar" << "Shows it" << Mark::Check << false;
        QTest::newRow("one bar is text") << "a|b" << "a|b" << "" << Mark::None << false;
        QTest::newRow("shortcut kept") << "&New\tCtrl+N" << "&New\tCtrl+N" << "" << Mark::None << false;
        QTest::newRow("empty") << "" << "" << "" << Mark::None << false;
    }
    void parse()
    {
        QFETCH(QString, caption);
        const MenuCaption c = MenuCaption::parse(caption);
        QTEST(c.text, "text");
        QTEST(c.help, "help");
        QTEST(c.mark, "mark");
        QTEST(c.separator, "separator");
        // Restoring the caption gives the same reading back.
        const MenuCaption again = MenuCaption::parse(c.compose());
        QCOMPARE(again.text, c.text);
        QCOMPARE(again.help, c.help);
        QCOMPARE(again.mark, c.mark);
        QCOMPARE(again.separator, c.separator);
    }

    void iconIndex_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        const QStringList tags = {"&Open ...", "", "&New", "&Save ...", "&Print Preview", "P&rint ...", "&About"};
        QTest::newRow("caption longer than tag") << tags << "&New ...\tCtrl+N" << 2;
        QTest::newRow("case blind") << tags << "&OPEN ...\tCtrl+O" << 0;
        QTest::newRow("tag longer than caption") << tags << "&Sav" << 3;
        QTest::newRow("save as is not save") << tags << "&Save As ..." << -1;
        QTest::newRow("access key matters") << tags << "&Print ..." << -1;
        QTest::newRow("first match wins") << QStringList{"&A", "&About"} << "&About" << 0;
        QTest::newRow("empty tags skipped") << QStringList{"", "x"} << "xyz" << 1;
        QTest::newRow("no list") << QStringList{} << "&New" << -1;
        QTest::newRow("no match") << tags << "&Bold" << -1;
    }
    void iconIndex()
    {
        QFETCH(QStringList, tags);
        QFETCH(QString, text);
        QTEST(MenuCaption::iconIndex(tags, text), "index");
    }

    void accessKey_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("execute");
        const QStringList texts = {"&New", "&Open", "&Save", "&Send", "&Print", "&Paste", "&Exit"};
        QTest::newRow("one match runs") << texts << "o" << -1 << 1 << true;
        QTest::newRow("case blind") << texts << "N" << 3 << 0 << true;
        QTest::newRow("two select first") << texts << "s" << -1 << 2 << false;
        QTest::newRow("two keep highlighted") << texts << "p" << 5 << 5 << false;
        QTest::newRow("highlight elsewhere") << texts << "p" << 0 << 4 << false;
        QTest::newRow("none") << texts << "z" << 1 << -1 << false;
        QTest::newRow("after first ampersand only") << QStringList{"a&b&c"} << "c" << -1 << -1 << false;
    }
    void accessKey()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, key);
        QFETCH(int, current);
        const MenuCaption::KeyChoice choice = MenuCaption::accessKey(texts, key[0], current);
        QTEST(choice.index, "index");
        QTEST(choice.execute, "execute");
    }
};

QTEST_APPLESS_MAIN(TestMenuCaption)
#include "tst_menucaption.moc"
