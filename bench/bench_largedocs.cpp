// Long paragraphs and big files in a shown frame: opening, typing, arranging and encrypting,
// each measured until the windows are idle again (layout done as far as it goes, frame painted).
// Run the 50 MB opening on its own (--benchmark_filter=Open50MB) for a clean memory peak.
#include "LargeDocs.h"
#include "editing/EncryptionCommands.h"

#include <benchmark/benchmark.h>
#include <ctime>

using namespace LargeDocs;

namespace {

constexpr qsizetype OneLineChars = 200000;
constexpr qsizetype FiftyMB = 50 * 1024 * 1024;

void BM_OpenOneLine(benchmark::State &state)
{
    Frame f;
    const QString path = writeFile(f.env, "oneline.txt", oneLine(state.range(0), state.range(1) != 0));
    for (auto _ : state) {
        f.open(path);
        state.PauseTiming();
        f.closeAll();
        state.ResumeTiming();
    }
}

// A keystroke in the middle of a file; arg 1 says whether the undo history records it.
// Keys typed in the middle of a file just opened, or at its end (`atEnd`).
void typeInFile(benchmark::State &state, const QString &text, bool atEnd = false)
{
    Frame f;
    Notepad *d = f.open(writeFile(f.env, "typed.txt", text));
    trackHistory(d, state.range(1) != 0);
    d->Text1->setSelStart(int(atEnd ? text.size() : text.size() / 2));
    QApplication::processEvents();
    for (auto _ : state)
        typeOne(d->Text1);
    trackHistory(d, true);
}

void BM_TypeInOneLine(benchmark::State &state) { typeInFile(state, oneLine(state.range(0), state.range(2) != 0)); }
void BM_TypeIn50MBPlain(benchmark::State &state) { typeInFile(state, prose(state.range(0))); }
void BM_TypeAtEndOf50MBPlain(benchmark::State &state) { typeInFile(state, prose(state.range(0)), true); }

// CPU time of this thread, for one key among several in a timed round.
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void pressKey(RichTextBox *t, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(t, &press);
    QApplication::sendEvent(t, &release);
    QApplication::processEvents();
}

// Keys typed right after opening a file of wrapping prose, whose paragraphs' heights are still
// estimated: at its end (after Ctrl+End) or at its start. Each round opens the file afresh.
// `key` is the CPU time per typed key, `worstKeyMs` the slowest key of all rounds, `jumpMs` the
// Ctrl+End (or Ctrl+Home) before them. Arg 1 turns spelling as you type on, whose pass over the
// new text runs in slices between the keys.
void typeJustOpened(benchmark::State &state, bool atEnd)
{
    constexpr int Keys = 20;
    Frame f;
    f.env.settings->set("Options", "SpellAsYouType", state.range(1) ? "1" : "0");
    const QString path = writeFile(f.env, "prose.txt", wrappingProse(state.range(0)));
    double worst = 0, jump = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RichTextBox *t = f.open(path)->Text1;
        t->setFocus();
        const double j0 = threadCpuSeconds();
        pressKey(t, atEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
        jump = qMax(jump, threadCpuSeconds() - j0);
        state.ResumeTiming();
        for (int i = 0; i < Keys; ++i) {
            const double t0 = threadCpuSeconds();
            typeOne(t);
            worst = qMax(worst, threadCpuSeconds() - t0);
        }
        state.PauseTiming();
        f.closeAll();
        state.ResumeTiming();
    }
    state.counters["key"] = benchmark::Counter(double(Keys) * double(state.iterations()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worstKeyMs"] = worst * 1000;
    state.counters["jumpMs"] = jump * 1000;
}

void BM_TypeAtEndJustOpened(benchmark::State &state) { typeJustOpened(state, true); }
void BM_TypeAtStartJustOpened(benchmark::State &state) { typeJustOpened(state, false); }

// The largest text Qt's own layout draws (just under the lazy layout's threshold): a key at the
// end right after opening, and a key in the middle once it is open.
constexpr qsizetype LargestOrdinary = RichTextBox::LazyLayoutChars - 4096;

void BM_OpenAndTypeAtEndOrdinary(benchmark::State &state)
{
    Frame f;
    const QString path = writeFile(f.env, "ordinary.txt", prose(LargestOrdinary));
    for (auto _ : state) {
        Notepad *d = f.open(path);
        d->Text1->moveCursor(QTextCursor::End);
        typeOne(d->Text1);
        f.settle();
        state.PauseTiming();
        f.closeAll();
        state.ResumeTiming();
    }
}

void BM_TypeInLargestOrdinary(benchmark::State &state) { typeInFile(state, prose(state.range(0))); }

void BM_ArrangeTwoOneLine(benchmark::State &state)
{
    Frame f;
    const QString path = writeFile(f.env, "a.txt", oneLine(OneLineChars));
    f.open(path);
    f.open(writeFile(f.env, "b.txt", oneLine(OneLineChars)));
    const Workspace::Arrangement how[] = {Workspace::Arrangement::TileHorizontal, Workspace::Arrangement::Cascade,
                                          Workspace::Arrangement::TileVertical, Workspace::Arrangement::Cascade};
    int i = 0;
    for (auto _ : state) {
        f.frame->Arrange(how[i++ % 4]);
        f.settle();
    }
}

void BM_EncryptHex(benchmark::State &state)
{
    Frame f;
    Notepad *d = f.frame->activeDocument();
    const QString plain = prose(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        d->Text1->setText(plain);
        f.settle();
        f.env.prompts.inputAnswers.push_back(QStringLiteral("correct horse"));
        state.ResumeTiming();
        EncryptionCommands::run(*d, TextEncryption::Form::Hex, true);
        f.settle();
    }
    state.counters["chars"] = d->Text1->document()->characterCount();
}

void BM_Open50MBPlain(benchmark::State &state)
{
    Frame f;
    const QString path = writeFile(f.env, "big.txt", prose(state.range(0)));
    const qint64 before = procStatusKb("VmRSS:");
    for (auto _ : state) {
        f.open(path);
        state.PauseTiming();
        state.counters["rssMB"] = double(procStatusKb("VmRSS:")) / 1024;
        state.counters["peakMB"] = double(procStatusKb("VmHWM:")) / 1024;
        state.counters["addedMB"] = double(procStatusKb("VmRSS:") - before) / 1024;
        f.closeAll();
        state.ResumeTiming();
    }
}

// The first bold word in a big plain file: until then the history keeps only the file's text,
// and this is where it copies the whole document once.
void BM_FirstBoldIn50MBPlain(benchmark::State &state)
{
    Frame f;
    const QString path = writeFile(f.env, "big.txt", prose(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Notepad *d = f.open(path);
        d->Text1->setSelStart(1000);
        d->Text1->setSelLength(4);
        f.settle();
        state.ResumeTiming();
        d->Text1->setSelBold(true);
        f.settle();
        state.PauseTiming();
        f.closeAll();
        state.ResumeTiming();
    }
}

} // namespace

// Arg 1: with blanks (words) or without (one unbroken run of digits).
BENCHMARK(BM_OpenOneLine)->Args({OneLineChars, 0})->Args({OneLineChars, 1})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TypeInOneLine)->Args({OneLineChars, 1, 0})->Args({OneLineChars, 0, 0})->Args({OneLineChars, 1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndTypeAtEndOrdinary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeInLargestOrdinary)->Args({LargestOrdinary, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeTwoOneLine)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_EncryptHex)->Arg(200 * 1024)->Arg(5 * 1024 * 1024)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TypeIn50MBPlain)->Args({FiftyMB, 1})->Args({FiftyMB, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAtEndOf50MBPlain)->Args({FiftyMB, 1})->Unit(benchmark::kMillisecond);
constexpr qsizetype TenMB = 10 * 1024 * 1024;
BENCHMARK(BM_TypeAtEndJustOpened)->Args({TenMB, 1})->Args({FiftyMB, 1})->Args({FiftyMB, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeAtStartJustOpened)->Args({TenMB, 1})->Args({FiftyMB, 1})->Args({FiftyMB, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open50MBPlain)->Arg(FiftyMB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstBoldIn50MBPlain)->Arg(FiftyMB)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
