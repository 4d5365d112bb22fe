#include "app/MDIForm1.h"
#include "core/UndoHistory.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FakePromptService.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <functional>

// One typed character in a real document window, with everything a keystroke sets off:
// the change marker, the undo history, the status bar, the font toolbar and link marking.
// Then one Undo of a typed character in the same kind of window. For typing, a second argument
// of 1 turns the undo history's recording off, to show what the rest of a keystroke costs.
namespace {

QString textOf(qsizetype chars)
{
    return BenchSupport::repeatedLines(
        QStringLiteral("A line of ordinary prose, long enough to wrap now and then in a window.\r\n"), chars);
}

void typeX(RichTextBox *t)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(t, &press);
    QApplication::sendEvent(t, &release);
}

// A frame with one document holding `chars` characters, the caret in the middle.
void withDocument(benchmark::State &state, const std::function<void(Notepad *)> &run)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("s.ini"));
    FakePromptService prompts;
    Services::setSettings(&settings);
    Services::setPrompts(&prompts);
    {
        MDIForm1 frame;
        frame.Form_Load();
        frame.resize(1000, 800);
        Notepad *doc = frame.activeDocument();
        doc->Text1->setText(textOf(state.range(0)));
        doc->Text1->setSelStart(int(state.range(0) / 2));
        QApplication::processEvents();
        auto &history = const_cast<UndoHistory &>(doc->history());
        history.setTrackChanges(state.range(1) == 0);
        run(doc);
        history.setTrackChanges(true);
        doc->setChangedMarker(Notepad::NotChanged);
    }
    Services::setSettings(nullptr);
    Services::setPrompts(nullptr);
}

void typing(benchmark::State &state)
{
    withDocument(state, [&](Notepad *doc) {
        for (auto _ : state)
            typeX(doc->Text1);
    });
}

void undoTyping(benchmark::State &state)
{
    withDocument(state, [&](Notepad *doc) {
        for (auto _ : state) {
            state.PauseTiming();
            typeX(doc->Text1);
            state.ResumeTiming();
            doc->Undo();
        }
    });
}

} // namespace

BENCHMARK(typing)
    ->ArgsProduct({{10 * 1024, 1024 * 1024, 5 * 1024 * 1024, 10 * 1024 * 1024}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(typing)->Args({50 * 1024 * 1024, 0})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(undoTyping)->Args({5 * 1024 * 1024, 0})->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(undoTyping)->Args({50 * 1024 * 1024, 0})->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
