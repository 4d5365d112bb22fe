// Find and Replace All in a 10 MB document, in a real window with its history.
#include "BenchSupport.h"
#include "app/MDIForm1.h"
#include "core/UndoHistory.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

// 100 characters a line, one "target" on each: 100,000 of them in 10 MB.
static QString sample()
{
    return BenchSupport::repeatedLines(
        QStringLiteral("Some ordinary words on a line of prose, and one target among them, long enough to wrap.....\r\n"),
        10'000'000);
}

// A frame with one document window holding the sample.
struct SampleWindow {
    TestEnv env;
    MDIForm1 frame;
    Notepad *doc;
    RichTextBox *t;
    SampleWindow()
    {
        frame.Form_Load();
        doc = frame.activeDocument();
        t = doc->Text1;
        t->setText(sample());
    }
};

static void BM_FindAbsentWord(benchmark::State &state)
{
    SampleWindow w;
    RichTextBox *t = w.t;
    for (auto _ : state) {
        const int at = t->Find("zebra", 0);
        if (at != -1)
            state.SkipWithError("found what is not there");
    }
    state.counters["MB"] = t->document()->characterCount() / 1e6;
}
BENCHMARK(BM_FindAbsentWord)->Unit(benchmark::kMillisecond);

// The first search after a change reads the text again.
static void BM_FindAbsentWordAfterAnEdit(benchmark::State &state)
{
    SampleWindow w;
    RichTextBox *t = w.t;
    for (auto _ : state) {
        state.PauseTiming();
        t->setSelStart(0);
        t->setSelText("x");
        state.ResumeTiming();
        if (t->Find("Zebra", 0) != -1)
            state.SkipWithError("found what is not there");
    }
}
BENCHMARK(BM_FindAbsentWordAfterAnEdit)->Unit(benchmark::kMillisecond);

static void BM_ReplaceAll100k(benchmark::State &state)
{
    SampleWindow w;
    Notepad *doc = w.doc;
    RichTextBox *t = w.t;
    const QString text = sample();
    int replaced = 0;
    qsizetype entryBytes = 0, entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t->setText(text);
        const qsizetype before = doc->history().bytesHeld();
        const qsizetype entriesBefore = doc->history().UndoStack().size();
        state.ResumeTiming();
        replaced = t->ReplaceAll("target", "aim", {});
        state.PauseTiming();
        entries = doc->history().UndoStack().size() - entriesBefore;
        entryBytes = doc->history().bytesHeld() - before;
        state.ResumeTiming();
    }
    state.counters["replaced"] = replaced;
    state.counters["entries"] = double(entries);
    // What the entry holds beyond its two texts (removed and inserted stretch, 2 bytes a char).
    const UndoElement &e = doc->history().UndoStack().last();
    state.counters["entryKB"] = entryBytes / 1024.0;
    state.counters["beyondTextsKB"] = (entryBytes - 2 * (e.removed.size() + e.inserted.size())) / 1024.0;
}
BENCHMARK(BM_ReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
