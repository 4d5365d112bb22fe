/*
 * Measures loading the spelling dictionary and a full check over about a megabyte of text, once
 * with fixed prose and once with every word the dictionary holds. The check runs load the
 * dictionary once, outside the timed loop. They build a new checker over those words on every
 * iteration and check a RichTextBox that holds the text.
 */
#include "document/RichTextBox.h"
#include "spell/SpellCommands.h"
#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"
#include "support/TestEnv.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

// Loading the built dictionary, and a check run over 1 MB of correctly spelt text (nothing
// is asked). Goals: load under 20 ms, 1 MB checked under 0.1 s.
namespace {

constexpr qsizetype OneMegabyte = 1024 * 1024;

void load(benchmark::State &state)
{
    const QString path = SpellCommands::dictionaryPath();
    for (auto _ : state) {
        const auto words = clsSpellCheck::LoadDict(path);
        // A load that holds no words ends the run as an error, so no time is reported for it.
        if (!words->HoldsWords()) {
            state.SkipWithError(qPrintable("no dictionary at " + path));
            break;
        }
        benchmark::DoNotOptimize(words.get());
    }
}

// Every word the dictionary holds, in its order, until the text is 1 MB.
QString dictionaryWords(const clsSpellWords &words)
{
    QString text;
    int onLine = 0;
    for (int r = 0; r < clsSpellWords::IndexEntries && text.size() < OneMegabyte; ++r) {
        const clsSpellWords::SoundexEntry &e = words.Entry(r);
        if (e.Count <= 0)
            continue;
        // Row r stands for the letter r % Letters places after 'a', which GetList takes along with
        // the entry's start and length.
        const QChar letter(u'a' + r % clsSpellWords::Letters);
        for (const QString &w : words.Block(e.BlockNumber).GetList(letter, e.Start, e.Length, words)) {
            text += w;
            text += ++onLine % 12 ? QStringLiteral(" ") : QStringLiteral(".\r\n");
        }
    }
    // The loop checks the size only between index rows, so the text can pass a megabyte; left()
    // cuts the result to at most OneMegabyte characters.
    return BenchSupport::repeatedLines(text, OneMegabyte).left(OneMegabyte);
}

QString prose()
{
    return BenchSupport::repeatedLines(
        QStringLiteral("The quick brown fox jumps over the lazy dog, while the farmer's children watch "
                       "from their window and count 3 clouds drifting across a quiet afternoon sky.\r\n"),
        OneMegabyte);
}

void checkRun(benchmark::State &state, bool fromDictionary)
{
    TestEnv env;
    const auto words = clsSpellCheck::LoadDict(SpellCommands::dictionaryPath());
    if (!words->HoldsWords()) {
        state.SkipWithError("no dictionary");
        return;
    }
    RichTextBox editor;
    editor.setText(fromDictionary ? dictionaryWords(*words) : prose());
    for (auto _ : state) {
        clsSpellCheck checker(words);
        // A failed check or any recorded prompt stops the run; value(0) yields an empty prompt
        // when nothing was asked, so the message still builds.
        if (!checker.CheckTextBox(&editor) || !env.prompts.asked.isEmpty()) {
            state.SkipWithError(qPrintable("asked about " + env.prompts.asked.value(0).text));
            break;
        }
    }
    // The text length is counted in characters and reported as the bytes figure.
    state.SetBytesProcessed(int64_t(state.iterations()) * editor.Text().size());
}

} // namespace

BENCHMARK(load)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkRun, prose_1MB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkRun, every_dictionary_word_1MB, true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
