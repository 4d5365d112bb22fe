#pragma once
#include "core/RtfCharState.h"
#include "core/RtfParaState.h"
#include "core/RtfTokenizer.h"

// How the character and paragraph control words change a group's properties.
class RtfProperties {
public:
    // Each returns false when the word is not one of its kind.
    static bool characterWord(int kw, const RtfToken &t, RtfCharState &c);
    static bool paragraphWord(int kw, const RtfToken &t, RtfParaState &p);
    // A word inside {\pn ...}: the old-style numbering of the paragraph.
    static void pnWord(int kw, const RtfToken &t, RtfParaState &pn);
};
