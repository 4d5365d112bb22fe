#include "core/RtfProperties.h"

#include "core/RtfKeywords.h"
#include "core/RtfUnderlines.h"

#include <QTextListFormat>
#include <climits>

using enum RtfKeywords::Kw;

bool RtfProperties::characterWord(int kw, const RtfToken &t, RtfCharState &c)
{
    const bool on = !t.hasParam || t.param != 0;
    switch (kw) {
    case k_plain: {
        const int link = c.link;
        c = RtfCharState();
        c.link = link;
        break;
    }
    case k_b: c.bold = on; break;
    case k_i: c.italic = on; break;
    case k_ul: case k_uld: case k_uldash: case k_uldashd: case k_uldashdd: case k_uldb:
    case k_ulhwave: case k_ulldash: case k_ulth: case k_ulthd: case k_ulthdash:
    case k_ulthdashd: case k_ulthdashdd: case k_ulthldash: case k_ululdbwave: case k_ulw:
    case k_ulwave:
        c.underline = on;
        c.underlineKind = qint8(on ? RtfUnderlines::kindOf(kw) : 0);
        break;
    case k_ulnone:
        c.underline = false;
        c.underlineKind = 0;
        break;
    case k_scaps: c.caps = on ? 1 : 0; break;
    case k_caps: c.caps = on ? 2 : 0; break;
    case k_strike: case k_striked: c.strike = on; break;
    case k_super: c.vertical = 1; break;
    case k_sub: c.vertical = 2; break;
    case k_nosupersub: c.vertical = 0; break;
    case k_up: c.offsetTwips = (t.hasParam ? t.paramIn(-3276, 3276) : 6) * 10; break;
    case k_dn: c.offsetTwips = -(t.hasParam ? t.paramIn(-3276, 3276) : 6) * 10; break;
    case k_corvinaup: c.offsetTwips = t.paramIn(-32767, 32767); break;
    case k_f: c.font = t.param; break;
    case k_fs: c.halfPoints = t.hasParam ? t.paramIn(2, 3276) : 24; break;
    case k_cf: c.foreground = t.param; break;
    case k_highlight: c.background = t.param > 0 ? t.param : -1; break;
    case k_cb: case k_chcbpat: c.background = t.param; break;
    case k_v: c.hidden = on; break;
    default: return false;
    }
    return true;
}

bool RtfProperties::paragraphWord(int kw, const RtfToken &t, RtfParaState &p)
{
    switch (kw) {
    case k_pard: p = RtfParaState(); break;
    case k_ql: p.align = 0; break;
    case k_qr: p.align = 1; break;
    case k_qc: p.align = 2; break;
    case k_qj: case k_qd: p.align = 3; break;
    case k_li: case k_lin: p.left = t.paramIn(-RtfMaxIndentTwips, RtfMaxIndentTwips); break;
    case k_ri: case k_rin: p.right = t.paramIn(-RtfMaxIndentTwips, RtfMaxIndentTwips); break;
    case k_fi: p.first = t.paramIn(-RtfMaxIndentTwips, RtfMaxIndentTwips); break;
    case k_ls: p.ls = t.paramIn(0, INT_MAX); break;
    case k_ilvl: p.level = t.paramIn(0, 8); break;
    case k_intbl: p.table = qMax<qint8>(p.table, 1); break;
    case k_itap: p.table = qint8(t.hasParam ? t.paramIn(0, 16) : 1); break;
    case k_ltrpar: p.direction = 1; break;
    case k_rtlpar: p.direction = 2; break;
    case k_pagebb: p.pageBreakBefore = !t.hasParam || t.param != 0; break;
    case k_sb: p.spaceBefore = t.paramIn(0, RtfMaxIndentTwips); break;
    case k_sa: p.spaceAfter = t.paramIn(0, RtfMaxIndentTwips); break;
    case k_sl: p.lineSpacing = t.paramIn(-RtfMaxIndentTwips, RtfMaxIndentTwips); break;
    case k_slmult: p.lineMultiple = t.param == 1; break;
    case k_s: p.style = t.paramIn(0, INT_MAX); break;
    case k_outlinelevel: p.outline = t.paramIn(0, 9); break;
    case k_tqr: p.nextTab.kind = 1; break;
    case k_tqc: p.nextTab.kind = 2; break;
    case k_tqdec: p.nextTab.kind = 3; break;
    case k_tldot: case k_tlmdot: p.nextTab.leader = '.'; break;
    case k_tlhyph: p.nextTab.leader = '-'; break;
    case k_tlul: p.nextTab.leader = '_'; break;
    case k_tlth: p.nextTab.leader = 't'; break;
    case k_tleq: p.nextTab.leader = '='; break;
    default: return false;
    }
    return true;
}

void RtfProperties::pnWord(int kw, const RtfToken &t, RtfParaState &pn)
{
    switch (kw) {
    case k_pnlvlblt: pn.pnStyle = QTextListFormat::ListDisc; break;
    case k_pnlvlbody:
        if (pn.pnStyle == 0)
            pn.pnStyle = QTextListFormat::ListDecimal;
        break;
    case k_pnlvlcont: pn.pnStyle = 0; break;
    case k_pnlvl:
        pn.pnLevel = t.paramIn(1, 9) - 1;
        if (pn.pnStyle == 0)
            pn.pnStyle = QTextListFormat::ListDecimal;
        break;
    case k_pndec: case k_pncard: case k_pnord: case k_pnordt:
        pn.pnStyle = QTextListFormat::ListDecimal;
        break;
    case k_pnucrm: pn.pnStyle = QTextListFormat::ListUpperRoman; break;
    case k_pnlcrm: pn.pnStyle = QTextListFormat::ListLowerRoman; break;
    case k_pnucltr: pn.pnStyle = QTextListFormat::ListUpperAlpha; break;
    case k_pnlcltr: pn.pnStyle = QTextListFormat::ListLowerAlpha; break;
    default: break;
    }
}
