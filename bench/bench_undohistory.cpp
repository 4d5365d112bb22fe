// Records 10,000 one-character insertions into a 1 MB document, as typing in the middle of a
// long file does, and reports the history's memory and the median time per recorded change.
#include "core/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

} // namespace

BENCHMARK_MAIN();
