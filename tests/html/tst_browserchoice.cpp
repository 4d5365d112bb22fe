#include "app/MDIForm1.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "html/Browser.h"
#include "html/HTMLEditor.h"
#include "platform/BrowserChoice.h"
#include "support/FrameFixture.h"

#include <QTest>

// Link clicks and the HTML preview go where the Options' browser choice says.
class TestBrowserChoice : public QObject, public FrameFixture {
    Q_OBJECT
private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        BrowserChoice::setWindow({});
        tearDown();
    }

    void linksAndPreviewFollowTheBrowserChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("linkInWindow");
        QTest::addColumn<bool>("previewOnDesktop");
        QTest::newRow("not chosen") << QString() << false << false;
        QTest::newRow("default") << "Default" << false << true;
        QTest::newRow("internal") << "Internal" << true << false;
    }
    void linksAndPreviewFollowTheBrowserChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, linkInWindow);
        QFETCH(bool, previewOnDesktop);
        if (!stored.isEmpty())
            env->settings->set("Options", "Browser", stored);
        HTMLEditor::setPreviewFolder(env->dir.path());
        start();
        QStringList inWindow;
        BrowserChoice::setWindow([&](QWidget *, const QString &a) { inWindow << a; });

        RichTextBox *t = frame->activeDocument()->Text1;
        t->setText("see http://example.org/ here");
        QTextCursor c(t->document());
        c.setPosition(TextPositions::toDocument(t->document(), 6));
        const QPoint p = t->cursorRect(c).center();
        QTest::mouseMove(t->viewport(), p + QPoint(0, 200));
        QTest::mouseMove(t->viewport(), p);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        const QStringList link = {"http://example.org/"};
        QCOMPARE(inWindow, linkInWindow ? link : QStringList());
        QCOMPARE(env->opener.opened, linkInWindow ? QStringList() : link);

        frame->activeDocument()->trigger("mnuhtmleditor");
        HTMLEditor *ed = HTMLEditor::instance();
        QVERIFY(ed);
        ed->trigger("mnuprev");
        QCOMPARE(env->opener.openedFiles,
                 previewOnDesktop ? QStringList{HTMLEditor::previewFile()} : QStringList());
        QCOMPARE(Browser::instance() != nullptr, !previewOnDesktop);
        delete Browser::instance();
        HTMLEditor::setPreviewFolder({});
    }
};

QTEST_MAIN(TestBrowserChoice)
#include "tst_browserchoice.moc"
