#include "html/Browser.h"
#include "platform/PlatformMap.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

// The browser window over local pages only.
class TestBrowser : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    Browser *b = nullptr;

    QString page(const QString &name, const QString &title, const QString &body = {})
    {
        const QString path = env->path(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(("<html><head><title>" + title + "</title></head><body>" + body + "</body></html>").toUtf8());
        return path;
    }
    bool waitLoaded(QSignalSpy &spy) { return spy.wait(20000) || !spy.isEmpty(); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        b = Browser::create(nullptr);
        b->show();
    }
    void cleanup()
    {
        delete b;
        env.reset();
    }

    void initialState()
    {
        QCOMPARE(Browser::create(nullptr), b);
        QCOMPARE(b->windowTitle(), QString("Quire - HTML Preview / Other Navigation"));
        QCOMPARE(b->Text1->text(), QString("URL Address"));
        QCOMPARE(b->StatusBar1->text(), QString("Status:"));
        QCOMPARE(b->PBar->maximum(), 100);
        for (const char *key : {"Back", "Forward", "Stop", "Refresh", "Home", "Search", "Navigate"}) {
            QVERIFY2(b->button(key), key);
            QCOMPARE(b->button(key)->text(), QString(key));
            QVERIFY(!b->button(key)->icon().isNull());
        }
        QVERIFY(b->Web->url().isEmpty());
    }

    void enterNavigatesAndFollowsThePage()
    {
        const QString second = page("second page.html", "Second");
        const QString first = page("first.html", "First", "<a id=l href='second%20page.html'>next</a>");
        QSignalSpy loaded(b->Web, &QWebEngineView::loadFinished);
        b->Text1->setText(first);
        QTest::keyClick(b->Text1, Qt::Key_Return);
        QVERIFY(waitLoaded(loaded));
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: First"), 20000);
        QCOMPARE(b->Text1->text(), QUrl::fromLocalFile(first).toString());
        QCOMPARE(b->PBar->value(), 100);

        // Back on the first page does nothing.
        b->Toolbar2_ButtonClick("Back");
        QTest::qWait(200);
        QCOMPARE(b->Web->url(), QUrl::fromLocalFile(first));

        // A followed link shows its address in the box.
        loaded.clear();
        b->Web->page()->runJavaScript("document.getElementById('l').click();");
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: Second"), 20000);
        QTRY_COMPARE(b->Text1->text(), QUrl::fromLocalFile(second).toString());

        b->Toolbar2_ButtonClick("Stop");
        QCOMPARE(b->windowTitle(), QString("Second"));
        // Back returns to the page typed before (a scripted click makes no history entry to
        // go back to, so a typed address follows it).
        const QString third = page("third.html", "Third");
        b->Text1->setText(third);
        QTest::keyClick(b->Text1, Qt::Key_Enter);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: Third"), 20000);
        b->Toolbar2_ButtonClick("Back");
        QTRY_COMPARE_WITH_TIMEOUT(b->Text1->text(), QUrl::fromLocalFile(second).toString(), 20000);
        b->Toolbar2_ButtonClick("Forward");
        QTRY_COMPARE_WITH_TIMEOUT(b->Text1->text(), QUrl::fromLocalFile(third).toString(), 20000);
    }

    void navigateButtonAndHome()
    {
        const QString home = page("home.html", "Home page");
        env->settings->set("Browser", "Home", QUrl::fromLocalFile(home).toString());
        b->Toolbar2_ButtonClick("Home");
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: Home page"), 20000);
        const QString other = page("other.html", "Other");
        b->Text1->setText(other);
        b->button("Navigate")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: Other"), 20000);
    }

    void defaultsOfHomeAndSearch()
    {
        QVERIFY(Browser::homeAddress().endsWith("Others/start.html"));
        QVERIFY(Browser::searchAddress().startsWith("https://"));
    }

    void stopWithoutTitleShowsAddress()
    {
        const QString untitled = env->path("untitled.html");
        QFile f(untitled);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>no title</p>");
        f.close();
        QSignalSpy loaded(b->Web, &QWebEngineView::loadFinished);
        b->Navigate(untitled);
        QVERIFY(waitLoaded(loaded));
        b->Toolbar2_ButtonClick("Stop");
        QVERIFY2(b->windowTitle().contains("untitled.html"), qPrintable(b->windowTitle()));
    }

    void linkHoverShowsInStatus()
    {
        emit b->Web->page()->linkHovered("file:///x/y.html");
        QCOMPARE(b->StatusBar1->text(), QString("file:///x/y.html"));
        emit b->Web->page()->linkHovered(QString());
        QCOMPARE(b->StatusBar1->text(), QString());
    }

    void progressRules()
    {
        b->PBar->setValue(10);
        b->ProgressChange(150, 100);
        QCOMPARE(b->PBar->value(), 10);
        b->ProgressChange(0, 100);
        QCOMPARE(b->PBar->value(), 10);
        b->ProgressChange(30, 60);
        QCOMPARE(b->PBar->value(), 50);
        b->ProgressChange(-1, 0);
        QCOMPARE(b->PBar->value(), 100);
    }

    void addressBoxSelectsAllOnFocus()
    {
        b->Text1->setText("some address");
        b->Text1->setCursorPosition(3);
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(b->Text1, &in);
        QTRY_COMPARE(b->Text1->selectedText(), QString("some address"));
    }

    void resizeRules()
    {
        b->showNormal();
        b->resize(900, 700);
        QTRY_COMPARE(b->Web->width(), b->frameGeometry().width() - PlatformMap::twipsToPixelsX(100));
        QCOMPARE(b->Web->height(), b->frameGeometry().height() - PlatformMap::twipsToPixelsY(1750));
        const QSize before = b->Web->size();
        b->showMinimized();
        QTest::qWait(50);
        QCOMPARE(b->Web->size(), before);
        // A click on the status strip fits the last label to the strip again.
        b->Label1->resize(5, b->Label1->height());
        QTest::mouseClick(b->Picture1, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(b->Label1->width(), b->Picture1->width() - PlatformMap::twipsToPixelsX(15));
    }
};

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
