// The undo history's costs. First over plain texts: 10,000 one-character insertions recorded
// into a 1 MB text, with the history's memory and the median time per change, then Undo and
// Redo across them. Then in 5 MB and 50 MB documents, one keystroke recorded and one Undo, the
// way a document window does it (from the document's change notice), next to the way it was
// done before: the whole text read out and compared on every change.
#include "BenchSupport.h"
#include "core/DocumentHistory.h"
#include "core/TextPositions.h"
#include "core/UndoHistory.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int DocumentChars = 1 << 20;
constexpr int Changes = 10000;

QString makeDocument()
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, again and again.\r\n");
    QString text;
    text.reserve(DocumentChars);
    while (text.size() + line.size() <= DocumentChars)
        text += line;
    text += QString(DocumentChars - text.size(), u'x');
    return text;
}

void BM_RecordTyping(benchmark::State &state)
{
    const QString document = makeDocument();
    std::vector<double> times;
    times.reserve(Changes);
    qsizetype bytes = 0;
    for (auto _ : state) {
        UndoHistory history;
        QString text = document;
        int caret = DocumentChars / 2;
        history.record(text, 0);
        times.clear();
        for (int i = 0; i < Changes; ++i) {
            // The editor hands over a fresh copy of its text on every change.
            QString next;
            next.reserve(text.size() + 1);
            next.append(text.constData(), caret);
            next.append(QChar(u'a' + i % 26));
            next.append(text.constData() + caret, text.size() - caret);
            ++caret;
            const auto t0 = std::chrono::steady_clock::now();
            history.record(next, caret);
            const auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            text = std::move(next);
        }
        bytes = history.bytesHeld();
        benchmark::DoNotOptimize(bytes);
    }
    std::sort(times.begin(), times.end());
    state.counters["changes"] = Changes;
    state.counters["median_us_per_change"] = times[times.size() / 2];
    state.counters["max_us_per_change"] = times.back();
    state.counters["history_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["bytes_per_change"] = double(bytes - qsizetype(DocumentChars + Changes) * 2) / Changes;
}
BENCHMARK(BM_RecordTyping)->Iterations(1)->Unit(benchmark::kMillisecond);

// Undo and redo across the same history: each rebuilds one text from its neighbour.
void BM_UndoRedo(benchmark::State &state)
{
    QString text = makeDocument();
    UndoHistory history;
    history.record(text, 0);
    int caret = DocumentChars / 2;
    for (int i = 0; i < 100; ++i) {
        text.insert(caret++, u'k');
        history.record(text, caret);
    }
    for (auto _ : state) {
        history.Undo(text, [&](const UndoEdit &e) { text = e.applyTo(text); });
        history.Redo(text, [&](const UndoEdit &e) { text = e.applyTo(text); });
    }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);

// ---- in a document -------------------------------------------------------------------------

// A document reports its changes once it has a layout, as an editor's always has. This one
// lays out nothing, so that the rows measure the history and not the layout.
class NoLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return 0; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// A plain document of `chars` characters in lines, the caret in the middle.
struct Document {
    QTextDocument doc;
    QTextCursor caret;
    explicit Document(qsizetype chars)
    {
        doc.setUndoRedoEnabled(false);
        doc.setDocumentLayout(new NoLayout(&doc));
        const QString text = BenchSupport::repeatedLines(
            QStringLiteral("A line of ordinary prose, long enough to wrap now and then in a window.\r\n"), chars);
        QTextCursor(&doc).insertText(TextPositions::toDocumentText(text));
        caret = QTextCursor(&doc);
        caret.setPosition(doc.characterCount() / 2);
    }
    int selStart() const { return TextPositions::toExternal(&doc, caret.position()); }
    void type() { caret.insertText(QStringLiteral("x")); }
    void apply(const UndoEdit &e)
    {
        DocumentHistory::carryOut(&doc, e);
        caret.setPosition(TextPositions::toDocument(&doc, e.selStart));
        caret.setPosition(TextPositions::toDocument(&doc, e.selStart + e.selLength), QTextCursor::KeepAnchor);
    }
};

using Clock = std::chrono::steady_clock;

// Time spent recording, per recorded change.
struct RecordTime {
    Clock::duration total{};
    int count = 0;
    double us() const { return count ? std::chrono::duration<double, std::micro>(total).count() / count : 0; }
};

// As a document window records now: from the change notice.
struct NoticeRecorder {
    Document &d;
    DocumentHistory history;
    RecordTime time;
    explicit NoticeRecorder(Document &doc) : d(doc), history(&doc.doc)
    {
        history.recordBase(d.selStart());
        QObject::connect(&d.doc, &QTextDocument::contentsChange, &d.doc, [this](int p, int r, int a) {
            const auto t0 = Clock::now();
            history.changed(p, r, a, d.selStart());
            time.total += Clock::now() - t0;
            ++time.count;
        });
    }
    const UndoHistory &undoHistory() const { return history.history(); }
    void undo() { history.Undo([this](const UndoEdit &e) { d.apply(e); }); }
};

// As a document window recorded before: the whole text read out and compared on every change.
struct WholeTextRecorder {
    Document &d;
    UndoHistory history;
    RecordTime time;
    explicit WholeTextRecorder(Document &doc) : d(doc)
    {
        history.record(TextPositions::externalText(&d.doc), d.selStart());
        QObject::connect(&d.doc, &QTextDocument::contentsChange, &d.doc, [this] {
            const auto t0 = Clock::now();
            if (history.TrackChanges())
                history.record(TextPositions::externalText(&d.doc), d.selStart());
            time.total += Clock::now() - t0;
            ++time.count;
        });
    }
    const UndoHistory &undoHistory() const { return history; }
    void undo() { history.Undo(TextPositions::externalText(&d.doc), [this](const UndoEdit &e) { d.apply(e); }); }
};

template <typename Recorder> void keystroke(benchmark::State &state)
{
    Document d(state.range(0));
    Recorder r(d);
    for (auto _ : state)
        d.type();
    state.counters["record_us"] = r.time.us();
    state.counters["history_MB"] = double(r.undoHistory().bytesHeld()) / (1024.0 * 1024.0);
}

template <typename Recorder> void undo(benchmark::State &state)
{
    Document d(state.range(0));
    Recorder r(d);
    for (auto _ : state) {
        state.PauseTiming();
        d.type();
        state.ResumeTiming();
        r.undo();
    }
}

void keystrokeFromNotice(benchmark::State &state) { keystroke<NoticeRecorder>(state); }
void undoFromNotice(benchmark::State &state) { undo<NoticeRecorder>(state); }
void keystrokeWholeText(benchmark::State &state) { keystroke<WholeTextRecorder>(state); }
void undoWholeText(benchmark::State &state) { undo<WholeTextRecorder>(state); }

constexpr int MB5 = 5 * 1024 * 1024;
constexpr int MB50 = 50 * 1024 * 1024;

} // namespace

BENCHMARK(keystrokeFromNotice)->Arg(MB5)->Arg(MB50)->Unit(benchmark::kMicrosecond);
BENCHMARK(undoFromNotice)->Arg(MB5)->Arg(MB50)->Unit(benchmark::kMicrosecond);
BENCHMARK(keystrokeWholeText)->Arg(MB5)->Arg(MB50)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(undoWholeText)->Arg(MB5)->Arg(MB50)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
