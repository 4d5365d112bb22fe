// Page and section breaks kept from a file are marked in the editor by a dotted line across the
// text at the paragraph that starts the page or section, under both layouts, and nowhere else.
#include "core/PageBreakMarks.h"
#include "core/PageBreaks.h"
#include "core/TextFormats.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

Q_DECLARE_METATYPE(RichTextBox::LayoutChoice)

namespace {

// Thirty short paragraphs; a \page before "Line 12", a landscape section from "Line 20" and a
// section that goes on on the same page from "Line 26".
QByteArray withBreaks()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 1; i <= 30; ++i) {
        if (i == 12)
            rtf += "\\page ";
        if (i == 20)
            rtf += "\\sect\\sectd\\lndscpsxn ";
        if (i == 26)
            rtf += "\\sect\\sectd\\sbknone ";
        rtf += "\\pard Line " + QByteArray::number(i) + "\\par ";
    }
    return rtf + "}";
}

// Rows of the viewport's right part (where the short lines leave no text) that hold a line:
// at least a fifth of their pixels differ from the background.
QList<int> markedRows(const QImage &img, int left, QColor background)
{
    QList<int> rows;
    const int right = img.width() - 4;
    for (int y = 0; y < img.height(); ++y) {
        int ink = 0;
        for (int x = left; x < right; ++x)
            ink += img.pixelColor(x, y) != background;
        if (ink * 5 >= right - left)
            rows << y;
    }
    return rows;
}

} // namespace

class TestPageBreakMarks : public QObject {
    Q_OBJECT
private slots:
    void markedWhereAPageStarts_data()
    {
        QTest::addColumn<RichTextBox::LayoutChoice>("choice");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("Qt's layout") << RichTextBox::LayoutChoice::QtLayout << false;
        QTest::newRow("Qt's layout, scrolled") << RichTextBox::LayoutChoice::QtLayout << true;
        QTest::newRow("lazy layout") << RichTextBox::LayoutChoice::Lazy << false;
        QTest::newRow("lazy layout, scrolled") << RichTextBox::LayoutChoice::Lazy << true;
    }
    void markedWhereAPageStarts()
    {
        QFETCH(RichTextBox::LayoutChoice, choice);
        QFETCH(bool, scrolled);
        TestEnv env;
        RichTextBox t;
        t.resize(420, 260);
        t.setLayoutChoice(choice);
        QVERIFY(t.LoadBytes(withBreaks()));
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTextDocument *doc = t.document();
        if (scrolled) {
            // "Line 20" near the middle of the view.
            const QTextBlock b = doc->findBlockByNumber(19);
            t.verticalScrollBar()->setValue(
                int(doc->documentLayout()->blockBoundingRect(b).top()) - t.viewport()->height() / 2);
            QVERIFY(t.verticalScrollBar()->value() > 0);
        }
        const int scroll = t.verticalScrollBar()->value();
        const QImage img = t.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor background = img.pixelColor(img.width() - 2, 0);

        // Where the paragraphs that start a page stand in the view.
        QList<int> expected;
        int breaks = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (!PageBreaks::startsPage(b) && !b.blockFormat().boolProperty(TextFormats::SectionStartProperty))
                continue;
            ++breaks;
            const int y = int(std::floor(doc->documentLayout()->blockBoundingRect(b).top())) - scroll;
            if (y >= 0 && y < img.height())
                expected << y;
        }
        QCOMPARE(breaks, 3);
        QVERIFY(!expected.isEmpty());
        const QList<int> rows = markedRows(img, img.width() / 2, background);
        QCOMPARE(rows, expected);
        // A thin dotted line in the mark's colour, not a solid one.
        for (int y : expected) {
            int marked = 0, other = 0;
            for (int x = img.width() / 2; x < img.width() - 4; ++x) {
                const QColor c = img.pixelColor(x, y);
                marked += c == PageBreakMarks::colour();
                other += c != PageBreakMarks::colour() && c != background;
            }
            QVERIFY2(marked > 20 && other == 0, qPrintable(QString("%1 %2").arg(marked).arg(other)));
            QVERIFY(marked < (img.width() / 2 - 4) * 3 / 4);
        }
    }

    // Once the breaks are gone, so are the marks.
    void noBreakNoMark()
    {
        TestEnv env;
        RichTextBox t;
        t.resize(420, 260);
        QVERIFY(t.LoadBytes(withBreaks()));
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTextCursor all(t.document());
        all.select(QTextCursor::Document);
        QTextBlockFormat plain;
        plain.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        all.mergeBlockFormat(plain);
        const QImage img = t.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(markedRows(img, img.width() / 2, img.pixelColor(img.width() - 2, 0)).isEmpty());
    }
};

QTEST_MAIN(TestPageBreakMarks)
#include "tst_pagebreakmarks.moc"
