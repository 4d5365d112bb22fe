/*
 * Each iteration composes the text again before printing, so the timing covers both steps, while
 * the counters and any error come from the outcome of the last run only.
 */
#include "PrintBenchSupport.h"
#include "print/DocumentPrint.h"

#include <QFileInfo>

// Printing a 300-page document to a PDF file, composing included.
namespace {

void printToPdf(benchmark::State &state)
{
    LongDocument d;
    DocumentPrint::Outcome out;
    for (auto _ : state) {
        DocumentPrint::composeText(*d.frame, *d.doc);
        out = DocumentPrint::PrintDocumentPages(*d.doc->rtfTmp, 1425, 1425, 1425, 1425);
    }
    state.counters["pages"] = out.pages;
    // Size in megabytes of the file left by the last print, read after the loop.
    state.counters["MB"] = QFileInfo(d.env.printer.outputFile).size() / 1e6;
    if (!out.error.isEmpty())
        state.SkipWithError(qPrintable(out.error));
}
BENCHMARK(printToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
