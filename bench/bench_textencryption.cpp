/*
 * Times encryption and decryption of one megabyte of text with a fixed passphrase, in both hex and
 * binary form. The decryption runs encrypt once, outside the loop, and time only decrypt on that
 * result.
 */
#include "core/TextEncryption.h"

#include <benchmark/benchmark.h>

using namespace TextEncryption;

// One megabyte of prose-like text with line breaks and a few accented letters.
static QString megabyte()
{
    // The static lambda builds the text on the first call, and later calls return the same text.
    static const QString text = [] {
        const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, caf\u00e9 \u20ac12.\r\n");
        QString t;
        while (t.size() < 1024 * 1024)
            t += line;
        // The final line is cut short so the text is exactly 1024 * 1024 characters.
        t.truncate(1024 * 1024);
        return t;
    }();
    return text;
}

static void encryptForm(benchmark::State &state, Form form)
{
    const QString text = megabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(encrypt(text, u"correct horse", form));
    // Throughput counts characters of plain text, so the figures for both forms can be compared.
    state.SetBytesProcessed(state.iterations() * text.size());
}

static void decryptForm(benchmark::State &state, Form form)
{
    const QString cipher = encrypt(megabyte(), u"correct horse", form).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(decrypt(cipher, u"correct horse", form));
    state.SetBytesProcessed(state.iterations() * megabyte().size());
}

BENCHMARK_CAPTURE(encryptForm, hex, Form::Hex)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decryptForm, hex, Form::Hex)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encryptForm, binary, Form::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decryptForm, binary, Form::Binary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
