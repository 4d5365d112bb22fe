#include "document/RichTextBox.h"
#include "editing/HyperlinkHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

// Pointer moves and key releases over a 5 MB document, through the editor's own events, its
// character-at-point and the window's link handler.
namespace {

QString fiveMegabytes() { return BenchSupport::linkedText(5 * 1024 * 1024); }

struct Editor {
    RichTextBox box;
    HyperlinkHandler *handler;
    Editor() : handler(new HyperlinkHandler(&box))
    {
        handler->setParent(&box);
        box.resize(900, 700);
        box.setText(fiveMegabytes());
        box.show();
        box.document()->documentLayout()->documentSize(); // lay out all of it now
        QApplication::processEvents();
    }
};

Editor &editor()
{
    static Editor *e = new Editor;
    return *e;
}

// Scrolls to a fraction of the document and gives the viewport.
QWidget *scrolledTo(Editor &e, double fraction)
{
    QScrollBar *bar = e.box.verticalScrollBar();
    bar->setValue(int(bar->maximum() * fraction));
    return e.box.viewport();
}

// The i-th point of a spread over the viewport.
QPoint pointAt(const QWidget *vp, int i) { return QPoint((i * 37) % vp->width(), (i * 53) % vp->height()); }

void pointerMoves(benchmark::State &state, double scrollFraction)
{
    Editor &e = editor();
    QWidget *vp = scrolledTo(e, scrollFraction);
    int i = 0;
    for (auto _ : state) {
        const QPointF p = pointAt(vp, ++i);
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        benchmark::DoNotOptimize(e.handler->CurrentLink());
    }
    state.counters["scroll"] = e.box.verticalScrollBar()->value();
}

void BM_PointerMoveTop(benchmark::State &state) { pointerMoves(state, 0.0); }
void BM_PointerMoveMiddle(benchmark::State &state) { pointerMoves(state, 0.5); }
void BM_PointerMoveEnd(benchmark::State &state) { pointerMoves(state, 1.0); }

// A move with the link handler's slot disconnected (what the event path itself costs).
void BM_PointerMoveControlOnly(benchmark::State &state)
{
    Editor &e = editor();
    QObject::disconnect(&e.box, &RichTextBox::MouseMove, e.handler, nullptr);
    QWidget *vp = scrolledTo(e, 0.5);
    int i = 0;
    for (auto _ : state) {
        const QPointF p = pointAt(vp, ++i);
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
}

// The pieces of one move, for comparison.
void BM_CharFromPosMiddle(benchmark::State &state)
{
    Editor &e = editor();
    QWidget *vp = scrolledTo(e, 0.5);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.box.CharFromPos(pointAt(vp, ++i)));
}
void BM_GetHyperlinkMiddle(benchmark::State &state)
{
    Editor &e = editor();
    QWidget *vp = scrolledTo(e, 0.5);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.handler->GetHyperlink(pointAt(vp, ++i)));
}

// Releasing the space bar after the last plain word of the document.
void BM_SpaceReleaseAtEnd(benchmark::State &state)
{
    Editor &e = editor();
    const int end = e.box.Text().size();
    e.box.setSelStart(end - 2); // after "today." at the end of the last line
    for (auto _ : state) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&e.box, &release);
    }
}

} // namespace

BENCHMARK(BM_PointerMoveTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerMoveMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerMoveEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerMoveControlOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharFromPosMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHyperlinkMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceReleaseAtEnd)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
