// libFuzzer entry for the RTF tokenizer and parser alone: the body goes to a sink that only
// checks what it is given, so no document is built and inputs run fast. See FuzzInput.h for
// how an input becomes the bytes read.
#include "FuzzInput.h"
#include "core/RtfParser.h"
#include "core/RtfSink.h"
#include "core/RtfTables.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Checks the promises the parser makes to every sink.
class CheckingSink : public RtfSink {
public:
    void text(const QChar *chars, qsizetype n, const RtfCharState &cs, const RtfParaState &ps) override
    {
        checkText(chars, n);
        if (cs.halfPoints < 2 || cs.halfPoints > 3276 || ps.level < 0 || ps.level > 8 || ps.ls < 0)
            std::abort();
        characters += n;
    }
    void listText(const QChar *chars, qsizetype n, const RtfCharState &) override { checkText(chars, n); }
    void picture(const RtfPicture &pic, const RtfParaState &) override
    {
        if (pic.words.size() > 2048 || pic.scalex < 1 || pic.scaley < 1)
            std::abort();
        ++pictures;
    }
    void paragraphEnd(const RtfParaState &) override { ++paragraphs; }
    void softParagraphEnd(const RtfParaState &) override {}
    void finish(const RtfParaState &) override
    {
        if (finished++)
            std::abort(); // the body ends once
    }

    qsizetype characters = 0;
    int paragraphs = 0, pictures = 0, finished = 0;

private:
    static void checkText(const QChar *chars, qsizetype n)
    {
        if (n <= 0)
            std::abort();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = chars[i].unicode();
            // Characters that would break a document's structure never reach a sink.
            if ((c < 0x20 && c != '\t') || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1)
                std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    RtfTables tables;
    CheckingSink sink;
    RtfParser parser(bytes, qMax<qsizetype>(0, bytes.indexOf('{')), &tables, &sink);
    parser.run();
    if (sink.finished != 1)
        std::abort();
    return 0;
}
