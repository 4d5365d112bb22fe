// Reads and writes a 300-page RTF document full of the parts outside the body text: a
// footnote every third paragraph, a comment on every thirtieth, hidden words, headers and
// footers and text boxes. The RTF goals hold for it: 300 pages read under 0.2 s.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"

#include <QTextDocument>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// About ten paragraphs of 300 characters make a page.
QByteArray notedDocument(int pages)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
                     "{\\header\\pard\\plain Running header\\par}{\\footer\\pard\\plain Page footer\\par}\n";
    const QByteArray words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
                             "incididunt ut labore et dolore magna aliqua ut enim ad minim veniam quis nostrud ";
    for (int i = 0; i < pages * 10; ++i) {
        rtf += "\\pard\\plain\\f0\\fs24 " + words + words.left(80);
        if (i % 3 == 0)
            rtf += "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note " + QByteArray::number(i)
                   + " with a few words of its own.}";
        if (i % 30 == 0)
            rtf += "{\\*\\atrfstart " + QByteArray::number(i) + "}commented words{\\*\\atrfend " + QByteArray::number(i)
                   + "}{\\*\\atnid AA}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation{\\*\\atnref " + QByteArray::number(i)
                   + "}\\pard\\plain The comment.}";
        if (i % 7 == 0)
            rtf += "{\\v hidden words}";
        if (i % 50 == 0)
            rtf += "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom500{\\sp{\\sn shapeType}{\\sv 202}}"
                   "{\\shptxt\\pard\\plain Text box words\\par}}}";
        rtf += " end.\\par\n";
    }
    rtf += "}";
    return rtf;
}

void BM_ReadNotes300Pages(benchmark::State &state)
{
    const QByteArray rtf = notedDocument(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadNotes300Pages)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_WriteNotes300Pages(benchmark::State &state)
{
    QTextDocument doc;
    RtfReader::read(notedDocument(int(state.range(0))), &doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(&doc).size());
}
BENCHMARK(BM_WriteNotes300Pages)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
