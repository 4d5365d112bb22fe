#include "core/RtfRowReader.h"

#include "core/RtfKeywords.h"

using enum RtfKeywords::Kw;

namespace {
constexpr int MaxTwips = 31680 * 4; // wider than any page
}

void RtfRowReader::rowDone(int depth)
{
    m_done[clampDepth(depth)] = true;
}

bool RtfRowReader::word(int kw, const RtfToken &t, int depth)
{
    const int d = clampDepth(depth);
    RtfRowDef &row = m_rows[d];
    if (m_done[d] && d > 0 && kw != k_trowd && kw != k_brdrs && kw != k_brdrw && kw != k_brdrcf) {
        m_done[d] = false;
        row = RtfRowDef();
    }
    switch (kw) {
    case k_trowd:
        row = RtfRowDef();
        m_done[d] = false;
        m_cell = RtfCellDef();
        m_border = nullptr;
        return true;
    case k_cellx:
        if (int(row.cells.size()) < MaxCells) {
            m_cell.right = t.paramIn(-MaxTwips, MaxTwips);
            row.cells.push_back(m_cell);
        }
        m_cell = RtfCellDef();
        m_border = nullptr;
        return true;
    case k_trql: row.align = 0; break;
    case k_trqr: row.align = 1; break;
    case k_trqc: row.align = 2; break;
    case k_trleft: row.left = t.paramIn(-MaxTwips, MaxTwips); break;
    case k_trgaph: row.gap = t.paramIn(0, 1440); break;
    case k_clmgf: m_cell.mergeFirst = true; break;
    case k_clmrg: m_cell.merged = true; break;
    case k_clvmgf: m_cell.vMergeFirst = true; break;
    case k_clvmrg: m_cell.vMerged = true; break;
    case k_clcbpat: m_cell.background = t.paramIn(-1, 1 << 20); break;
    case k_clcfpat: m_cell.pattern = t.paramIn(-1, 1 << 20); break;
    case k_clshdng: m_cell.shading = t.paramIn(0, 10000); break;
    case k_clbrdrt: m_border = &m_cell.border[RtfCellDef::Top]; break;
    case k_clbrdrl: m_border = &m_cell.border[RtfCellDef::Left]; break;
    case k_clbrdrb: m_border = &m_cell.border[RtfCellDef::Bottom]; break;
    case k_clbrdrr: m_border = &m_cell.border[RtfCellDef::Right]; break;
    case k_trbrdrt: m_border = &row.border[RtfCellDef::Top]; break;
    case k_trbrdrl: m_border = &row.border[RtfCellDef::Left]; break;
    case k_trbrdrb: m_border = &row.border[RtfCellDef::Bottom]; break;
    case k_trbrdrr: m_border = &row.border[RtfCellDef::Right]; break;
    case k_brdrs: case k_brdrth: case k_brdrsh: case k_brdrhair:
    case k_brdrdb: case k_brdrdot: case k_brdrdash: case k_brdrnone: case k_brdrnil:
        if (!m_border)
            return false; // a paragraph's or a picture's border
        m_border->set = true;
        m_border->style = kw == k_brdrdb ? RtfBorder::Double
                        : kw == k_brdrdot ? RtfBorder::Dotted
                        : kw == k_brdrdash ? RtfBorder::Dashed
                        : (kw == k_brdrnone || kw == k_brdrnil) ? RtfBorder::None
                                                                : RtfBorder::Solid;
        if (m_border->style != RtfBorder::None && m_border->width == 0)
            m_border->width = kw == k_brdrth ? 30 : 15;
        return true;
    case k_brdrw:
        if (!m_border)
            return false;
        m_border->width = t.paramIn(0, 1440);
        return true;
    case k_brdrcf:
        if (!m_border)
            return false;
        m_border->colour = t.paramIn(-1, 1 << 20);
        return true;
    default:
        return false;
    }
    if (kw != k_clbrdrt && kw != k_clbrdrl && kw != k_clbrdrb && kw != k_clbrdrr && kw != k_trbrdrt
        && kw != k_trbrdrl && kw != k_trbrdrb && kw != k_trbrdrr)
        m_border = nullptr;
    return true;
}
