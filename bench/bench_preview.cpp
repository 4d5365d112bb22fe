#include "PrintBenchSupport.h"
#include "print/DocPreview.h"
#include "print/DocumentPrint.h"

#include <QComboBox>

// Print preview of a 300-page document: opening it (page count, first page, five zoom
// pictures) and showing one page.
namespace {

void previewOpen(benchmark::State &state)
{
    LongDocument d;
    int pages = 0;
    for (auto _ : state) {
        DocPreview preview(*d.frame, *d.doc);
        preview.Form_Load();
        pages = preview.TotalPages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(previewOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of opening: composing the text, and laying it out to count the pages.
void previewCompose(benchmark::State &state)
{
    LongDocument d;
    for (auto _ : state)
        DocumentPrint::composeText(*d.frame, *d.doc);
}
BENCHMARK(previewCompose)->Unit(benchmark::kMillisecond)->UseRealTime();

void previewCount(benchmark::State &state)
{
    LongDocument d;
    DocPreview preview(*d.frame, *d.doc);
    preview.Form_Load();
    for (auto _ : state) {
        d.doc->rtfTmp->formatRange(false, nullptr);
        benchmark::DoNotOptimize(preview.PageCtnProc());
    }
}
BENCHMARK(previewCount)->Unit(benchmark::kMillisecond)->UseRealTime();

void previewShowPage(benchmark::State &state)
{
    LongDocument d;
    DocPreview preview(*d.frame, *d.doc);
    preview.Form_Load();
    const int last = preview.cboPageNo->count() - 1;
    int page = last;
    for (auto _ : state) {
        // The last page and the one before it, in turn, so every step draws a page.
        preview.cboPageNo->setCurrentIndex(page);
        page = page == last ? last - 1 : last;
    }
    state.counters["pages"] = preview.TotalPages;
}
BENCHMARK(previewShowPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
