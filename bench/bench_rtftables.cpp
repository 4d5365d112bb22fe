// Reads and writes a 300-page RTF document of tables, as word processors write them: rows of
// four bordered cells of about 75 characters (ten rows a page), a shaded cell and a column span
// now and then, one table every 100 rows. The RTF goals hold for it: 300 pages read under 0.2 s.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"

#include <QTextDocument>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray tableDocument(int pages)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}\n";
    const QByteArray words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor in";
    const QByteArray border = "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl\\brdrs\\brdrw10\\brdrcf1"
                              "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1";
    for (int row = 0; row < pages * 10; ++row) {
        if (row % 100 == 0)
            rtf += "\\pard\\plain\\f0\\fs24 Table " + QByteArray::number(row / 100) + "\\par\n";
        const bool span = row % 10 == 5;
        rtf += "\\trowd\\trgaph108\\trleft-108" + border + (row % 7 == 0 ? "\\clcbpat2" : "") + "\\cellx2160" + border
               + (span ? "" : "\\cellx4320" + border) + "\\cellx6480" + border + "\\cellx8640\n";
        for (int cell = 0; cell < (span ? 3 : 4); ++cell)
            rtf += "\\pard\\plain\\intbl\\f0\\fs24 {\\b " + QByteArray::number(row) + "} " + words + "\\cell ";
        rtf += "\\row\n";
    }
    rtf += "\\pard\\plain after\\par}";
    return rtf;
}

void BM_ReadTables300Pages(benchmark::State &state)
{
    const QByteArray rtf = tableDocument(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadTables300Pages)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_WriteTables300Pages(benchmark::State &state)
{
    QTextDocument doc;
    RtfReader::read(tableDocument(int(state.range(0))), &doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(&doc).size());
}
BENCHMARK(BM_WriteTables300Pages)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
