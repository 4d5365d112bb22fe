// Autosaving a 10 MB document in a real window: how long the editor's thread is held at a time
// during one autosave (the goal is under 10 ms: the start, then each turn of the event loop
// that copies a slice) and how long until the entry is on disk (under 2 s). Also the largest
// document whose RTF is still made on the editor's thread.
#include "BenchSupport.h"
#include "app/MDIForm1.h"
#include "core/LargeBuffers.h"
#include "core/RecoveryStore.h"
#include "core/RtfWriter.h"
#include "document/AutoSaver.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <algorithm>
#include <vector>

namespace {

// Prose with a bold word on every line, 100 characters a line.
void fill(RichTextBox *t, qsizetype chars)
{
    t->setText(BenchSupport::repeatedLines(
        QStringLiteral("Some ordinary words on a line of prose, with one bold word among them, long enough to wrap.\r\n"),
        chars));
    QTextCursor c(t->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const qsizetype end = t->document()->characterCount() - 20;
    for (int i = 0; i < 2000; ++i) {
        c.setPosition(int(qsizetype(i) * end / 2000) + 1);
        c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        c.mergeCharFormat(bold);
    }
}

void autosave(benchmark::State &state, qsizetype chars)
{
    TestEnv env;
    MDIForm1 frame;
    frame.Form_Load();
    Notepad *doc = frame.activeDocument();
    fill(doc->Text1, chars);
    AutoSaver &saver = frame.autoSaver();
    saver.setMinutes(0);   // the benchmark says when
    double writeMs = 0, worstUiMs = 0, turns = 0;
    std::vector<double> all;
    int n = 0;
    bool written = false;
    QObject::connect(&saver, &AutoSaver::written, [&] { written = true; });
    for (auto _ : state) {
        state.PauseTiming();
        doc->Text1->setSelStart(0);
        doc->Text1->setSelText("x");
        // What the edit itself set going (layout, status bar, spelling) is not the autosave's.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        written = false;
        state.ResumeTiming();
        QElapsedTimer clock, turn;
        clock.start();
        turn.start();
        saver.save(doc);
        double worst = turn.nsecsElapsed() / 1e6;
        // The editor's thread goes on turning its event loop while the copy and the write go on.
        while (!written) {
            turn.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double ms = turn.nsecsElapsed() / 1e6;
            worst = qMax(worst, ms);
            all.push_back(ms);
            ++turns;
        }
        state.PauseTiming();
        writeMs += clock.nsecsElapsed() / 1e6;
        worstUiMs = qMax(worstUiMs, worst);
        ++n;
        state.ResumeTiming();
    }
    state.counters["MB"] = doc->Text1->document()->characterCount() / 1e6;
    state.counters["worstUiMs"] = worstUiMs;
    state.counters["writtenMs"] = n ? writeMs / n : 0;
    state.counters["turns"] = n ? turns / n : 0;
    // A long turn now and then is the system's (two cores, one writing): the share matters.
    std::sort(all.begin(), all.end());
    state.counters["p99UiMs"] = all.empty() ? 0 : all[all.size() * 99 / 100];
    state.counters["turnsOver10ms"] = double(std::count_if(all.begin(), all.end(), [](double ms) { return ms > 10; }));
    const RecoveryStore &store = frame.recoveryStore();
    state.counters["entryMB"] = RecoveryStore::read(store.folder() + "/" + store.fileNameFor(doc->number())).rtf.size() / 1e6;
}

} // namespace

// The time measured is one autosave until its entry is written, with the event loop turning.
static void BM_AutoSave10MB(benchmark::State &state) { autosave(state, 10'000'000); }
BENCHMARK(BM_AutoSave10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_AutoSaveLargestInline(benchmark::State &state) { autosave(state, AutoSaver::InlineChars - 100); }
BENCHMARK(BM_AutoSaveLargestInline)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    // As the program does (app/main.cpp); CORVINA_BENCH_HEAP=1 measures without it.
    if (!qEnvironmentVariableIsSet("CORVINA_BENCH_HEAP"))
        LargeBuffers::mapSeparately();
    return BenchSupport::runWithWidgets(argc, argv);
}
