#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/DocumentReader.h"
#include "platform/Services.h"
#include "support/FakeSpeechService.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QTest>

// Reading a document aloud with a speech service that only records.
class TestDocumentReader : public QObject, public FrameFixture {
    Q_OBJECT
    FakeSpeechService speech;
    Notepad *doc = nullptr;

    // Plays every sentence to its end.
    void finishAll()
    {
        for (int guard = 0; speech.speaking && guard < 100; ++guard)
            speech.finishOne();
    }

private slots:
    void init()
    {
        speech.said.clear();
        speech.voice = true;
        speech.stops = 0;
        speech.speaking = false;
        setUpEnv();
        Services::setSpeech(&speech);
        doc = start().activeDocument();
        doc->Text1->setText("One is here. Two is there!\r\nThree? Four.");
        doc->setChangedMarker(Notepad::NotChanged);
    }
    void cleanup()
    {
        tearDown();
        Services::setSpeech(nullptr);
    }

    void readsSelectionOrFromTheCaret_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("caret to end") << 13 << 0 << QStringList{"Two is there!", "Three?", "Four."};
        QTest::newRow("selection") << 4 << 18 << QStringList{"is here.", "Two is th"};
        QTest::newRow("caret at end") << 40 << 0 << QStringList{};
    }
    void readsSelectionOrFromTheCaret()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QStringList, said);
        doc->Text1->setSelStart(start);
        doc->Text1->setSelLength(length);
        doc->trigger("mnureaddoc");
        finishAll();
        QCOMPARE(speech.said, said);
        QCOMPARE(doc->action("mnureaddoc")->text(), DocumentReader::ReadCaption);
        QVERIFY(doc->Text1->extraSelections().isEmpty());
    }

    void highlightsTheSentenceWithoutTouchingTheDocument()
    {
        const qsizetype undo = doc->history().UndoStack().size();
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        speech.finishOne();
        QCOMPARE(speech.said.last(), QString("Two is there!"));
        QCOMPARE(doc->action("mnureaddoc")->text(), DocumentReader::StopCaption);
        const QList<QTextEdit::ExtraSelection> marks = doc->Text1->extraSelections();
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0].cursor.selectedText(), QString("Two is there!"));
        QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
        QCOMPARE(doc->history().UndoStack().size(), undo);
        QCOMPARE(doc->Text1->SelStart(), 0);
    }

    void theMarkFollowsTheSentenceBeingSaid()
    {
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        QStringList marks;
        for (int guard = 0; speech.speaking && guard < 10; ++guard) {
            QVERIFY(DocumentReader::current());
            marks << DocumentReader::current()->sentence().selectedText();
            QCOMPARE(marks.last(), speech.said.last());
            speech.finishOne();
        }
        QCOMPARE(marks, (QStringList{"One is here.", "Two is there!", "Three?", "Four."}));
        QVERIFY(!DocumentReader::current());
    }

    void theItemStopsAReading()
    {
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        QCOMPARE(speech.said.size(), 1);
        doc->trigger("mnureaddoc");
        QCOMPARE(speech.stops, 1);
        QCOMPARE(doc->action("mnureaddoc")->text(), DocumentReader::ReadCaption);
        QVERIFY(doc->Text1->extraSelections().isEmpty());
        speech.finishOne();  // the engine's late notice says nothing more
        QCOMPARE(speech.said.size(), 1);
        QVERIFY(!DocumentReader::current());
    }

    void typingStopsAReading()
    {
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        doc->Text1->setSelText("x");
        QVERIFY(!DocumentReader::current());
        QCOMPARE(doc->action("mnureaddoc")->text(), DocumentReader::ReadCaption);
    }

    void aFailingEngineStopsAndSaysWhy()
    {
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        speech.failOne("no sound output");
        speech.failOne("no sound output");  // an engine may say so again
        QCOMPARE(env->prompts.messages(), QStringList{DocumentReader::Failed + "\r\nno sound output"});
        QCOMPARE(speech.said.size(), 1);
        QVERIFY(!DocumentReader::current());
        QVERIFY(doc->Text1->extraSelections().isEmpty());
    }

    void noVoiceSaysSo()
    {
        speech.voice = false;
        doc->trigger("mnureaddoc");
        QCOMPARE(env->prompts.messages(), QStringList{DocumentReader::NoVoice});
        QVERIFY(speech.said.isEmpty());
    }
};

QTEST_MAIN(TestDocumentReader)
#include "tst_documentreader.moc"
