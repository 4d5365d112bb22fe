#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

// Zooming shows the text larger or smaller and changes nothing in the document.
class TestZoom : public QObject, public FrameFixture {
    Q_OBJECT

    static qreal firstLineHeight(RichTextBox *t)
    {
        return t->document()->documentLayout()->blockBoundingRect(t->document()->begin()).height();
    }
    static void wheel(RichTextBox *t, int delta, Qt::KeyboardModifiers mods)
    {
        const QPointF at = t->viewport()->rect().center();
        QWheelEvent e(at, t->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(t->viewport(), &e);
    }

private slots:
    void init() { setUpEnv(); start(); }
    void cleanup() { tearDown(); }

    void keysMenuAndWheelZoomTheViewOnly()
    {
        Notepad *doc = frame->activeDocument();
        RichTextBox *t = doc->Text1;
        t->setText("Some text\r\nand more");
        t->selectAll();
        t->setSelFontSize(14);
        t->setSelStart(0);
        doc->setChangedMarker(Notepad::NotChanged);
        const qsizetype entries = doc->history().UndoStack().size();
        const qreal normal = firstLineHeight(t);
        QCOMPARE(frame->zoomText(), QString("100 %"));

        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(t, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(t->zoom(), 1.1);
        QTest::keyClick(t, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(t->zoom(), 1.25);
        QCOMPARE(frame->zoomText(), QString("125 %"));
        QVERIFY(firstLineHeight(t) > normal * 1.15);
        wheel(t, 120, Qt::ControlModifier);
        QCOMPARE(t->zoom(), 1.5);
        wheel(t, -120, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(frame->zoomText(), QString("110 %"));
        // A plain wheel scrolls and leaves the zoom.
        wheel(t, -120, Qt::NoModifier);
        QCOMPARE(t->zoom(), 1.1);

        // The document kept its sizes, its history and its unchanged state.
        QCOMPARE(t->SelFontSize(), std::optional<double>(14));
        QCOMPARE(t->document()->defaultFont().pointSizeF(), 12.0);
        QCOMPARE(doc->history().UndoStack().size(), entries);
        QCOMPARE(doc->changedMarker(), Notepad::NotChanged);

        doc->trigger("mnuzoomreset");
        QCOMPARE(t->zoom(), 1.0);
        QCOMPARE(firstLineHeight(t), normal);
        QCOMPARE(frame->zoomText(), QString("100 %"));
    }

    void eachWindowKeepsItsOwnZoom()
    {
        Notepad *first = frame->activeDocument();
        first->trigger("mnuzoomin");
        Notepad *second = frame->NewDocument({});
        QCOMPARE(second->Text1->zoom(), 1.0);
        QCOMPARE(frame->zoomText(), QString("100 %"));
        frame->activate(first);
        QCOMPARE(frame->zoomText(), QString("110 %"));
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
