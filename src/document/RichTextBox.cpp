#include "document/RichTextBox.h"
#include "document/RangeFormatter.h"
#include "document/DroppedFiles.h"

#include "core/DocumentIO.h"
#include "core/EditorLayout.h"
#include "core/TableNavigation.h"
#include "core/RtfCommentTip.h"
#include "core/RtfNotesArea.h"
#include "core/RtfParts.h"
#include "core/FileAccess.h"
#include "core/LaidOutLines.h"
#include "core/PageBreakMarks.h"
#include "core/ScaledDevice.h"
#include "core/ZoomLevels.h"
#include "core/TextFormats.h"
#include "core/TextPositions.h"
#include "core/WavyUnderline.h"
#include "platform/BusyIndicator.h"
#include "platform/LongOperation.h"
#include "platform/Services.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QToolTip>
#include <algorithm>
#include <utility>

using namespace TextFormats;

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // Qt's own layout draws a new document; a large one gets the lazy layout when it comes in.
    takeOverCaretGeometry();
    listenToLayout();
    // Format-only changes count too, as they did for the classic control.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        m_searchText.reset();
        m_dataChanged = true;
        m_selectionReported = false;
        emit Change();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::reportSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::reportSelection);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &RichTextBox::leavePictureFormat);
}

void RichTextBox::leavePictureFormat(const QTextCharFormat &format)
{
    // Right after a picture the caret takes the picture's format, and what is typed or pasted
    // there would be pictures too. Only the caret's own format changes: in an empty
    // paragraph that would also change the document.
    QTextCursor c = textCursor();
    if (c.hasSelection() || c.block().length() <= 1 || !TextFormats::hasPictureProperties(format))
        return;
    c.setCharFormat(TextFormats::textFormatOf(format));
    setTextCursor(c);
}

void RichTextBox::reportSelection()
{
    // Moving a selection raises both of Qt's signals; listeners (status bar, toolbar) need
    // one SelChange per move. After a content change the same numbers mean new lines, so
    // that always reports.
    if (m_quietSelection)
        return;
    const QTextCursor c = textCursor();
    if (m_selectionReported && c.anchor() == m_reportedAnchor && c.position() == m_reportedPosition)
        return;
    m_selectionReported = true;
    m_reportedAnchor = c.anchor();
    m_reportedPosition = c.position();
    emit SelChange();
}

// ---- text and selection ----------------------------------------------------------------

QString RichTextBox::Text() const { return TextPositions::externalText(document()); }

void RichTextBox::setText(const QString &text) { replaceText(text, false); }

void RichTextBox::setPlainParagraphs(const QString &text) { replaceText(text, true); }

void RichTextBox::replaceText(const QString &text, bool plainParagraphs)
{
    const LongOperation busy(QString(), text.size() >= LongTextChars);
    fitLayoutAhead(text.size());
    {
        // The caret passes the end of the new text on its way to the start; only where it
        // ends up is reported (reporting the end would lay out all of a long paragraph).
        const QScopedValueRollback<bool> quiet(m_quietSelection, true);
        QTextCursor c(document());
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        if (plainParagraphs) {
            // The one paragraph left is made plain first; every new one copies it.
            c.removeSelectedText();
            if (QTextList *list = c.currentList())
                list->remove(c.block());
            c.setBlockFormat(QTextBlockFormat());
            c.setBlockCharFormat(QTextCharFormat());
        }
        c.insertText(TextPositions::toDocumentText(text), QTextCharFormat());
        c.endEditBlock();
        setTextCursor(QTextCursor(document()));
    }
    fitLayout();
    reportSelection();
}

int RichTextBox::SelStart() const
{
    return TextPositions::toExternal(document(), textCursor().selectionStart());
}

void RichTextBox::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(TextPositions::toDocument(document(), pos));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return TextPositions::toExternal(document(), c.selectionEnd())
           - TextPositions::toExternal(document(), c.selectionStart());
}

void RichTextBox::setSelLength(int len)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int startExt = TextPositions::toExternal(document(), start);
    const int end = TextPositions::toDocument(document(), startExt + qMax(0, len));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    return TextPositions::externalFromRaw(textCursor().selection().toRawText());
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.insertText(TextPositions::toDocumentText(text));
    setTextCursor(c);
}

// ---- formatting -----------------------------------------------------------------------


// The value every character of the selection shares (the caret's format when empty).
template <typename T, typename F> std::optional<T> RichTextBox::charValue(F get) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return get(c.charFormat());
    const int start = c.selectionStart(), end = c.selectionEnd();
    std::optional<T> value;
    QTextBlock b = document()->findBlock(start);
    for (; b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const T v = get(f.charFormat());
            if (!value)
                value = v;
            else if (!(*value == v))
                return std::nullopt;
        }
    }
    if (!value)
        return get(c.charFormat());
    return value;
}

template <typename T, typename F> std::optional<T> RichTextBox::blockValue(F get) const
{
    const QTextCursor c = textCursor();
    QTextBlock b = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    std::optional<T> value;
    for (; b.isValid(); b = b.next()) {
        const T v = get(b);
        if (!value)
            value = v;
        else if (!(*value == v))
            return std::nullopt;
        if (b == last)
            break;
    }
    return value;
}

// Every run of the selection and every paragraph mark inside it; false without a selection.
template <typename Has> bool RichTextBox::allHave(Has has) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return false;
    const int start = c.selectionStart(), end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        if (b.position() > start && !has(b.charFormat()))
            return false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() < end && f.position() + f.length() > start && !has(f.charFormat()))
                return false;
        }
    }
    return true;
}

template <typename Has> void RichTextBox::mergeChar(const QTextCharFormat &fmt, Has has)
{
    if (allHave(has))
        return;
    // Applies to the selection and the typing format in one change.
    mergeCurrentCharFormat(fmt);
}

// Applies a per-fragment change (for formats that depend on each run's own values); runs that
// already have the value are left as they are.
template <typename F, typename Has> void RichTextBox::eachChar(F apply, Has has)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = c.charFormat();
        apply(f);
        setCurrentCharFormat(f);
        return;
    }
    const int start = c.selectionStart(), end = c.selectionEnd();
    struct Run { int from, to; QTextCharFormat fmt; };
    QList<Run> runs;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = qMax(start, f.position()), to = qMin(end, f.position() + f.length());
            if (from < to && !has(f.charFormat()))
                runs.append({from, to, f.charFormat()});
        }
    QTextCursor w(document());
    w.beginEditBlock();
    for (Run &r : runs) {
        apply(r.fmt);
        w.setPosition(r.from);
        w.setPosition(r.to, QTextCursor::KeepAnchor);
        w.setCharFormat(r.fmt);
    }
    w.endEditBlock();
}

// A paragraph that already has the value (`has`) is left as it is.
template <typename F, typename Has> void RichTextBox::eachBlock(F apply, Has has)
{
    QTextCursor c = textCursor();
    QTextCursor w(document());
    w.beginEditBlock();
    QTextBlock b = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (; b.isValid(); b = b.next()) {
        if (has(b)) {
            if (b == last)
                break;
            continue;
        }
        QTextBlockFormat f = b.blockFormat();
        w.setPosition(b.position());
        apply(f, w);
        w.setBlockFormat(f);
        if (b == last)
            break;
    }
    w.endEditBlock();
}

std::optional<bool> RichTextBox::SelBold() const
{
    return charValue<bool>([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; });
}
void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    const int weight = on ? QFont::Bold : QFont::Normal;
    f.setFontWeight(weight);
    mergeChar(f, [weight](const QTextCharFormat &has) { return has.fontWeight() == weight; });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return charValue<bool>([](const QTextCharFormat &f) { return f.fontItalic(); });
}
void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeChar(f, [on](const QTextCharFormat &has) { return has.fontItalic() == on; });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return charValue<bool>([](const QTextCharFormat &f) { return f.fontUnderline(); });
}
void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeChar(f, [on](const QTextCharFormat &has) {
        return on ? has.fontUnderline() : !has.fontUnderline() && has.underlineStyle() == QTextCharFormat::NoUnderline;
    });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return charValue<bool>([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}
void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeChar(f, [on](const QTextCharFormat &has) { return has.fontStrikeOut() == on; });
}

static QString familyOf(const QTextCharFormat &f, const QFont &fallback)
{
    const QStringList fams = f.fontFamilies().toStringList();
    return fams.isEmpty() ? fallback.family() : fams.first();
}

std::optional<QString> RichTextBox::SelFontName() const
{
    const QFont base = document()->defaultFont();
    return charValue<QString>([&](const QTextCharFormat &f) { return familyOf(f, base); });
}
void RichTextBox::setSelFontName(const QString &name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    const QFont base = document()->defaultFont();
    mergeChar(f, [&](const QTextCharFormat &has) { return familyOf(has, base) == name; });
}

static double sizeOf(const QTextCharFormat &f, const QFont &fallback)
{
    const double s = f.fontPointSize();
    return s > 0 ? s : fallback.pointSizeF();
}

std::optional<double> RichTextBox::SelFontSize() const
{
    const QFont base = document()->defaultFont();
    return charValue<double>([&](const QTextCharFormat &f) { return sizeOf(f, base); });
}
void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    const QFont base = document()->defaultFont();
    // The baseline shift is relative to the size, so keep raised text raised by the same twips.
    eachChar(
        [&](QTextCharFormat &f) {
            f.setFontPointSize(points);
            if (const int off = charOffset(f))
                setCharOffset(f, off, points);
        },
        [&](const QTextCharFormat &has) { return sizeOf(has, base) == points; });
}

static QColor colourOf(const QTextCharFormat &f)
{
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black);
}

std::optional<QColor> RichTextBox::SelColor() const
{
    return charValue<QColor>([](const QTextCharFormat &f) { return colourOf(f); });
}
void RichTextBox::setSelColor(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    mergeChar(f, [&](const QTextCharFormat &has) { return colourOf(has) == colour; });
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    return charValue<int>([](const QTextCharFormat &f) { return charOffset(f); });
}
void RichTextBox::setSelCharOffset(int twips)
{
    const QFont base = document()->defaultFont();
    eachChar([&](QTextCharFormat &f) { setCharOffset(f, twips, sizeOf(f, base)); },
             [&](const QTextCharFormat &has) { return charOffset(has) == twips; });
}

static int alignmentOf(const QTextBlock &b)
{
    const Qt::Alignment a = b.blockFormat().alignment();
    if (a & Qt::AlignHCenter)
        return RichTextBox::AlignCenter;
    if (a & Qt::AlignRight)
        return RichTextBox::AlignRight;
    if (a & Qt::AlignJustify)
        return RichTextBox::AlignJustify;
    return RichTextBox::AlignLeft;
}

std::optional<int> RichTextBox::SelAlignment() const
{
    return blockValue<int>([](const QTextBlock &b) { return alignmentOf(b); });
}
void RichTextBox::setSelAlignment(int alignment)
{
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignAbsolute;
    if (alignment == AlignRight)
        a = Qt::AlignRight | Qt::AlignAbsolute;
    else if (alignment == AlignCenter)
        a = Qt::AlignHCenter;
    else if (alignment == AlignJustify)
        a = Qt::AlignJustify;
    // Compared as shown: a paragraph without an alignment of its own already shows left.
    eachBlock([&](QTextBlockFormat &f, QTextCursor &) { f.setAlignment(a); },
              [&](const QTextBlock &b) {
                  return QStyle::visualAlignment(b.textDirection(), b.blockFormat().alignment())
                         == QStyle::visualAlignment(b.textDirection(), a);
              });
}

std::optional<bool> RichTextBox::SelBullet() const
{
    return blockValue<bool>([](const QTextBlock &b) { return b.textList() != nullptr; });
}
void RichTextBox::setSelBullet(bool on)
{
    QTextCursor c = textCursor();
    QTextBlock b = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    QTextCursor w(document());
    w.beginEditBlock();
    QTextList *list = nullptr;
    for (; b.isValid(); b = b.next()) {
        if (on && !b.textList()) {
            if (!list) {
                // Join a bullet list that ends right above, as a word processor does.
                QTextBlock prev = b.previous();
                if (prev.isValid() && prev.textList()
                    && prev.textList()->format().style() == QTextListFormat::ListDisc)
                    list = prev.textList();
            }
            if (list) {
                list->add(b);
            } else {
                w.setPosition(b.position());
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                list = w.createList(lf);
            }
        } else if (!on && b.textList()) {
            QTextList *l = b.textList();
            l->remove(b);
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            w.setPosition(b.position());
            w.setBlockFormat(bf);
        }
        if (b == last)
            break;
    }
    w.endEditBlock();
}

std::optional<bool> RichTextBox::SelHangingIndent() const
{
    return blockValue<bool>([](const QTextBlock &b) { return b.blockFormat().textIndent() < 0; });
}
void RichTextBox::setSelHangingIndent(bool on)
{
    const double hang = twipsToDoc(HangingIndentTwips);
    eachBlock(
        [&](QTextBlockFormat &f, QTextCursor &) {
            if (on) {
                if (f.leftMargin() < hang)
                    f.setLeftMargin(hang);
                f.setTextIndent(-hang);
            } else {
                f.setTextIndent(0);
            }
        },
        [&](const QTextBlock &b) {
            const QTextBlockFormat f = b.blockFormat();
            return on ? f.textIndent() == -hang && f.leftMargin() >= hang : f.textIndent() == 0;
        });
}

std::optional<double> RichTextBox::SelIndent() const
{
    return blockValue<double>(
        [](const QTextBlock &b) { return docToTwips(b.blockFormat().leftMargin()) / 20.0; });
}
void RichTextBox::setSelIndent(double points)
{
    // A negative indent would push text off the page; the control keeps it at the margin.
    const double twips = qMax(0.0, points) * 20.0;
    eachBlock([&](QTextBlockFormat &f, QTextCursor &) { f.setLeftMargin(twipsToDoc(twips)); },
              [&](const QTextBlock &b) { return qAbs(docToTwips(b.blockFormat().leftMargin()) - twips) < 0.5; });
}

// ---- files ----------------------------------------------------------------------------

static DocumentIO::Type ioType(int type)
{
    return type == RichTextBox::TextType ? DocumentIO::Type::PlainText : DocumentIO::Type::Rtf;
}

bool RichTextBox::LoadFile(const QString &path, int type, FileFormat *read)
{
    const QFileInfo info(path);
    LongOperation busy(QStringLiteral("Opening ") + info.fileName(), info.size() >= LongFileBytes, true);
    QByteArray bytes;
    m_lastError = FileAccess::read(path, &bytes);
    if (!m_lastError.isEmpty())
        return false;
    busy.setProgress(10);
    return decodeInto(std::move(bytes), type, read, busy);
}

bool RichTextBox::LoadBytes(QByteArray bytes, int type, FileFormat *read, const QString &name)
{
    LongOperation busy(name.isEmpty() ? QString() : QStringLiteral("Opening ") + name, bytes.size() >= LongFileBytes, true);
    return decodeInto(std::move(bytes), type, read, busy);
}

bool RichTextBox::decodeInto(QByteArray bytes, int type, FileFormat *read, LongOperation &busy)
{
    bool ok = false;
    {
        // As in setText: the caret is reported once, at the start of the new text.
        const QScopedValueRollback<bool> quiet(m_quietSelection, true);
        fitLayoutAhead(bytes.size());
        const auto r = DocumentIO::decode(std::move(bytes), ioType(type), document(), read,
                                          [&busy](int percent) { busy.setProgress(percent); });
        m_lastError = r.error;
        ok = r.ok;
        if (ok)
            setTextCursor(QTextCursor(document()));
        fitLayout();
    }
    reportSelection();
    if (ok)
        emit Loaded();
    return ok;
}

bool RichTextBox::SaveFile(const QString &path, int type)
{
    return SaveFile(path, type == TextType ? FileFormat::plainText() : FileFormat::rtf());
}

bool RichTextBox::SaveFile(const QString &path, const FileFormat &format)
{
    LongOperation busy(QStringLiteral("Saving ") + QFileInfo(path).fileName(),
                       document()->characterCount() >= LongTextChars, true);
    const auto r = DocumentIO::save(path, format, document(), [&busy](int percent) { busy.setProgress(percent); });
    m_lastError = r.error;
    return r.ok;
}

// ---- searching and lines --------------------------------------------------------------

const QString &RichTextBox::searchText() const
{
    // Read once and kept until the next change: repeated searches cost only the search.
    if (!m_searchText)
        m_searchText = document()->toRawText();
    return *m_searchText;
}

int RichTextBox::Find(const QString &text, int start, int end, const SearchOptions &options)
{
    if (text.isEmpty())
        return -1;
    QTextDocument *doc = document();
    const QString what = TextPositions::toDocumentText(text);
    const QString &all = searchText();
    // The closing paragraph mark is no text to find.
    const QStringView body = QStringView(all).left(doc->characterCount() - 1);
    const qsizetype at = TextSearch::indexIn(body, what, TextPositions::toDocument(doc, qMax(0, start)), options);
    if (at < 0)
        return -1;
    const int pos = TextPositions::toExternal(doc, int(at));
    if (end >= 0 && TextPositions::toExternal(doc, int(at + what.size())) > end)
        return -1;
    QTextCursor hit(doc);
    hit.setPosition(int(at));
    hit.setPosition(int(at + what.size()), QTextCursor::KeepAnchor);
    setTextCursor(hit);
    return pos;
}

int RichTextBox::ReplaceAll(const QString &text, const QString &replacement, const SearchOptions &options)
{
    QTextDocument *doc = document();
    const QString what = TextPositions::toDocumentText(text);
    const QList<qsizetype> found =
        TextSearch::matches(QStringView(searchText()).left(doc->characterCount() - 1), what, options);
    if (found.isEmpty())
        return 0;
    const QString with = TextPositions::toDocumentText(replacement);
    const LongOperation busy(QString(), doc->characterCount() >= LongTextChars);
    // One edit block gives one change notice for the whole stretch, so one history entry.
    // Back to front, the positions still to replace stay where they were found.
    QTextCursor c(doc);
    c.beginEditBlock();
    for (qsizetype i = found.size() - 1; i >= 0; --i) {
        c.setPosition(int(found[i]));
        c.setPosition(int(found[i] + what.size()), QTextCursor::KeepAnchor);
        c.insertText(with);
    }
    c.endEditBlock();
    QTextCursor caret = textCursor();
    caret.setPosition(c.position());
    setTextCursor(caret);
    return int(found.size());
}

RichTextBox::~RichTextBox()
{
    // The layout outlives this part of the control; it must not keep the zoom's device.
    if (m_zoomDevice)
        document()->documentLayout()->setPaintDevice(viewport());
}

namespace {
// A full layout again, as the document asks for after a change of its page.
struct LayoutAccess : QAbstractTextDocumentLayout {
    static void layOutAgain(QAbstractTextDocumentLayout *layout, int length)
    {
        (layout->*(&LayoutAccess::documentChanged))(0, 0, length);
    }
};
} // namespace

QPaintDevice *RichTextBox::layoutDevice()
{
    if (m_zoomDevice && !qFuzzyCompare(m_zoom, 1.0))
        return m_zoomDevice.get();
    return viewport();
}

void RichTextBox::setLayoutChoice(LayoutChoice choice)
{
    m_layoutChoice = choice;
    if (choice != LayoutChoice::Automatic)
        installLayout(choice == LayoutChoice::Lazy);
    else
        fitLayout();
}

void RichTextBox::fitLayoutAhead(qint64 chars)
{
    // Text that may hold a paragraph too long for Qt's layout comes in under the lazy one:
    // Qt's would lay all of it out on the way in. fitLayout decides once it is in.
    if (m_layoutChoice == LayoutChoice::Automatic && chars > EditorLayout::LongBlockChars)
        installLayout(true);
}

void RichTextBox::fitLayout()
{
    if (m_layoutChoice != LayoutChoice::Automatic)
        return;
    const QTextDocument *doc = document();
    // The lazy layout draws a table's cells as paragraphs one under another: a document with
    // tables keeps Qt's layout unless a paragraph is too long for it.
    const bool tables = !doc->rootFrame()->childFrames().isEmpty();
    bool lazy = !tables && (doc->characterCount() >= LazyLayoutChars || doc->blockCount() > LazyLayoutBlocks);
    if (!lazy && doc->characterCount() > EditorLayout::LongBlockChars)
        for (QTextBlock b = doc->begin(); b.isValid() && !lazy; b = b.next())
            lazy = b.length() > EditorLayout::LongBlockChars;
    installLayout(lazy);
}

void RichTextBox::installLayout(bool lazy)
{
    if (lazy == (m_layout != nullptr))
        return;
    QTextDocument *doc = document();
    const int caretWidth = cursorWidth();
    {
        // The switch announces the whole text as new; nothing in it changed, so no listener
        // may hear that (the history would record an insertion).
        const QSignalBlocker quiet(doc);
        if (lazy) {
            m_layout = new EditorLayout(doc);
            m_layout->setPaintDevice(layoutDevice());
            m_layout->setLongWork(&RichTextBox::longWork);
            m_layout->setDecorations(m_decorations);
            doc->setDocumentLayout(m_layout);
        } else {
            m_layout = nullptr;
            // Qt makes its own layout when none is set.
            doc->setDocumentLayout(nullptr);
            doc->documentLayout()->setPaintDevice(layoutDevice());
            LayoutAccess::layOutAgain(doc->documentLayout(), doc->characterCount());
        }
    }
    // The text control listens to the new layout's updates and size.
    emit doc->documentLayoutChanged();
    listenToLayout();
    setCursorWidth(caretWidth);
    // Laid out again at the present width, scroll bars and all.
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    viewport()->update();
}

void RichTextBox::listenToLayout()
{
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &RichTextBox::LinesChanged);
}

void RichTextBox::setDecorations(EditorLayout::Decorations decorations)
{
    m_decorations = std::move(decorations);
    if (m_layout)
        m_layout->setDecorations(m_decorations);
    viewport()->update();
}

void RichTextBox::scrollContentsBy(int, int)
{
    // Painted afresh rather than moved: Qt draws a line with a selection otherwise when only a
    // strip of it is painted, and what moves would not match what a full paint draws.
    viewport()->update();
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

void RichTextBox::paintEvent(QPaintEvent *e)
{
    // Unwrapped, Qt's layout gets a page of no width unless a paragraph is aligned, when it gets
    // the viewport's width; the text edit sets it only when wrapping is turned off, not when a
    // paragraph is aligned since or the window is resized: it is laid out again now, as a new
    // window of the same text would be.
    if (lineWrapMode() == NoWrap) {
        const bool aligned = document()->documentLayout()->property("contentHasAlignment").toBool();
        if (document()->pageSize().width() != (aligned ? viewport()->width() : 0))
            setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    }
    // Under Qt's layout the marks are drawn here, under the text and the selection, as the lazy
    // layout draws them.
    if (!m_layout && m_decorations) {
        QPainter p(viewport());
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        p.translate(-scroll);
        const QRectF clip = QRectF(e->rect()).translated(scroll);
        const QFont fallback(document()->defaultFont(), layoutDevice());
        const QAbstractTextDocumentLayout *layout = document()->documentLayout();
        QTextBlock b = cursorForPosition(e->rect().topLeft()).block();
        const QTextBlock last = cursorForPosition(e->rect().bottomRight()).block();
        for (; b.isValid(); b = b.next()) {
            const QList<QTextLayout::FormatRange> marks = m_decorations(b);
            const QTextLayout *tl = b.layout();
            if (!marks.isEmpty() && tl->lineCount() > 0) {
                // Where the paragraph's lines are placed from, frames included.
                const QPointF at = layout->blockBoundingRect(b).topLeft();
                WavyUnderline::drawMarks(&p, *tl, 0, tl->lineCount(), at, 0, marks, clip, fallback);
            }
            if (b == last)
                break;
        }
    }
    QTextEdit::paintEvent(e);
    // Where a page or section break stands, a dotted line across the text; layout untouched.
    {
        QPainter p(viewport());
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        p.translate(-scroll);
        PageBreakMarks::draw(&p, document()->documentLayout(), cursorForPosition(e->rect().topLeft()).block(),
                             cursorForPosition(e->rect().bottomRight()).block(), scroll.x(),
                             scroll.x() + viewport()->width());
    }
}

void RichTextBox::setZoom(double factor)
{
    factor = qBound(0.1, factor, 10.0);
    if (qFuzzyCompare(factor, m_zoom))
        return;
    m_zoom = factor;
    if (!m_zoomDevice)
        m_zoomDevice = std::make_unique<ScaledDevice>(viewport(), factor);
    m_zoomDevice->setFactor(factor);
    document()->documentLayout()->setPaintDevice(layoutDevice());
    if (m_layout)
        m_layout->relayout();
    else
        LayoutAccess::layOutAgain(document()->documentLayout(), document()->characterCount());
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    viewport()->update();
    ensureCursorVisible();
    emit ZoomChanged(factor);
}

void RichTextBox::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        const int steps = e->angleDelta().y();
        if (steps > 0)
            setZoom(ZoomLevels::in(m_zoom));
        else if (steps < 0)
            setZoom(ZoomLevels::out(m_zoom));
        e->accept();
        return;
    }
    QTextEdit::wheelEvent(e);
}

int RichTextBox::GetLineCount() const
{
    return m_layout ? m_layout->lineCount() : LaidOutLines::count(document());
}

int RichTextBox::GetLineFromChar(int pos) const
{
    const int at = TextPositions::toDocument(document(), pos);
    return m_layout ? m_layout->lineOfPosition(at) : LaidOutLines::lineOf(document(), at);
}

int RichTextBox::LineIndex(int line) const
{
    if (line < 0)
        line = GetLineFromChar(SelStart());
    const int start = m_layout ? m_layout->lineStartPosition(line) : LaidOutLines::lineStart(document(), line);
    return start < 0 ? -1 : TextPositions::toExternal(document(), start);
}

int RichTextBox::CharFromPos(const QPoint &pixel) const
{
    const QPoint docPoint = pixel + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The character under the point: the right half of a letter still means that letter.
    return TextPositions::toExternal(document(), m_layout ? m_layout->characterAt(docPoint)
                                                          : LaidOutLines::characterAt(document(), docPoint));
}

void RichTextBox::HideSelection(bool hide)
{
    QPalette p = palette();
    if (hide) {
        p.setColor(QPalette::Highlight, p.color(QPalette::Base));
        p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    } else {
        p = QPalette();
    }
    setPalette(p);
}

void RichTextBox::SetTargetDevice(int noWrap)
{
    setLineWrapMode(noWrap ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void RichTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

// ---- long paragraphs --------------------------------------------------------------------------

// A long paragraph is laid out by the editor layout in pieces, so Qt's text control, which reads a
// paragraph's own lines for the caret, cannot place the caret in one. Where it asks for the caret
// to be shown or the screen to be repainted, the layout answers instead.
void RichTextBox::takeOverCaretGeometry()
{
    for (QObject *child : children())
        if (child->inherits("QWidgetTextControl"))
            m_control = child;
    if (!m_control)
        return;
    if (disconnect(m_control, SIGNAL(visibilityRequest(QRectF)), this, SLOT(_q_ensureVisible(QRectF))))
        connect(m_control, SIGNAL(visibilityRequest(QRectF)), this, SLOT(ensureCaretVisible(QRectF)));
    if (disconnect(m_control, SIGNAL(updateRequest(QRectF)), this, SLOT(_q_repaintContents(QRectF))))
        connect(m_control, SIGNAL(updateRequest(QRectF)), this, SLOT(repaintRequest(QRectF)));
}

void RichTextBox::ensureCaretVisible(const QRectF &rect)
{
    // Qt's rectangle is built from estimated heights above the caret, or is wrong in a long
    // paragraph; the layout's is exact.
    QRectF r = m_layout ? m_layout->caretRect(textCursor().position()).adjusted(-5, 0, 5, 0) : QRectF();
    if (r.isNull())
        r = rect;
    QMetaObject::invokeMethod(this, "_q_ensureVisible", Qt::DirectConnection, Q_ARG(QRectF, r));
}

void RichTextBox::repaintRequest(const QRectF &)
{
    // The text control's rectangles miss pixels: in a long paragraph the caret and selection
    // rectangles are wrong, a selection's rectangle is shifted by a paragraph's indent or
    // alignment, and a changed paragraph may move what follows it. Painting all that shows
    // costs a millisecond or two and is never stale.
    viewport()->update();
}

QVariant RichTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && m_layout
        && m_layout->isLong(textCursor().block())) {
        const QTextCursor c = textCursor();
        const int at = query == Qt::ImCursorRectangle ? c.position() : c.anchor();
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        return m_layout->caretRect(at).toRect().translated(-scroll + viewport()->pos());
    }
    return QTextEdit::inputMethodQuery(query);
}

// Up, down, home, end and the page keys in or into a long paragraph, through the layout's lines.
bool RichTextBox::moveInLongParagraph(QKeyEvent *e)
{
    enum Move { Up, Down, Home, End, PageUp, PageDown, None };
    struct Key { QKeySequence::StandardKey move, select; Move op; };
    static const Key keys[] = {
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Up},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Down},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Home},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, End},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, PageUp},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, PageDown},
    };
    Move op = None;
    bool select = false;
    for (const Key &k : keys) {
        if (e->matches(k.move) || e->matches(k.select)) {
            op = k.op;
            select = e->matches(k.select);
            break;
        }
    }
    const bool vertical = op == Up || op == Down || op == PageUp || op == PageDown;
    if (!vertical)
        m_desiredX = -1;
    if (op == None || !m_layout || !m_layout->hasLongBlocks())
        return false;
    QTextCursor c = textCursor();
    const QTextBlock block = c.block();
    const bool upwards = op == Up || op == PageUp;
    const bool involved = m_layout->isLong(block) || (upwards && m_layout->isLong(block.previous()))
                          || (!upwards && vertical && m_layout->isLong(block.next()));
    if (!involved)
        return false;

    const int pos = c.position();
    const QRectF caret = m_layout->caretRect(pos);
    const int line = m_layout->lineOfPosition(pos);
    int target = pos;
    if (op == Home || op == End) {
        const int start = m_layout->lineStartPosition(line);
        const int next = m_layout->lineStartPosition(line + 1);
        const int blockEnd = block.position() + block.length() - 1;
        if (op == Home) {
            target = start;
        } else if (next < 0 || next > blockEnd) {
            target = blockEnd;
        } else {
            // Before the blank the line broke at, so that the caret stays on this line.
            target = document()->characterAt(next - 1).isSpace() ? next - 1 : next;
        }
    } else {
        if (m_desiredX < 0)
            m_desiredX = caret.left();
        qreal y = 0;
        if (op == Up || op == Down) {
            const int other = m_layout->lineStartPosition(op == Up ? line - 1 : line + 1);
            if (line == 0 && op == Up)
                return true;
            if (other < 0)
                return true;
            y = m_layout->caretRect(other).center().y();
        } else {
            const int step = viewport()->height();
            y = caret.center().y() + (op == PageUp ? -step : step);
            verticalScrollBar()->triggerAction(op == PageUp ? QAbstractSlider::SliderPageStepSub
                                                            : QAbstractSlider::SliderPageStepAdd);
        }
        target = m_layout->hitTest(QPointF(m_desiredX, qMax(0.0, y)), Qt::FuzzyHit);
    }
    c.setPosition(qMax(0, target), select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    const qreal keep = m_desiredX;
    setTextCursor(c);
    m_desiredX = keep;
    return true;
}

// ---- events ---------------------------------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent *e)
{
    if (moveInLongParagraph(e) || moveBetweenCells(e) || moveToBodyEnd(e)) {
        e->accept();
        return;
    }
    // Insert switches between inserting and typing over.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier && !isReadOnly()) {
        setOverwriteMode(!overwriteMode());
        emit OverwriteChanged(overwriteMode());
        e->accept();
        return;
    }
    // Typing over removes the next character and inserts the typed one: one change, one Undo.
    if (overwriteMode() && !e->text().isEmpty() && !textCursor().hasSelection()) {
        QTextCursor block = textCursor();
        block.beginEditBlock();
        QTextEdit::keyPressEvent(e);
        block.endEditBlock();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

bool RichTextBox::moveBetweenCells(QKeyEvent *e)
{
    // In a table Tab goes to the next cell and Shift+Tab to the one before.
    if ((e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) || isReadOnly()
        || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QTextCursor c = textCursor();
    const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
    if (!(back ? TableNavigation::previousCell(c) : TableNavigation::nextCell(c)))
        return false;
    setTextCursor(c);
    return true;
}

bool RichTextBox::moveToBodyEnd(QKeyEvent *e)
{
    // Typing after Ctrl+End goes on with the text, not into the last note; pressed at the end
    // of the text or in the notes area it goes to the end of the notes.
    const bool select = e->matches(QKeySequence::SelectEndOfDocument);
    if (!select && !e->matches(QKeySequence::MoveToEndOfDocument))
        return false;
    const int end = RtfNotesArea::bodyEnd(document());
    QTextCursor c = textCursor();
    if (end < 0 || c.position() >= end)
        return false;
    c.setPosition(end, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
    if (const QTextCharFormat before = c.charFormat(); !select && before.hasProperty(RtfParts::PartKindProperty))
        setCurrentCharFormat(RtfParts::typedAfter(before)); // what follows a note's mark is text
    return true;
}

int RichTextBox::charUnder(const QPoint &pixel) const
{
    const QTextCursor c = cursorForPosition(pixel);
    const QRect caret = cursorRect(c);
    if (pixel.y() < caret.top() || pixel.y() > caret.bottom())
        return -1;
    if (pixel.x() < caret.left())
        return c.position() - 1;
    return c.atBlockEnd() ? -1 : c.position();
}

bool RichTextBox::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        const QString tip = RtfCommentTip::at(document(), charUnder(viewport()->mapFrom(this, help->pos())));
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
    }
    return QTextEdit::event(e);
}

void RichTextBox::keyReleaseEvent(QKeyEvent *e)
{
    QTextEdit::keyReleaseEvent(e);
    emit KeyUp(e->key(), e->modifiers());
}

void RichTextBox::mousePressEvent(QMouseEvent *e)
{
    m_desiredX = -1;
    emit MouseDown(e->button(), e->pos());
    QTextEdit::mousePressEvent(e);
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The release that ends a double click is not a second click.
    m_inDoubleClick = true;
    QTextEdit::mouseDoubleClickEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QTextEdit::mouseReleaseEvent(e);
    const bool second = std::exchange(m_inDoubleClick, false);
    if (e->button() == Qt::LeftButton && !second)
        emit Click();
}

void RichTextBox::mouseMoveEvent(QMouseEvent *e)
{
    emit MouseMove(e->buttons(), e->pos());
    QTextEdit::mouseMoveEvent(e);
}

void RichTextBox::dragEnterEvent(QDragEnterEvent *e)
{
    if (!DroppedFiles::of(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    QTextEdit::dragEnterEvent(e);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent *e)
{
    if (!DroppedFiles::of(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    QTextEdit::dragMoveEvent(e);
}

void RichTextBox::dropEvent(QDropEvent *e)
{
    if (!DroppedFiles::of(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    QTextEdit::dropEvent(e);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    // Qt copies a stretch of a list item with its list, and its plain form then starts with
    // a line break: pasted, it would make a new item.
    const QTextCursor c = textCursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    const QTextBlock b = document()->findBlock(start);
    if (!c.hasSelection() || b != document()->findBlock(end) || !b.textList())
        return QTextEdit::createMimeDataFromSelection();
    QTextDocument words;
    words.setDefaultFont(document()->defaultFont());
    QTextCursor w(&words);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int from = qMax(start, f.position()), to = qMin(end, f.position() + f.length());
        if (from < to)
            w.insertText(f.text().mid(from - f.position(), to - from), f.charFormat());
    }
    auto *data = new QMimeData;
    data->setHtml(words.toHtml());
    data->setText(words.toPlainText());
    return data;
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!m_layout && source->hasText())
        fitLayoutAhead(document()->characterCount() + qint64(source->text().size()));
    if (source->hasImage() && !source->hasHtml()) {
        const QImage img = qvariant_cast<QImage>(source->imageData());
        if (!img.isNull()) {
            static int counter = 0;
            const QString name = QStringLiteral("pasted-image-%1").arg(++counter);
            document()->addResource(QTextDocument::ImageResource, QUrl(name), img);
            QTextImageFormat fmt;
            fmt.setName(name);
            fmt.setWidth(img.width());
            fmt.setHeight(img.height());
            textCursor().insertImage(fmt);
            return;
        }
    }
    if (source->hasHtml() && acceptRichText()) {
        const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(source->html(), document());
        QTextDocument pasted;
        QTextCursor(&pasted).insertFragment(fragment);
        // Tables come in as tables; other frames have no place in a document of paragraphs:
        // their text comes in as paragraphs of its own.
        const QList<QTextFrame *> frames = pasted.rootFrame()->childFrames();
        // Text from within one paragraph goes in at the caret as words, each run with its own
        // format; the paragraph it lands in keeps its own (a word copied from a bulleted item
        // makes no new item).
        // Told by the plain form: the rich one puts an empty paragraph before a list item.
        const QString words = source->hasText() ? source->text() : fragment.toPlainText();
        if (frames.isEmpty() && !words.isEmpty()
            && std::none_of(words.begin(), words.end(), [](QChar ch) {
                   return ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator;
               })) {
            QTextCursor c = textCursor();
            c.beginEditBlock();
            c.removeSelectedText();
            for (QTextBlock b = pasted.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    c.insertText(it.fragment().text(), it.fragment().charFormat());
            c.endEditBlock();
            setTextCursor(c);
            ensureCursorVisible();
            return;
        }
        if (std::any_of(frames.begin(), frames.end(), [](QTextFrame *f) { return !qobject_cast<QTextTable *>(f); })) {
            textCursor().insertFragment(QTextDocumentFragment(flattened(pasted).get()));
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

std::unique_ptr<QTextDocument> RichTextBox::flattened(const QTextDocument &doc)
{
    auto flat = std::make_unique<QTextDocument>();
    QTextCursor out(flat.get());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The empty paragraph that closes every table is layout, not content.
        const QTextBlock prev = b.previous();
        if (b.length() == 1 && prev.isValid() && QTextCursor(prev).currentTable())
            continue;
        if (b != doc.begin())
            out.insertBlock(QTextBlockFormat(), b.charFormat());
        QTextBlockFormat bf;
        bf.setAlignment(b.blockFormat().alignment());
        out.setBlockFormat(bf);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.insertText(it.fragment().text(), it.fragment().charFormat());
    }
    return flat;
}

int RichTextBox::formatRange(bool draw, const FormatRange *range)
{
    if (!range) {
        if (m_rangeFormatter)
            m_rangeFormatter->drop();
        return 0;
    }
    if (!m_rangeFormatter)
        m_rangeFormatter = new RangeFormatter(document(), this);
    return m_rangeFormatter->format(draw, *range);
}

void RichTextBox::longWork(bool starting)
{
    if (starting)
        Services::busy().begin(QString(), false);
    else
        Services::busy().end();
}
