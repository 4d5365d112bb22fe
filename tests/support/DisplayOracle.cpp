#include "support/DisplayOracle.h"

#include "core/ScaledDevice.h"
#include "core/WavyUnderline.h"
#include "document/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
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

std::unique_ptr<QTextDocument> DisplayOracle::laidOutCopy(RichTextBox *box, ScaledDevice *device)
{
    std::unique_ptr<QTextDocument> copy(box->document()->clone());
    // Qt's own layout, made on the copy's first question.
    copy->documentLayout()->setPaintDevice(box->zoom() == 1.0 ? static_cast<QPaintDevice *>(box->viewport()) : device);
    copy->documentLayout()->setProperty("cursorWidth", box->cursorWidth());
    const qreal viewportWidth = box->viewport()->width();
    if (box->lineWrapMode() == QTextEdit::WidgetWidth) {
        copy->setPageSize(QSizeF(viewportWidth, -1));
        copy->documentLayout()->documentSize();
        return copy;
    }
    // Unwrapped, a text edit gives Qt's layout a page of no width unless a paragraph is aligned
    // (the lazy layout always gets the viewport's width), and widens the frame to its viewport
    // while it paints, which is what the frame clips to.
    copy->setPageSize(QSizeF(0, -1));
    const QSizeF natural = copy->documentLayout()->documentSize();
    const bool aligned = copy->documentLayout()->property("contentHasAlignment").toBool();
    const qreal width = aligned || box->editorLayout() ? viewportWidth : qMax(natural.width(), viewportWidth - 1);
    copy->setPageSize(QSizeF(width, -1));
    copy->documentLayout()->documentSize();
    return copy;
}

QImage DisplayOracle::reference(RichTextBox *box)
{
    ScaledDevice device(box->viewport(), box->zoom());
    const auto copy = laidOutCopy(box, &device);
    QImage image(box->viewport()->size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), box->viewport()->palette().brush(box->viewport()->backgroundRole()));
    const QPoint offset(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    p.translate(-offset);

    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = box->palette();
    ctx.clip = QRectF(offset, box->viewport()->size());
    p.setClipRect(ctx.clip);
    auto onCopy = [&copy](const QTextCursor &c) {
        QTextCursor out(copy.get());
        out.setPosition(c.anchor());
        out.setPosition(c.position(), QTextCursor::KeepAnchor);
        return out;
    };
    // Spelling marks under everything, as the editor draws them; the lines they follow are
    // those of the fresh layout.
    const QFont fallback(copy->defaultFont(), copy->documentLayout()->paintDevice());
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        const QList<QTextLayout::FormatRange> marks = box->decorationsOf(box->document()->findBlockByNumber(b.blockNumber()));
        const QTextLayout *tl = b.layout();
        if (marks.isEmpty() || tl->lineCount() == 0)
            continue;
        const QPointF at = copy->documentLayout()->blockBoundingRect(b).topLeft();
        WavyUnderline::drawMarks(&p, *tl, 0, tl->lineCount(), at, 0, marks, ctx.clip, fallback);
    }
    for (const QTextEdit::ExtraSelection &e : box->extraSelections())
        ctx.selections.append({onCopy(e.cursor), e.format});
    const QTextCursor caret = box->textCursor();
    const bool focused = box->hasFocus();
    if (caret.hasSelection()) {
        const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
        QTextCharFormat f;
        f.setBackground(ctx.palette.brush(group, QPalette::Highlight));
        f.setForeground(ctx.palette.brush(group, QPalette::HighlightedText));
        QStyleOption option;
        option.initFrom(box);
        if (box->style()->styleHint(QStyle::SH_RichText_FullWidthSelection, &option, box))
            f.setProperty(QTextFormat::FullWidthSelection, true);
        ctx.selections.append({onCopy(caret), f});
    }
    ctx.cursorPosition = focused && !box->isReadOnly() ? caret.position() : -1;
    copy->documentLayout()->draw(&p, ctx);
    const QRect part = visiblePart(box);
    return part.isEmpty() ? QImage() : image.copy(part);
}

int DisplayOracle::referenceLineCount(RichTextBox *box)
{
    ScaledDevice device(box->viewport(), box->zoom());
    const auto copy = laidOutCopy(box, &device);
    int lines = 0;
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
        lines += b.isVisible() ? qMax(1, b.layout()->lineCount()) : 0;
    return qMax(1, lines);
}

QString DisplayOracle::firstMisplaced(RichTextBox *box)
{
    ScaledDevice device(box->viewport(), box->zoom());
    const auto copy = laidOutCopy(box, &device);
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
                        .arg(w.textStart()).arg(w.textLength()).arg(QDebug::toString(w.rect())).arg(QDebug::toString(w.naturalTextRect()));
            }
        if (want != got)
            return QStringLiteral("paragraph %1 (\"%2\", list %3) at %4,%5 %6x%7, expected %8,%9 %10x%11")
                .arg(b.blockNumber())
                .arg(b.text().left(20))
                .arg(b.textList() ? 1 : 0)
                .arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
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
