#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class QTextDocument;
class QTextList;

// A copy of a document made a slice at a time, so that copying a large document never holds
// the thread that edits it for long: each step() copies about `sliceChars` characters (whole
// paragraphs, whole tables; a long plain paragraph in pieces). Edits made to the source meanwhile are carried into the part
// already copied: one inside a paragraph is copied over as it is, one that changes paragraphs
// cuts the copy back to the paragraph it starts in (the cut tail is removed a slice at a time).
// Lists that span slices stay one list. The finished copy is in step with the source and can be
// handed to another thread (take()).
class DocumentSnapshot : public QObject {
    Q_OBJECT
public:
    static constexpr int SliceChars = 32 * 1024;

    explicit DocumentSnapshot(const QTextDocument *source, int sliceChars = SliceChars);
    ~DocumentSnapshot() override;

    // Does one slice of work; true once the copy is complete and in step with the source.
    bool step();
    bool isComplete() const;
    // The finished copy, with the source's default font and images; it belongs to no thread
    // and to the caller. nullptr unless complete.
    QTextDocument *take();

private:
    void sourceChanged(int position, int removed, int added);
    void cutBackTo(int position);
    void joinLists(int from, int to);
    int copiedEnd() const;

    const QTextDocument *m_source;
    std::unique_ptr<QTextDocument> m_copy;
    int m_slice;
    int m_valid = 0;   // the copy's first m_valid characters are the source's
    QHash<const QTextList *, QPointer<QTextList>> m_lists;  // source list -> its copy
};
