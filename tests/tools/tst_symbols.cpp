#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"
#include "tools/FontDropList.h"
#include "tools/Symbols.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

// The symbol map as the document window's "&Symbols ..." opens it, modal.
class TestSymbols : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;

    void withSymbols(const std::function<void(Symbols *)> &drive)
    {
        bool ran = false;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *s = qobject_cast<Symbols *>(d);
            if (!s)
                return 0;
            ran = true;
            s->show();
            drive(s);
            return 0;
        });
        doc->trigger("mnusymbol");
        QVERIFY(ran);
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
        doc = frame->activeDocument();
    }
    void cleanup() { tearDown(); }

    void opensWithTheDocumentFont()
    {
        const QString font = doc->Text1->document()->defaultFont().family();
        withSymbols([&](Symbols *s) {
            QCOMPARE(s->windowTitle(), "Insert symbol from " + font);
            QCOMPARE(s->lblMessage->text(), QString("Symbols contained in: "));
            QCOMPARE(s->cboFonts->count(), 1);
            QCOMPARE(s->cboFonts->currentText(), font);
            QCOMPARE(s->VScroll1->minimum(), 0);
            QCOMPARE(s->VScroll1->maximum(), 3);
            QVERIFY(!s->lblBigDisplay->isVisible());
        });
    }

    void cellsPerScrollPosition_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("cells");
        QTest::newRow("0") << 0 << 33 << 223;
        QTest::newRow("1") << 1 << 52 << 204;
        QTest::newRow("3") << 3 << 90 << 166;
    }
    void cellsPerScrollPosition()
    {
        QFETCH(int, scroll);
        QFETCH(int, first);
        QFETCH(int, cells);
        withSymbols([&](Symbols *s) {
            s->VScroll1->setValue(scroll);
            const QList<int> codes = s->cellCodes();
            QCOMPARE(codes.size(), cells);
            QCOMPARE(codes.first(), first);
            QCOMPARE(codes.last(), 255);
            QCOMPARE(s->lblsymbols.size(), cells + 1);
            // 19 to a row: the 20th cell starts the second row at the left.
            const QRect a = s->lblsymbols[1]->geometry(), b = s->lblsymbols[19]->geometry(),
                        c = s->lblsymbols[20]->geometry();
            QCOMPARE(b.top(), a.top());
            QVERIFY(c.top() > a.top());
            QCOMPARE(c.left(), a.left());
            QCOMPARE(s->lblsymbols[1]->text(), QString(QChar(first)));
        });
    }

    void undefinedCodesShowNothing()
    {
        withSymbols([&](Symbols *s) {
            QCOMPARE(s->lblsymbols[129 - 32]->text(), QString());
            QCOMPARE(s->lblsymbols[128 - 32]->text(), QString(QChar(0x20AC)));
        });
    }

    void hoverAndDoubleClickAppend()
    {
        withSymbols([&](Symbols *s) {
            const int cell = 65 - 32;
            QTest::mouseMove(s->lblsymbols[cell]);
            QCOMPARE(s->lblStatus->text(), QString("Special Char 65"));
            QVERIFY(s->lblBigDisplay->isVisible());
            QCOMPARE(s->lblBigDisplay->text(), QString("A"));
            for (int i = 0; i < 3; ++i)
                QTest::mouseDClick(s->lblBigDisplay, Qt::LeftButton);
            QCOMPARE(s->txtInsert->text(), QString("AAA"));
            QTest::mouseMove(s->txtInsert);
            QVERIFY(!s->lblBigDisplay->isVisible());
        });
    }

    void fontChoiceKeepsScrollPosition()
    {
        const QString other = doc->Text1->document()->defaultFont().family() == "DejaVu Sans" ? "DejaVu Serif"
                                                                                              : "DejaVu Sans";
        withSymbols([&](Symbols *s) {
            s->VScroll1->setValue(2);
            s->cboFonts->listFonts();
            QVERIFY(s->cboFonts->count() > 1);
            s->chooseFont(other);
            QCOMPARE(s->windowTitle(), "Insert symbol from " + other);
            QCOMPARE(s->lblsymbols[1]->font().family(), other);
            QCOMPARE(s->lblBigDisplay->font().family(), other);
            QCOMPARE(s->txtInsert->font().family(), other);
            QCOMPARE(s->VScroll1->value(), 2);
            QCOMPARE(s->cellCodes().first(), 33 + 2 * 19);
        });
    }

    void insertEmptyStringRemovesSelectionAndSetsFont()
    {
        doc->Text1->setText("hello world");
        doc->Text1->setSelStart(6);
        doc->Text1->setSelLength(5);
        withSymbols([&](Symbols *s) {
            s->chooseFont("DejaVu Serif");
            s->cmdInsert->click();
            QVERIFY(s->isVisible());
        });
        QCOMPARE(doc->Text1->Text(), QString("hello "));
        QCOMPARE(doc->Text1->SelFontName(), std::optional<QString>("DejaVu Serif"));
    }

    void insertPutsTheStringInTheChosenFont()
    {
        doc->Text1->setText("ab");
        doc->Text1->setSelStart(1);
        withSymbols([&](Symbols *s) {
            s->chooseFont("DejaVu Serif");
            s->txtInsert->setText(QString(QChar(0x00A9)) + "x");
            s->cmdInsert->click();
        });
        QCOMPARE(doc->Text1->Text(), QString("a") + QChar(0x00A9) + "xb");
        doc->Text1->setSelStart(1);
        doc->Text1->setSelLength(2);
        QCOMPARE(doc->Text1->SelFontName(), std::optional<QString>("DejaVu Serif"));
    }

    void escapeCopiesAndStaysOpen()
    {
        QApplication::clipboard()->setText("before");
        withSymbols([&](Symbols *s) {
            s->txtInsert->setText("xyz");
            QTest::keyClick(s->txtInsert, Qt::Key_Escape);
            QVERIFY(s->isVisible());
            QCOMPARE(QApplication::clipboard()->text(), QString("xyz"));
        });
    }
};

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
