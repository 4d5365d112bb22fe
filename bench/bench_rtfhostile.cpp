// Reads RTF files shaped to make a reader slow: many fonts each used once, many pictures
// alike but for one word, groups nested far past the nesting cap, and many groups in a row. Items per second should not fall as the
// count grows.
#include "core/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray manyFonts(int n)
{
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Font " + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " x}";
    return rtf + "}";
}

// Pictures that cannot be shown and differ only in a word they keep for the writer.
QByteArray manyPictures(int n)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < n; ++i)
        rtf += "{\\pict\\wmetafile8\\bliptag" + QByteArray::number(i) + "\\picw10\\pich10 0100}";
    return rtf + "}";
}

QByteArray deepGroups(int n)
{
    return "{\\rtf1 " + QByteArray("{\\b ").repeated(n) + "deep" + QByteArray(n, '}') + "}";
}

QByteArray manyGroups(int n)
{
    return "{\\rtf1 " + QByteArray("{\\i a}{\\b b}").repeated(n / 2) + "}";
}

void read(benchmark::State &state, QByteArray (*make)(int))
{
    const QByteArray rtf = make(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ManyFonts(benchmark::State &state) { read(state, manyFonts); }
void BM_ManyPictures(benchmark::State &state) { read(state, manyPictures); }
void BM_DeepGroups(benchmark::State &state) { read(state, deepGroups); }
void BM_ManyGroups(benchmark::State &state) { read(state, manyGroups); }

BENCHMARK(BM_ManyFonts)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyPictures)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepGroups)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyGroups)->Arg(20000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
