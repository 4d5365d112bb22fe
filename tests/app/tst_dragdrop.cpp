#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QUrl>

class TestDragDrop : public QObject, public FrameFixture {
    Q_OBJECT

    QWidget *target(const QString &where) const
    {
        if (where == "tabs")
            return frame->TabStrip1();
        if (where == "empty area")
            return frame->mdiArea()->viewport();
        return frame->activeDocument()->Text1->viewport();
    }
    // Enter and drop as the window system delivers them: the drop goes to the widget that took
    // the enter, here found by walking up as Qt does.
    static bool dragAndDrop(QWidget *w, QMimeData *data, Qt::DropAction action)
    {
        const QPoint at = w->rect().center();
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        if (!enter.isAccepted())
            return false;
        QWidget *taker = w;
        while (taker && !taker->acceptDrops())
            taker = taker->parentWidget();
        QDropEvent drop(QPointF(at), action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(taker, &drop);
        // The control refuses files, so the window hands them further up.
        if (!drop.isAccepted())
            QApplication::sendEvent(w->window(), &drop);
        return true;
    }

private slots:
    void init() { setUpEnv(); start(); }
    void cleanup() { tearDown(); }

    void droppedFilesOpen_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("tabs") << "tabs";
        QTest::newRow("empty area") << "empty area";
        QTest::newRow("document") << "document";
    }
    void droppedFilesOpen()
    {
        QFETCH(QString, where);
        QStringList paths;
        for (const char *name : {"a.txt", "b.rtf"}) {
            QFile f(env->path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name[2] == 'r' ? "{\\rtf1 b}" : "a");
            paths << f.fileName();
        }
        RichTextBox *first = frame->activeDocument()->Text1;
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(paths[0]), QUrl::fromLocalFile(paths[1])});
        data->setText(paths.join('\n'));
        QVERIFY(dragAndDrop(target(where), data, Qt::CopyAction));
        QStringList captions;
        for (Notepad *d : frame->documents())
            captions << d->caption();
        QCOMPARE(captions, QStringList({"Untitled:1", paths[0], paths[1]}));
        QCOMPARE(first->Text(), QString());
        QCOMPARE(frame->activeDocument()->Text1->Text(), QString("b"));
        delete data;
    }

    void droppedTextStillGoesIntoTheText()
    {
        RichTextBox *t = frame->activeDocument()->Text1;
        auto *data = new QMimeData;
        data->setText("dropped");
        QVERIFY(dragAndDrop(t->viewport(), data, Qt::CopyAction));
        QCOMPARE(t->Text(), QString("dropped"));
        QCOMPARE(frame->documents().size(), 1);
        delete data;
    }
};

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
