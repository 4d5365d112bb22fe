#include "core/EditSpan.h"

#include <QtGlobal>

void EditSpan::reset(int count)
{
    m_markCount = m_count = count;
    m_from = m_to = 0;
    m_any = m_whole = false;
}

void EditSpan::changed(int position, int removed, int added, int count)
{
    const int oldCount = m_count;
    m_count = count;
    if (m_whole)
        return;
    if (position < 0 || removed < 0 || added < 0 || position + removed > oldCount
        || oldCount - removed + added != count) {
        m_whole = true;
        return;
    }
    // A notice may name the closing paragraph mark, which is no part of a stretch; both sides
    // then reach past the end by the same amount.
    const int over = qMax(0, position + removed - (oldCount - 1));
    position = qMin(position, oldCount - 1);
    const int oldEnd = qMax(position, position + removed - over);
    const int newEnd = qMax(position, position + added - over);
    if (!m_any) {
        m_any = true;
        m_from = position;
        m_to = newEnd;
    } else {
        // The stretch's end where the change leaves it; inside what was removed it cannot be
        // told, and the change's own end holds it.
        int to = m_to;
        if (to >= oldEnd)
            to += newEnd - oldEnd;
        else if (to > position)
            to = newEnd;
        m_from = qMin(m_from, position);
        m_to = qMax(to, newEnd);
    }
    if (m_to - m_from < m_count - m_markCount || m_to > m_count - 1)
        m_whole = true;
}
