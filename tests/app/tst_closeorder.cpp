#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/Services.h"
#include "support/FrameFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

// Which document is active after a close, and which one a close question is asked over.
class TestCloseOrder : public QObject, public FrameFixture {
    Q_OBJECT

    // The scripted prompts, noting the active document whenever a message box is asked.
    struct WatchingPrompts : FakePromptService {
        MDIForm1 *frame = nullptr;
        QList<int> activeAtAsk;
        Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override
        {
            Notepad *doc = frame ? frame->activeDocument() : nullptr;
            activeAtAsk << (doc ? doc->number() : 0);
            return FakePromptService::message(text, title, buttons, icon);
        }
    };
    WatchingPrompts watching;

    Notepad *doc(int number) const { return frame->documentTable().at(number); }
    int activeNumber() const
    {
        Notepad *d = frame->activeDocument();
        return d ? d->number() : 0;
    }
    // Activates the documents in this order, as the user would by their tabs.
    void use(const QList<int> &numbers)
    {
        for (int n : numbers) {
            frame->activate(doc(n));
            QCOMPARE(activeNumber(), n);
        }
    }
    // Numbers of the documents asked about, read from the questions' texts.
    QList<int> askedAbout() const
    {
        QList<int> out;
        for (const QString &m : watching.messages()) {
            const int at = int(m.indexOf("[Untitled:"));
            out << (at < 0 ? 0 : m.mid(at + 10, m.indexOf(']', at) - at - 10).toInt());
        }
        return out;
    }

private slots:
    void init()
    {
        setUpEnv();
        watching = WatchingPrompts();
        Services::setPrompts(&watching);
    }
    void cleanup()
    {
        tearDown();
        Services::setPrompts(nullptr);
    }

    // Closing the active document goes back to the one used before it, as Ctrl+F4 twice must.
    void closeActivatesThePreviouslyUsedDocument_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<QList<int>>("activeAfterEachClose");
        QTest::newRow("1 3 2") << QList<int>{1, 3, 2} << QList<int>{3, 1};
        QTest::newRow("3 1 2") << QList<int>{3, 1, 2} << QList<int>{1, 3};
        QTest::newRow("2 1 3") << QList<int>{2, 1, 3} << QList<int>{1, 2};
        QTest::newRow("4 used last but 3") << QList<int>{4, 1, 3, 2} << QList<int>{3, 1, 4};
    }
    void closeActivatesThePreviouslyUsedDocument()
    {
        QFETCH(QList<int>, used);
        QFETCH(QList<int>, activeAfterEachClose);
        start(int(used.size()));
        watching.frame = frame.get();
        use(used);
        for (int expected : activeAfterEachClose) {
            frame->activeDocument()->trigger("mnuclose");
            flush();
            QCOMPARE(activeNumber(), expected);
        }
    }

    // Each close question is asked while its document is the active one, whichever way the
    // documents are closed.
    void closeQuestionIsAskedOverItsDocument_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close all") << "mnucloseall";
        QTest::newRow("exit") << "mnuexit";
        QTest::newRow("frame close") << "frame";
    }
    void closeQuestionIsAskedOverItsDocument()
    {
        QFETCH(QString, how);
        start(3);
        watching.frame = frame.get();
        use({1, 3, 2});
        for (int n : {1, 2, 3})
            doc(n)->Text1->setSelText("text of " + QString::number(n));
        watching.messageAnswers = {PromptService::No, PromptService::No, PromptService::No};
        if (how == "frame")
            frame->close();
        else
            frame->activeDocument()->trigger(how);
        flush();
        QCOMPARE(askedAbout().size(), 3);
        QCOMPARE(watching.activeAtAsk, askedAbout());
    }

    // A document closed from its own window while another is active is asked about in front.
    void closingAnInactiveDocumentBringsItForward()
    {
        start(3);
        watching.frame = frame.get();
        doc(1)->Text1->setSelText("changed");
        use({1, 2, 3});
        watching.messageAnswers = {PromptService::Cancel};
        doc(1)->subWindow()->close();
        flush();
        QCOMPARE(askedAbout(), QList<int>{1});
        QCOMPARE(watching.activeAtAsk, QList<int>{1});
    }
};

QTEST_MAIN(TestCloseOrder)
#include "tst_closeorder.moc"
