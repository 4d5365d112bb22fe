// Reads RTF files made of one long numbered list (5k, 10k and 40k items), as word processors
// write them: a list table, then \ls paragraphs each with its {\listtext} number.
#include "core/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray numberedList(int items)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
                     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelnfcn0"
                     "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}\n"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
    for (int i = 1; i <= items; ++i)
        rtf += "{\\listtext\\pard\\plain " + QByteArray::number(i) + ".\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 Item "
               + QByteArray::number(i) + " of the list\\par\n";
    rtf += "}";
    return rtf;
}

void BM_ReadNumberedList(benchmark::State &state)
{
    const QByteArray rtf = numberedList(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadNumberedList)->Arg(5000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
