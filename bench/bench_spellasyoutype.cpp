#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "spell/SpellCommands.h"
#include "spell/SpellUnderliner.h"
#include "support/TestEnv.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

// Spelling as you type with the built dictionary. One keystroke (and the repaint that checks
// what changed) in 1 MB with the underlining on and off: goal under 2 ms more when on. Then
// underlining a freshly loaded 1 MB document to its end: goal under 0.3 s, in slices, with the
// longest slice reported (the window answers between slices).
namespace {

constexpr qsizetype OneMegabyte = 1024 * 1024;

QString prose()
{
    return BenchSupport::repeatedLines(
        QStringLiteral("A line of ordinary prose with a fwe misspelt wrods, long enough to wrap now and then.\r\n"),
        OneMegabyte);
}

void typeX(RichTextBox *t)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(t, &press);
    QApplication::sendEvent(t, &release);
}

bool haveDictionary(benchmark::State &state)
{
    if (SpellCommands::hasWords())
        return true;
    state.SkipWithError(qPrintable("no dictionary at " + SpellCommands::dictionaryPath()));
    return false;
}

void keystroke(benchmark::State &state)
{
    TestEnv env;
    env.settings->set("Options", "SpellAsYouType", state.range(0) ? "1" : "0");
    if (!haveDictionary(state))
        return;
    MDIForm1 frame;
    frame.Form_Load();
    frame.resize(1000, 800);
    Notepad *doc = frame.activeDocument();
    doc->Text1->setText(prose());
    doc->Text1->setSelStart(int(OneMegabyte / 2));
    doc->Text1->ensureCursorVisible();
    auto *u = doc->findChild<SpellUnderliner *>();
    while (!u->isComplete())
        QApplication::processEvents();
    doc->Text1->viewport()->repaint();
    for (auto _ : state) {
        typeX(doc->Text1);
        QApplication::processEvents();  // the repaint of what changed
    }
    doc->setChangedMarker(Notepad::NotChanged);
}

void freshDocument(benchmark::State &state)
{
    TestEnv env;
    if (!haveDictionary(state))
        return;
    MDIForm1 frame;
    frame.Form_Load();
    frame.resize(1000, 800);
    const QString text = prose();
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Notepad *doc = frame.NewDocument({});
        doc->Text1->setText(text);
        auto *u = doc->findChild<SpellUnderliner *>();
        QApplication::processEvents();
        SpellUnderliner::refreshAll();  // what the load started, from the beginning
        state.ResumeTiming();
        QElapsedTimer turn;
        while (!u->isComplete()) {
            turn.start();
            QApplication::processEvents();
            longest = qMax(longest, turn.nsecsElapsed());
        }
        state.PauseTiming();
        doc->setChangedMarker(Notepad::NotChanged);
        delete doc->parentWidget();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = double(longest) / 1e6;
}

} // namespace

BENCHMARK(keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(freshDocument)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
