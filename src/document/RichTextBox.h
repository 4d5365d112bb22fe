#pragma once
#include "core/EditorLayout.h"
#include "core/FileFormat.h"
#include "core/TextSearch.h"

#include <QColor>
#include <QTextEdit>
#include <memory>
#include <optional>

class EditorLayout;
class ScaledDevice;
class LongOperation;
class RangeFormatter;
struct FormatRange;

// The rich-text editing control. Positions are 0-based with a line break counting as CR LF
// (see core/TextPositions). A `Sel...` getter returns nullopt when the selection mixes values.
// `SelIndent` is in points (the indent prompts ask for points); `SelCharOffset` in twips.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    // Shows the busy cursor while work that takes long runs (`starting` true, then false).
    static void longWork(bool starting);
    enum FileType { RtfType = 0, TextType = 1 };
    // From these sizes on, loading, saving and replacing the text show the busy cursor (and for
    // files a progress bar): they take about half a second or more.
    static constexpr qint64 LongFileBytes = 1024 * 1024;
    static constexpr int LongTextChars = 1024 * 1024;
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };

    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    QString Text() const;
    void setText(const QString &text);
    // Replaces the whole content, as one change, with plain paragraphs: no character or
    // paragraph formatting and no lists.
    void setPlainParagraphs(const QString &text);

    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int len);
    QString SelText() const;
    void setSelText(const QString &text);

    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    std::optional<QColor> SelColor() const;
    void setSelColor(const QColor &colour);
    std::optional<int> SelAlignment() const;
    void setSelAlignment(int alignment);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    std::optional<bool> SelHangingIndent() const;
    void setSelHangingIndent(bool on);
    std::optional<double> SelIndent() const;   // points
    void setSelIndent(double points);
    std::optional<int> SelCharOffset() const;
    void setSelCharOffset(int twips);

    // Replaces the whole content. Type 0 reads RTF (anything not starting "{\rtf" as text).
    // Returns false and sets lastError() when the file cannot be read; `read` gets the format
    // the file was in.
    bool LoadFile(const QString &path, int type = RtfType, FileFormat *read = nullptr);
    // The same from a file's bytes, already read.
    // `name` is the file's, for the busy indicator.
    bool LoadBytes(QByteArray bytes, int type = RtfType, FileFormat *read = nullptr, const QString &name = QString());
    // Writes the whole content; false and lastError() on failure (the old file stays intact).
    bool SaveFile(const QString &path, int type = RtfType);
    bool SaveFile(const QString &path, const FileFormat &format);
    QString lastError() const { return m_lastError; }

    // The first match at or after `start` (up: the last one ending at or before `start`), or -1;
    // the match becomes the selection. Case-insensitive unless `options` say otherwise.
    int Find(const QString &text, int start, int end = -1, const SearchOptions &options = {});
    // Replaces every match in one change of the document (one entry of the window's history);
    // returns the number replaced. Matches lie within a paragraph.
    int ReplaceAll(const QString &text, const QString &replacement, const SearchOptions &options = {});
    int GetLineFromChar(int pos) const;
    void SetFocus();

    // The control's messages.
    void WmCut() { cut(); }
    void WmCopy() { copy(); }
    void WmPaste() { paste(); }
    // Laid-out lines, wrapped ones included; in a large document the lines of long paragraphs not
    // yet shown are estimated.
    int GetLineCount() const;
    int LineIndex(int line) const;      // first position of a 0-based line; -1 past the end
    int CharFromPos(const QPoint &pixel) const;
    void HideSelection(bool hide);
    void SetTargetDevice(int noWrap);   // 0 wraps at the window edge, 1 does not wrap
    // EM_FORMATRANGE: lays out from range->cpMin into range->rc on its device, draws when
    // asked, returns the first position that did not fit. nullptr drops the cached layout.
    int formatRange(bool draw, const FormatRange *range);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The view's zoom, 1 for 100 %: the text shows larger or smaller, the document is untouched.
    double zoom() const { return m_zoom; }
    void setZoom(double factor);

    // Which layout draws the document. Qt's own lays out every paragraph exactly and is used for
    // ordinary documents; the lazy EditorLayout lays out only what is looked at and takes over
    // from LazyLayoutChars characters, or for a paragraph longer than EditorLayout::LongBlockChars,
    // where Qt's would lay out megabytes at a keystroke. Loading and replacing the text choose.
    static constexpr qint64 LazyLayoutChars = 256 * 1024;
    // Line questions under Qt's layout walk the paragraphs: many short ones go lazy too.
    static constexpr int LazyLayoutBlocks = 20000;
    enum class LayoutChoice { Automatic, QtLayout, Lazy };
    void setLayoutChoice(LayoutChoice choice);
    // The lazy layout while it draws the document; nullptr under Qt's own layout.
    EditorLayout *editorLayout() const { return m_layout; }
    // View-only formats drawn over the text (spelling marks): never saved, copied or printed.
    void setDecorations(EditorLayout::Decorations decorations);
    // A paragraph's decorations, block-relative.
    QList<QTextLayout::FormatRange> decorationsOf(const QTextBlock &block) const
    {
        return m_decorations ? m_decorations(block) : QList<QTextLayout::FormatRange>();
    }

    // The classic change flag: set by every change of the content, cleared by callers.
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }

signals:
    void ZoomChanged(double factor);
    // The laid-out lines may have changed without an edit (new width, zoom, layout done later).
    void LinesChanged();
    void Change();
    // After LoadFile has read a file in.
    void Loaded();
    void SelChange();
    void Click();
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void MouseDown(Qt::MouseButton button, const QPoint &pos);
    void MouseMove(Qt::MouseButtons buttons, const QPoint &pos);
    // The Insert key switched typing over (true) or inserting (false).
    void OverwriteChanged(bool overwrite);

protected:
    void paintEvent(QPaintEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    // Hovering a comment of an RTF file shows its author, date and text.
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void leavePictureFormat(const QTextCharFormat &format);
    // Ctrl and the wheel zoom the view, never the document's font.
    void wheelEvent(QWheelEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    // Files dragged in are the frame's to open; the control takes only text and pictures.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    // Words from within one paragraph are copied as words, without the paragraph around them.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private slots:
    void ensureCaretVisible(const QRectF &rect);
    void repaintRequest(const QRectF &rect);

private:
    void reportSelection();
    void replaceText(const QString &text, bool plainParagraphs);
    // The document's characters (paragraph breaks as U+2029) for searching.
    const QString &searchText() const;
    bool decodeInto(QByteArray bytes, int type, FileFormat *read, LongOperation &busy);
    void takeOverCaretGeometry();
    // Lazy layout ahead of `chars` new characters when they are many (before they go in).
    void fitLayoutAhead(qint64 chars);
    // The layout the document needs now that its content was replaced.
    void fitLayout();
    void installLayout(bool lazy);
    void listenToLayout();
    QPaintDevice *layoutDevice();
    bool moveInLongParagraph(QKeyEvent *e);
    bool moveBetweenCells(QKeyEvent *e);
    // Ctrl+End in a document with a notes area: to the end of the text before it.
    bool moveToBodyEnd(QKeyEvent *e);
    // The character under a point of the viewport; -1 for none.
    int charUnder(const QPoint &pixel) const;
    // The paragraphs of a document with its tables and frames taken apart.
    static std::unique_ptr<QTextDocument> flattened(const QTextDocument &doc);
    template <typename T, typename F> std::optional<T> charValue(F get) const;
    template <typename T, typename F> std::optional<T> blockValue(F get) const;
    // Setting a format that every part of the selection already has (`has`) changes nothing.
    template <typename Has> bool allHave(Has has) const;
    template <typename Has> void mergeChar(const QTextCharFormat &fmt, Has has);
    template <typename F, typename Has> void eachChar(F apply, Has has);
    template <typename F, typename Has> void eachBlock(F apply, Has has);

    EditorLayout *m_layout = nullptr;  // nullptr while Qt's own layout draws
    LayoutChoice m_layoutChoice = LayoutChoice::Automatic;
    EditorLayout::Decorations m_decorations;
    std::unique_ptr<ScaledDevice> m_zoomDevice;
    double m_zoom = 1;
    QObject *m_control = nullptr;      // the text control inside QTextEdit
    qreal m_desiredX = -1;             // kept over consecutive moves up and down
    QString m_lastError;
    mutable std::optional<QString> m_searchText;
    RangeFormatter *m_rangeFormatter = nullptr;
    bool m_dataChanged = false;
    bool m_inDoubleClick = false;
    bool m_selectionReported = false;
    bool m_quietSelection = false;     // no SelChange while the whole text is replaced
    int m_reportedAnchor = 0;
    int m_reportedPosition = 0;
};
