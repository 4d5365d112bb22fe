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

// One typed character in a real document window, with everything a keystroke sets off:
// the change marker, the undo history, the status bar, the font toolbar and link marking.
// Arg 1 turns the undo history's recording off, to show what the rest of a keystroke costs.
namespace {

QString textOf(qsizetype chars)
{
    return BenchSupport::repeatedLines(
        QStringLiteral("A line of ordinary prose, long enough to wrap now and then in a window.\r\n"), chars);
}

void typing(benchmark::State &state)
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
        RichTextBox *t = frame.activeDocument()->Text1;
        t->setText(textOf(state.range(0)));
        t->setSelStart(int(state.range(0) / 2));
        QApplication::processEvents();
        auto &history = const_cast<UndoHistory &>(frame.activeDocument()->history());
        history.setTrackChanges(state.range(1) == 0);
        for (auto _ : state) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
            QApplication::sendEvent(t, &press);
            QApplication::sendEvent(t, &release);
        }
        history.setTrackChanges(true);
        frame.activeDocument()->setChangedMarker(Notepad::NotChanged);
    }
    Services::setSettings(nullptr);
    Services::setPrompts(nullptr);
}

} // namespace

BENCHMARK(typing)
    ->ArgsProduct({{10 * 1024, 1024 * 1024, 5 * 1024 * 1024, 10 * 1024 * 1024}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
