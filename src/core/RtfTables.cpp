#include "core/RtfTables.h"

namespace {

QTextListFormat::Style styleOfNfc(int nfc)
{
    switch (nfc) {
    case 23: return QTextListFormat::ListDisc;
    case 255: return QTextListFormat::ListStyleUndefined;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    default: return QTextListFormat::ListDecimal;
    }
}

} // namespace

std::optional<QTextListFormat::Style> RtfTables::listStyle(const RtfParaState &p, qint64 *key) const
{
    if (p.ls > 0) {
        const int level = qBound(0, p.level, 8);
        *key = qint64(p.ls) * 16 + level;
        const auto ov = overrides.constFind(p.ls);
        if (ov != overrides.constEnd()) {
            const auto def = lists.constFind(*ov);
            if (def != lists.constEnd() && !def->isEmpty())
                return styleOfNfc(def->value(level, def->first()));
        }
        if (!p.pn)
            return QTextListFormat::ListDisc;
    }
    if (p.pn) {
        *key = -1 - (qBound(0, p.pnStyle + 16, 31) * 16 + qBound(0, p.pnLevel, 15));
        return QTextListFormat::Style(p.pnStyle);
    }
    return std::nullopt;
}
