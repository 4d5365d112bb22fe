#pragma once

// The one stretch of a document that its change notices (QTextDocument::contentsChange) have
// touched since a mark: outside it the document is as it was at the mark, position for
// position. Edits far apart make one stretch that holds both.
class EditSpan {
public:
    // The document as it is now, with `count` characters (characterCount()), is the mark.
    void reset(int count);
    // One notice; `count` is the document's characterCount() after it.
    void changed(int position, int removed, int added, int count);

    bool isEmpty() const { return !m_any && !m_whole; }
    // A notice that did not add up: which stretch changed cannot be told.
    bool isWhole() const { return m_whole; }
    // The stretch in document positions now, [from, to).
    int from() const { return m_from; }
    int to() const { return m_to; }
    // How long the stretch was at the mark.
    int removed() const { return m_to - m_from - (m_count - m_markCount); }
    int count() const { return m_count; }

private:
    int m_markCount = 1;
    int m_count = 1;
    int m_from = 0;
    int m_to = 0;
    bool m_any = false;
    bool m_whole = false;
};
