/*
 * Keeps each paragraph's height in m_values and a 1-based Fenwick tree of partial sums in m_tree.
 * set changes one value and patches the tree along one path. splice edits the values and then
 * rebuilds the whole tree. before and find read only the tree, so it must match m_values after
 * every change.
 */
#include "core/BlockHeights.h"

#include <algorithm>

double BlockHeights::before(int i) const
{
    double sum = 0;
    // An index past the end is clamped to size(), so before(size() + 5) equals total(). Each step
    // drops the lowest set bit: before(6) adds slot 6, then slot 4.
    for (int k = std::min(i, size()); k > 0; k -= k & -k)
        sum += m_tree[size_t(k)];
    return sum;
}

void BlockHeights::set(int i, double height)
{
    const double delta = height - m_values[size_t(i)];
    if (delta == 0)
        return;
    m_values[size_t(i)] = height;
    // Slot k covers value k - 1, so the walk starts at i + 1. For i = 2 and size 8, the delta goes
    // into slots 3, 4 and 8.
    for (int k = i + 1; k <= size(); k += k & -k)
        m_tree[size_t(k)] += delta;
}

void BlockHeights::splice(int first, int removed, int inserted, double height)
{
    // Out-of-range arguments are clamped, so a splice past the end appends and an oversized
    // `removed` stops at the end.
    first = std::clamp(first, 0, size());
    removed = std::clamp(removed, 0, size() - first);
    const auto at = m_values.begin() + first;
    if (removed == inserted) {
        std::fill(at, at + removed, height);
    } else {
        m_values.erase(at, at + removed);
        m_values.insert(m_values.begin() + first, size_t(inserted), height);
    }
    rebuild();
}

void BlockHeights::rebuild()
{
    const int n = size();
    m_tree.assign(size_t(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        m_tree[size_t(k)] += m_values[size_t(k - 1)];
        // Builds in O(n): each slot, once complete, adds itself to the slot that covers it next.
        // With n = 4, slot 1 goes into slot 2, slot 2 into slot 4, and slot 3 into slot 4.
        const int parent = k + (k & -k);
        if (parent <= n)
            m_tree[size_t(parent)] += m_tree[size_t(k)];
    }
}

int BlockHeights::find(double offset) const
{
    const int n = size();
    if (n == 0)
        return 0;
    // Descend the tree: the largest prefix whose sum stays at or below `offset`.
    int pos = 0;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    double remaining = offset;
    for (; step > 0; step /= 2) {
        const int next = pos + step;
        if (next <= n && m_tree[size_t(next)] <= remaining) {
            pos = next;
            remaining -= m_tree[size_t(next)];
        }
    }
    // An offset at or beyond total() ends with pos = n and is clamped to the last paragraph.
    return std::min(pos, n - 1);
}
