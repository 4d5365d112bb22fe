#include "core/HyperlinkScanner.h"
#include "core/TextPositions.h"

#include <QTextDocument>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

// About 5 MB of short lines with a few addresses, in the editor's CR LF form.
static const QString &document()
{
    static const QString text = BenchSupport::linkedText(5 * 1024 * 1024);
    return text;
}

static QTextDocument &richDocument()
{
    static QTextDocument *doc = [] {
        auto *d = new QTextDocument;
        d->setPlainText(TextPositions::toDocumentText(document()));
        return d;
    }();
    return *doc;
}

// Pointer moves spread over the whole document.
template <typename Source>
static void wordUnderPointer(benchmark::State &state, const Source &source, qsizetype length)
{
    qsizetype pos = 0;
    for (auto _ : state) {
        pos = (pos + 7919 * 131) % length;
        benchmark::DoNotOptimize(HyperlinkScanner::wordAt(TextSource(source), pos));
    }
}

static void BM_WordAtString(benchmark::State &state)
{
    wordUnderPointer(state, QStringView(document()), document().size());
}
static void BM_WordAtDocument(benchmark::State &state)
{
    QTextDocument *doc = &richDocument();
    wordUnderPointer(state, doc, TextPositions::externalLength(doc));
}

// Key release after the address near the end of the document.
static void BM_FinishedWordDocument(benchmark::State &state)
{
    QTextDocument *doc = &richDocument();
    const qsizetype caret = TextPositions::externalLength(doc) - 60;
    for (auto _ : state)
        benchmark::DoNotOptimize(HyperlinkScanner::finishedWord(TextSource(doc), caret, 32));
}

// The whole-text passes of a new window, for comparison.
static void BM_CreationLinks(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(HyperlinkScanner::creationLinks(document()));
}

BENCHMARK(BM_WordAtString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordAtDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishedWordDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreationLinks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
