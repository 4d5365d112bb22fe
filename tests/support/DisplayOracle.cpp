#include "support/DisplayOracle.h"

#include "core/ScaledDevice.h"
#include "core/WavyUnderline.h"
#include "document/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDebug>
#include <QFocusEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

void DisplayOracle::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Qt's layout finishes lazily on a 10 ms timer.
        QTest::qWait(12);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The part of the text area the window shows (a document window may stand partly outside).
static QRect visiblePart(RichTextBox *box)
{
    if (!box->isVisible())
        return QRect();
    return box->viewport()->visibleRegion().boundingRect();
}

QImage DisplayOracle::shown(RichTextBox *box)
{
    QWidget *top = box->window();
    const QRect part = visiblePart(box);
    if (part.isEmpty())
        return QImage();
    const QPoint at = box->viewport()->mapTo(top, part.topLeft());
    QScreen *screen = top->screen();
    const QPixmap grabbed = screen->grabWindow(top->winId(), at.x(), at.y(), part.width(), part.height());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// A copy of the box's document in a plain text edit of the box's viewport size, laid out afresh
// by Qt's own layout at the same zoom, with the same selection, highlights and scroll position.
// Drawn through a widget, its painter goes the way the box's painter goes (clips and all).
struct Fresh {
    // A clone takes every paragraph's format but the first's (its fragment starts inside it).
    void keepParagraphFormats(const QTextDocument *from)
    {
        // The copy's list for each list of the original, from the paragraphs the clone kept.
        QHash<const QTextList *, QTextList *> lists;
        for (QTextBlock o = from->begin(), b = doc->begin(); o.isValid() && b.isValid(); o = o.next(), b = b.next())
            if (o.textList() && b.textList())
                lists.insert(o.textList(), b.textList());
        QTextBlock b = doc->begin();
        for (QTextBlock o = from->begin(); o.isValid() && b.isValid(); o = o.next(), b = b.next()) {
            QTextBlockFormat want = o.blockFormat();
            const QTextBlockFormat have = b.blockFormat();
            want.clearProperty(QTextFormat::ObjectIndex);
            if (have.hasProperty(QTextFormat::ObjectIndex))
                want.setObjectIndex(have.objectIndex());
            QTextCursor c(b);
            if (!(want == have))
                c.setBlockFormat(want);
            if (!(o.charFormat() == b.charFormat()))
                c.setBlockCharFormat(o.charFormat());
            if (o.textList() && !b.textList()) {
                if (QTextList *list = lists.value(o.textList()))
                    list->add(b);
                else
                    lists.insert(o.textList(), c.createList(o.textList()->format()));
            }
        }
    }

    std::unique_ptr<QTextDocument> doc;
    ScaledDevice device;
    QTextEdit view;

    explicit Fresh(RichTextBox *box) : doc(box->document()->clone()), device(box->viewport(), box->zoom())
    {
        keepParagraphFormats(box->document());
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setLineWrapMode(box->lineWrapMode());
        view.setPalette(box->palette());
        view.setDocument(doc.get());
        // A hidden widget is told of its size only when shown: told now, so that its viewport
        // (and the page it gives the layout) has the box's size.
        view.resize(box->viewport()->size());
        QResizeEvent resized(view.size(), QSize());
        QCoreApplication::sendEvent(&view, &resized);
        view.setCursorWidth(box->cursorWidth());
        doc->documentLayout()->setPaintDevice(box->zoom() == 1.0 ? static_cast<QPaintDevice *>(view.viewport())
                                                                   : &device);
        // Laid out again, at the viewport's width, on that device.
        view.setLineWrapColumnOrWidth(view.lineWrapColumnOrWidth());
        doc->documentLayout()->documentSize();
        QTextCursor caret(doc.get());
        caret.setPosition(box->textCursor().anchor());
        caret.setPosition(box->textCursor().position(), QTextCursor::KeepAnchor);
        view.setTextCursor(caret);
        QList<QTextEdit::ExtraSelection> extras;
        for (QTextEdit::ExtraSelection e : box->extraSelections()) {
            QTextCursor c(doc.get());
            c.setPosition(e.cursor.anchor());
            c.setPosition(e.cursor.position(), QTextCursor::KeepAnchor);
            e.cursor = c;
            extras.append(e);
        }
        view.setExtraSelections(extras);
        if (box->hasFocus()) {
            // Told it has the focus (it cannot take it, hidden): it draws its caret and selection
            // as the box does.
            QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(&view, &focus);
        }
        // At the box's scroll position (whatever the view's own bars would allow).
        for (auto [ours, theirs] : {std::pair(view.horizontalScrollBar(), box->horizontalScrollBar()),
                                    std::pair(view.verticalScrollBar(), box->verticalScrollBar())}) {
            ours->setRange(0, qMax(ours->maximum(), theirs->value()));
            ours->setValue(theirs->value());
        }
    }
};

} // namespace

QImage DisplayOracle::reference(RichTextBox *box)
{
    Fresh fresh(box);
    QTextDocument *copy = fresh.doc.get();
    QImage image(box->viewport()->size(), QImage::Format_RGB32);
    image.fill(box->viewport()->palette().brush(box->viewport()->backgroundRole()).color());
    const QPoint offset(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    const QRectF visible(offset, box->viewport()->size());
    {
        // Spelling marks under everything, as the editor draws them; the lines they follow are
        // those of the fresh layout.
        QPainter p(&image);
        p.translate(-offset);
        const QFont fallback(copy->defaultFont(), copy->documentLayout()->paintDevice());
        for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
            const QList<QTextLayout::FormatRange> marks =
                box->decorationsOf(box->document()->findBlockByNumber(b.blockNumber()));
            const QTextLayout *tl = b.layout();
            if (marks.isEmpty() || tl->lineCount() == 0)
                continue;
            const QPointF at = copy->documentLayout()->blockBoundingRect(b).topLeft();
            WavyUnderline::drawMarks(&p, *tl, 0, tl->lineCount(), at, 0, marks, visible, fallback);
        }
    }
    fresh.view.viewport()->setAutoFillBackground(false);
    // Painted where the box is seen, as the box is: Qt's layout draws a line with a selection
    // outside the painted area otherwise than one with the selection inside it.
    const QRect part = visiblePart(box);
    if (part.isEmpty())
        return QImage();
    fresh.view.viewport()->render(&image, part.topLeft(), QRegion(part), QWidget::RenderFlags());
    return image.copy(part);
}

int DisplayOracle::referenceLineCount(RichTextBox *box)
{
    Fresh fresh(box);
    int lines = 0;
    for (QTextBlock b = fresh.doc->begin(); b.isValid(); b = b.next())
        lines += b.isVisible() ? qMax(1, b.layout()->lineCount()) : 0;
    return qMax(1, lines);
}

QString DisplayOracle::firstMisplaced(RichTextBox *box)
{
    Fresh fresh(box);
    QTextDocument *copy = fresh.doc.get();
    const QString pages = QStringLiteral(" (pages %1 and %2 wide)")
                              .arg(box->document()->pageSize().width())
                              .arg(copy->pageSize().width());
    const QAbstractTextDocumentLayout *ours = box->document()->documentLayout();
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        const QTextBlock o = box->document()->findBlockByNumber(b.blockNumber());
        const QRectF want = copy->documentLayout()->blockBoundingRect(b), got = ours->blockBoundingRect(o);
        const QTextLayout *wl = b.layout(), *gl = o.layout();
        if (want == got && wl->lineCount() == gl->lineCount())
            for (int i = 0; i < wl->lineCount(); ++i) {
                const QTextLine w = wl->lineAt(i), g = gl->lineAt(i);
                if (w.textStart() != g.textStart() || w.textLength() != g.textLength() || w.rect() != g.rect()
                    || w.naturalTextRect() != g.naturalTextRect())
                    return QStringLiteral("paragraph %1 line %2: %3+%4 %5 natural %6, expected %7+%8 %9 natural %10")
                        .arg(b.blockNumber()).arg(i)
                        .arg(g.textStart()).arg(g.textLength()).arg(QDebug::toString(g.rect())).arg(QDebug::toString(g.naturalTextRect()))
                        .arg(w.textStart()).arg(w.textLength()).arg(QDebug::toString(w.rect())).arg(QDebug::toString(w.naturalTextRect()))
                        + pages;
            }
        if (want != got)
            return QStringLiteral("paragraph %1 (\"%2\", list %3) at %4,%5 %6x%7, expected %8,%9 %10x%11")
                .arg(b.blockNumber())
                .arg(b.text().left(20))
                .arg(b.textList() ? 1 : 0)
                .arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height())
                + pages;
    }
    return QString();
}

int DisplayOracle::differences(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return qMax(a.width() * a.height(), b.width() * b.height());
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += (ra[x] & 0xffffff) != (rb[x] & 0xffffff);
    }
    return n;
}

QString DisplayOracle::check(RichTextBox *box, const QString &dumpBase)
{
    const QImage screen = shown(box);
    const QImage expected = reference(box);
    const int n = differences(screen, expected);
    if (n == 0)
        return QString();
    if (!dumpBase.isEmpty()) {
        screen.save(dumpBase + "-shown.png");
        expected.save(dumpBase + "-reference.png");
        if (screen.size() == expected.size()) {
            QImage diff = expected.copy();
            for (int y = 0; y < diff.height(); ++y)
                for (int x = 0; x < diff.width(); ++x)
                    if ((screen.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff))
                        diff.setPixel(x, y, qRgb(255, 0, 0));
            diff.save(dumpBase + "-diff.png");
        }
    }
    return QStringLiteral("%1 of %2 pixels differ (screen %3x%4, reference %5x%6)")
        .arg(n)
        .arg(expected.width() * expected.height())
        .arg(screen.width())
        .arg(screen.height())
        .arg(expected.width())
        .arg(expected.height());
}
