#include "core/RtfKeywords.h"

#include <cstdint>

namespace {

using Kw = RtfKeywords::Kw;
using KeywordInfo = RtfKeywords::Info;

class KeywordTable {
public:
    KeywordTable()
    {
#define RTF_PLAIN(name) add(#name, RtfKeywords::k_##name, false);
#define RTF_DEST(name) add(#name, RtfKeywords::k_##name, true);
        RTF_KEYWORDS(RTF_PLAIN, RTF_DEST)
#undef RTF_PLAIN
#undef RTF_DEST
    }
    KeywordInfo find(std::string_view word) const
    {
        for (size_t i = hash(word);; i = (i + 1) & (Size - 1)) {
            const Slot &s = m_slots[i];
            if (s.name.empty())
                return {RtfKeywords::k_unknown, false};
            if (s.name == word)
                return s.info;
        }
    }

private:
    static constexpr size_t Size = 1024;
    struct Slot { std::string_view name; KeywordInfo info{RtfKeywords::k_unknown, false}; };
    static size_t hash(std::string_view w)
    {
        uint32_t h = 2166136261u;
        for (char c : w)
            h = (h ^ uint8_t(c)) * 16777619u;
        return h & (Size - 1);
    }
    void add(std::string_view name, Kw kw, bool destination)
    {
        size_t i = hash(name);
        while (!m_slots[i].name.empty())
            i = (i + 1) & (Size - 1);
        m_slots[i] = {name, {kw, destination}};
    }
    Slot m_slots[Size];
};

} // namespace

RtfKeywords::Info RtfKeywords::lookup(std::string_view word)
{
    static const KeywordTable table;
    return table.find(word);
}
