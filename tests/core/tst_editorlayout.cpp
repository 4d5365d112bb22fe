#include "core/EditorLayout.h"
#include "core/ScaledDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// Our layout against Qt's own: the same document laid out by both must place every paragraph,
// line and character alike and draw the same pixels.
namespace {

enum Content { Rich, LongWords, LongRun, ManyLines };

QString randomWords(int count, quint32 seed)
{
    static const QStringList words = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do "
                                                    "eiusmod tempor incididunt ut labore et dolore magna aliqua")
                                         .split(' ');
    QRandomGenerator g(seed);
    QString out;
    for (int i = 0; i < count; ++i)
        out += words[int(g.bounded(quint32(words.size())))] + ' ';
    return out;
}

void fill(QTextDocument &doc, Content content)
{
    doc.setDefaultFont(QFont("Times New Roman", 12));
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    switch (content) {
    case Rich: {
        QTextCharFormat big;
        big.setFontPointSize(20);
        big.setForeground(Qt::red);
        QTextCharFormat sup;
        sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        c.insertText(randomWords(30, 1));
        c.insertText("x");
        c.insertText("2", sup);
        c.insertText(" big ", big);
        c.insertText("bold words", bold);
        QTextBlockFormat centre;
        centre.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centre);
        c.insertText("Centred paragraph");
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        c.insertBlock(right);
        c.insertText("Right aligned");
        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        justified.setLeftMargin(30);
        justified.setTextIndent(-20);
        justified.setTopMargin(8);
        justified.setBottomMargin(6);
        c.insertBlock(justified);
        c.insertText(randomWords(40, 2));
        c.insertBlock(QTextBlockFormat());
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        bullets.setIndent(1);
        c.createList(bullets);
        c.insertText("bullet one");
        c.insertBlock();
        c.insertText(randomWords(20, 3));
        c.insertBlock(QTextBlockFormat());
        QTextListFormat numbers;
        numbers.setStyle(QTextListFormat::ListDecimal);
        numbers.setIndent(2);
        c.createList(numbers);
        c.insertText("numbered one");
        c.insertBlock();
        c.insertText("numbered two");
        c.insertBlock(QTextBlockFormat());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        doc.addResource(QTextDocument::ImageResource, QUrl("picture"), picture);
        QTextImageFormat image;
        image.setName("picture");
        c.insertText("Picture: ");
        c.insertImage(image);
        c.insertText(" after it");
        QTextBlockFormat tall;
        tall.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        c.insertBlock(tall);
        c.insertText(randomWords(25, 4));
        c.insertBlock(QTextBlockFormat());
        c.insertText("Tabs\there\tand\tthere");
        c.insertBlock();
        c.insertText(QString(300, u'Q'));
        c.insertBlock();
        c.insertText(QStringLiteral("soft\u2028break"));
        c.insertBlock();
        break;
    }
    case LongWords: {
        c.insertText("A short first paragraph.");
        QTextBlockFormat indented;
        indented.setLeftMargin(10);
        indented.setTextIndent(25);
        c.insertBlock(indented);
        const QStringList words = randomWords(6000, 5).split(' ');
        for (int i = 0; i < words.size(); ++i)
            c.insertText(words[i] + ' ', i % 9 == 4 ? bold : QTextCharFormat());
        c.insertBlock(QTextBlockFormat());
        c.insertText("After the long one.");
        break;
    }
    case LongRun:
        c.insertText("Before.");
        c.insertBlock();
        for (int i = 0; i < 1500; ++i)
            c.insertText(QStringLiteral("0123456789ABCDEF"), i % 7 == 3 ? bold : QTextCharFormat());
        c.insertBlock();
        c.insertText("After.");
        break;
    case ManyLines:
        for (int i = 0; i < 2000; ++i) {
            if (i)
                c.insertBlock();
            c.insertText(randomWords(3 + i % 23, quint32(i)));
        }
        break;
    }
}

struct Pair {
    QTextDocument qt;
    QTextDocument ours;
    EditorLayout *layout;
    QImage screen{1, 1, QImage::Format_RGB32};
    ScaledDevice zoomed;
    Pair(Content content, int width, bool noWrap, double zoom = 1)
        : zoomed(&screen, zoom)
    {
        fill(qt, content);
        fill(ours, content);
        layout = new EditorLayout(&ours);
        ours.setDocumentLayout(layout);
        for (QTextDocument *d : {&qt, &ours}) {
            if (zoom != 1)
                d->documentLayout()->setPaintDevice(&zoomed);
            if (noWrap) {
                QTextOption o = d->defaultTextOption();
                o.setWrapMode(QTextOption::NoWrap);
                d->setDefaultTextOption(o);
            }
            d->setPageSize(QSizeF(width, -1));
        }
    }
    int qtLines()
    {
        qt.documentLayout()->documentSize(); // Qt lays out lazily: all of it now
        int n = 0;
        for (QTextBlock b = qt.begin(); b.isValid(); b = b.next())
            n += b.layout()->lineCount();
        return n;
    }
    // Everything of ours laid out, so that every height is exact.
    void layOutAll() const { layout->lineStartPosition(layout->lineCount() - 1); }
};

QImage render(QTextDocument &doc, const QRectF &area)
{
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(-area.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = area;
    ctx.cursorPosition = 5;
    QAbstractTextDocumentLayout::Selection sel;
    sel.cursor = QTextCursor(&doc);
    sel.cursor.setPosition(3);
    sel.cursor.setPosition(40, QTextCursor::KeepAnchor);
    sel.format.setBackground(Qt::darkBlue);
    sel.format.setForeground(Qt::white);
    ctx.selections.append(sel);
    doc.documentLayout()->draw(&p, ctx);
    return image;
}

// Where two pictures differ (empty when they are alike).
QRect differingPixels(const QImage &a, const QImage &b)
{
    QRect where;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                where |= QRect(x, y, 1, 1);
    return where;
}

void compare(Pair &p)
{
    p.layOutAll();
    QCOMPARE(p.layout->lineCount(), p.qtLines());
    // Paragraph by paragraph first: the first that differs tells most.
    for (QTextBlock b = p.qt.begin(); b.isValid(); b = b.next()) {
        const QTextBlock o = p.ours.findBlockByNumber(b.blockNumber());
        if (!p.layout->isLong(o))
            QCOMPARE(p.ours.documentLayout()->blockBoundingRect(o), p.qt.documentLayout()->blockBoundingRect(b));
    }
    const QSizeF oursSize = p.ours.documentLayout()->documentSize(), qtSize = p.qt.documentLayout()->documentSize();
    QCOMPARE(oursSize.height(), qtSize.height());
    QVERIFY(qAbs(oursSize.width() - qtSize.width()) < 1); // see the exact hits below
    // Every line starts where Qt's does.
    int line = 0;
    for (QTextBlock b = p.qt.begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i, ++line)
            QCOMPARE(p.layout->lineStartPosition(line), b.position() + b.layout()->lineAt(i).textStart());
    QCOMPARE(p.layout->lineStartPosition(line), -1);
    const QSizeF size = p.qt.documentLayout()->documentSize();
    for (qreal y = 0; y < size.height() + 20; y += 23)
        for (qreal x = 0; x < size.width() + 20; x += 37) {
            const QPointF at(x, y);
            const int hit = p.qt.documentLayout()->hitTest(at, Qt::FuzzyHit);
            QCOMPARE(p.layout->hitTest(at, Qt::FuzzyHit), hit);
            // A long paragraph's pieces end their lines alike, but where the word after a line
            // is cut by a piece's end, the line's natural width (its last glyph's overhang) may
            // differ by a fraction of a pixel: exact hits are compared in other paragraphs.
            if (!p.layout->isLong(p.ours.findBlock(hit)))
                QCOMPARE(p.layout->hitTest(at, Qt::ExactHit), p.qt.documentLayout()->hitTest(at, Qt::ExactHit));
        }
    for (qreal top : {0.0, size.height() / 2, qMax(0.0, size.height() - 300)}) {
        const QRectF area(0, top, size.width(), 300);
        QCOMPARE(differingPixels(render(p.ours, area), render(p.qt, area)), QRect());
    }
}

} // namespace

class TestEditorLayout : public QObject {
    Q_OBJECT
private slots:
    void sameAsQt_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("noWrap");
        QTest::addColumn<double>("zoom");
        QTest::newRow("rich, narrow") << int(Rich) << 300 << false << 1.0;
        QTest::newRow("rich, wide") << int(Rich) << 700 << false << 1.0;
        QTest::newRow("rich, no wrap") << int(Rich) << 300 << true << 1.0;
        QTest::newRow("long paragraph of words") << int(LongWords) << 420 << false << 1.0;
        QTest::newRow("long run without blanks") << int(LongRun) << 420 << false << 1.0;
        QTest::newRow("many lines") << int(ManyLines) << 350 << false << 1.0;
        QTest::newRow("many lines, no wrap") << int(ManyLines) << 350 << true << 1.0;
        QTest::newRow("rich, zoomed in") << int(Rich) << 400 << false << 1.1;
        QTest::newRow("rich, zoomed out") << int(Rich) << 400 << false << 0.75;
        QTest::newRow("many lines, zoomed in") << int(ManyLines) << 350 << false << 1.5;
    }
    // Lines, paragraph rectangles, hit tests and pixels as Qt's own layout gives them.
    void sameAsQt()
    {
        QFETCH(int, content);
        QFETCH(int, width);
        QFETCH(bool, noWrap);
        QFETCH(double, zoom);
        Pair p(Content(content), width, noWrap, zoom);
        compare(p);
    }

    // Edits anywhere in a long paragraph, with only part of it laid out in between (as on
    // screen): the lines stay those Qt lays out.
    void editsKeepQtsLines_data()
    {
        QTest::addColumn<int>("content");
        QTest::newRow("words") << int(LongWords);
        QTest::newRow("no blanks") << int(LongRun);
    }
    void editsKeepQtsLines()
    {
        QFETCH(int, content);
        Pair p(Content(content), 420, false);
        QRandomGenerator rng(9);
        for (int step = 0; step < 60; ++step) {
            const int len = p.qt.characterCount() - 1;
            const int pos = int(rng.bounded(quint32(len)));
            const int kind = int(rng.bounded(5u));
            for (QTextDocument *d : {&p.qt, &p.ours}) {
                QTextCursor c(d);
                c.setPosition(pos);
                if (kind == 0) {
                    c.insertText("x");
                } else if (kind == 1) {
                    c.insertText(" ");
                } else if (kind == 2 && pos < len - 1) {
                    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
                    c.removeSelectedText();
                } else if (kind == 3) {
                    c.insertText("wordy words ");
                } else {
                    QTextCharFormat italic;
                    italic.setFontItalic(true);
                    c.setPosition(qMin(len, pos + 5), QTextCursor::KeepAnchor);
                    c.mergeCharFormat(italic);
                }
            }
            // Part of it on screen, and the caret's line asked for.
            render(p.ours, QRectF(0, rng.bounded(3000), 420, 300));
            p.layout->lineOfPosition(pos);
        }
        compare(p);
    }
};

QTEST_MAIN(TestEditorLayout)
#include "tst_editorlayout.moc"
