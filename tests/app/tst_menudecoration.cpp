#include "app/MDIForm1.h"
#include "commands/MenuTable.h"
#include "document/Notepad.h"
#include "html/HTMLEditor.h"
#include "platform/CoolMenu.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace {

QIcon solidIcon(const QColor &c)
{
    QPixmap pm(16, 16);
    pm.fill(c);
    return QIcon(pm);
}

const QRgb Red = qRgb(255, 0, 0);

} // namespace

// A small window with one decorated menu: an item with an image, a check item, a plain item,
// a separator, a disabled item and a submenu.
class TestMenuDecoration : public QObject, public FrameFixture {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    BuiltMenus menus;
    QMenu *menu = nullptr;

    QAction *item(const char *name) const { return menus.actions.value(name); }
    QRgb menuColour() const { return menu->palette().color(QPalette::Button).rgb(); }
    QRgb selectColour() const { return CoolMenu::of(window.get())->style()->selectColor().rgb(); }

    QImage render()
    {
        menu->update();
        return menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixel at x, y of an item's row.
    static QRgb at(const QImage &img, const QRect &row, int x, int y) { return img.pixel(row.x() + x, row.y() + y); }
    // Where pixels of a colour other than `bg` lie within `area` of the image.
    static QRect inkBox(const QImage &img, const QRect &area, QRgb bg)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (img.pixel(x, y) != bg)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private slots:
    void init()
    {
        setUpEnv();
        window = std::make_unique<QMainWindow>();
        static const QList<MenuRow> rows = {
            {0, "mnufile", "&File", "", 0},
            {1, "mnunew", "&New", "Ctrl+N", 0},
            {1, "mnutoolbar", "#&Toolbar", "", MenuFlags::Checked},
            {1, "mnuplain", "&Plain", "", 0},
            {1, "line1", "-", "", 0},
            {1, "mnugone", "&Gone", "", MenuFlags::Disabled},
            {1, "mnumore", "&More", "", 0},
            {2, "mnuinner", "&Inner", "", 0},
        };
        menus = MenuTable::build(rows, window.get());
        menu = menus.topLevel.first();
        window->menuBar()->addMenu(menu);
        CoolMenu::Install(window.get(), {{"&New", solidIcon(QColor(Red))}, {"", solidIcon(Qt::blue)}});
        window->resize(400, 300);
        window->show();
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
    }
    void cleanup()
    {
        window.reset();
        tearDown();
    }

    void decoratedWithTheStyle()
    {
        CoolMenuStyle *style = CoolMenu::of(window.get())->style();
        QCOMPARE(menu->style(), style);
        QCOMPARE(window->menuBar()->style(), style);
        QCOMPARE(menu->font().family(), QString("Tahoma"));
        QCOMPARE(menu->font().pointSize(), 8);
        CoolMenu::MenuFontSize(window.get(), 10);
        QCOMPARE(menu->font().pointSize(), 10);
        CoolMenu::Uninstall(window.get());
        QVERIFY(menu->style() != style);
    }

    void iconAtOneAndTextFrom21()
    {
        const QImage img = render();
        const QRect row = menu->actionGeometry(item("mnunew"));
        const int mid = row.height() / 2;
        QCOMPARE(at(img, row, 0, mid), menuColour());
        QCOMPARE(at(img, row, 1, mid), Red);
        QCOMPARE(at(img, row, 16, mid), Red);
        QVERIFY(at(img, row, 17, mid) != Red);
        // The plain item has nothing left of its text, which starts at 21.
        const QRect plain = menu->actionGeometry(item("mnuplain"));
        const QRect ink = inkBox(img, plain.adjusted(0, 0, -plain.width() / 2, 0), menuColour());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() - plain.left() >= 21 && ink.left() - plain.left() <= 23,
                 qPrintable(QString::number(ink.left() - plain.left())));
    }

    void checkBoxFollowsTheAction()
    {
        QAction *toolbar = item("mnutoolbar");
        QCOMPARE(toolbar->text(), QString("&Toolbar"));
        const QRect row = menu->actionGeometry(toolbar);
        QImage img = render();
        const QRect box = inkBox(img, QRect(row.x(), row.y(), 19, row.height()), menuColour());
        QCOMPARE(box.topLeft() - row.topLeft(), QPoint(3, 3));
        QVERIFY(box.width() <= 13 && box.height() <= 13);
        QVERIFY(box.width() >= 11 && box.height() >= 11);
        const QImage checked = img.copy(box);
        toolbar->setChecked(false);
        const QImage unchecked = render().copy(box);
        QVERIFY(checked != unchecked);
        toolbar->setChecked(true);
        QCOMPARE(render().copy(box), checked);
        QCOMPARE(toolbar->text(), QString("&Toolbar"));
    }

    void highlightFrom19WithIconOrMark_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("columnSelected");
        // A mark's column, one pixel wider than the icon's, takes the highlight colour too.
        QTest::newRow("icon") << "mnunew" << 19 << false;
        QTest::newRow("check mark") << "mnutoolbar" << 19 << true;
        QTest::newRow("neither") << "mnuplain" << 0 << true;
    }
    void highlightFrom19WithIconOrMark()
    {
        QFETCH(QString, name);
        QFETCH(int, from);
        QAction *a = item(name.toUtf8());
        menu->setActiveAction(a);
        const QImage img = render();
        const QRect row = menu->actionGeometry(a);
        QFETCH(bool, columnSelected);
        const QRgb sel = selectColour();
        const int y = 1;
        QCOMPARE(at(img, row, from, y), sel);
        QCOMPARE(at(img, row, row.width() - 1, y), sel);
        QCOMPARE(at(img, row, 18, y) == sel, columnSelected);
        QCOMPARE(at(img, row, 0, y) == sel, columnSelected);
    }

    void disabledItemIsNotHighlighted()
    {
        QAction *gone = item("mnugone");
        menu->setActiveAction(gone);
        const QImage img = render();
        const QRect row = menu->actionGeometry(gone);
        for (int x = 0; x < row.width(); ++x)
            QVERIFY(at(img, row, x, row.height() / 2) != selectColour());
    }

    void separatorLineAtTheMiddle()
    {
        const QRect row = menu->actionGeometry(item("line1"));
        const QImage img = render();
        const int y = row.height() / 2 - 1;
        const QRgb dark = menu->palette().color(QPalette::Dark).rgb();
        const QRgb light = menu->palette().color(QPalette::Light).rgb();
        QCOMPARE(at(img, row, 15, y), dark);
        QCOMPARE(at(img, row, row.width() - 16, y), dark);
        QCOMPARE(at(img, row, 15, y + 1), light);
        QCOMPARE(at(img, row, 14, y), menuColour());
        QCOMPARE(at(img, row, row.width() - 15, y), menuColour());
        QCOMPARE(at(img, row, 15, y - 1), menuColour());
    }

    void openingAndClosingLeavesNothingBehind()
    {
        const int objects = window->findChildren<QObject *>().size();
        const int decorated = CoolMenu::of(window.get())->decoratedCount();
        for (int i = 0; i < 50; ++i) {
            menu->hide();
            menu->popup(QPoint(0, 0));
            menu->menuAction()->menu()->actions().last()->menu()->popup(QPoint(50, 50));
            menu->actions().last()->menu()->hide();
        }
        menu->hide();
        QApplication::processEvents();
        QCOMPARE(window->findChildren<QObject *>().size(), objects);
        QCOMPARE(CoolMenu::of(window.get())->decoratedCount(), decorated);
        QCOMPARE(item("mnutoolbar")->text(), QString("&Toolbar"));
        QVERIFY(item("mnutoolbar")->isChecked());
        QVERIFY(!item("mnugone")->isEnabled());
    }

    // The frame and the HTML editor each carry their own decoration; document menus that come
    // later are decorated as the frame's.
    void frameAndHtmlEditor()
    {
        window.reset();
        MDIForm1 &f = start();
        CoolMenu *frameMenus = CoolMenu::of(&f);
        QVERIFY(frameMenus);
        QCOMPARE(f.menuBar()->style(), frameMenus->style());
        Notepad *doc = f.NewDocument({});
        QMenu *view = doc->menus().menus.value("mnuview");
        view->popup(QPoint(0, 0));
        QCOMPARE(view->style(), frameMenus->style());
        view->hide();
        HTMLEditor *html = HTMLEditor::showEditor(&f);
        CoolMenu *htmlMenus = CoolMenu::of(html);
        QVERIFY(htmlMenus && htmlMenus != frameMenus);
        QCOMPARE(html->menuBar()->style(), htmlMenus->style());
        QMenu *file = html->menuBar()->actions().first()->menu();
        file->popup(QPoint(0, 0));
        QCOMPARE(file->style(), htmlMenus->style());
        QVERIFY(!htmlMenus->style()->iconFor("&Preview\tF5").isNull());
        file->hide();
        html->close();
        flush();
        QVERIFY(!CoolMenu::of(html));
        f.close();
        QVERIFY(!CoolMenu::of(&f));
    }
};

QTEST_MAIN(TestMenuDecoration)
#include "tst_menudecoration.moc"
