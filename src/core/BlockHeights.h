#pragma once
#include <cstddef>
#include <vector>

// The heights of a document's paragraphs in order, with sums of any prefix and the paragraph at a
// given offset in O(log n) (a Fenwick tree). Replacing a run of paragraphs costs O(n), which only
// edits that add or remove paragraphs pay.
class BlockHeights {
public:
    int size() const { return int(m_values.size()); }
    double at(int i) const { return m_values[size_t(i)]; }
    double total() const { return before(size()); }
    // The sum of the heights of paragraphs [0, i).
    double before(int i) const;
    void set(int i, double height);
    // Replaces `removed` entries from `first` with `inserted` entries of `height`.
    void splice(int first, int removed, int inserted, double height);
    void assign(int count, double height) { splice(0, size(), count, height); }
    // The paragraph whose span [before(i), before(i + 1)) holds `offset`; clamped to the ends.
    int find(double offset) const;

private:
    void rebuild();

    std::vector<double> m_values;
    std::vector<double> m_tree; // 1-based partial sums
};
