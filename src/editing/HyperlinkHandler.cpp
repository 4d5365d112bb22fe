#include "editing/HyperlinkHandler.h"

#include "core/TextPositions.h"
#include "core/TextSource.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/AddressOpener.h"
#include "platform/BrowserChoice.h"
#include "platform/Services.h"

#include <QMouseEvent>
#include <QTextCursor>

void HyperlinkHandler::install(Notepad &doc)
{
    auto *h = new HyperlinkHandler(doc.Text1);
    h->setParent(&doc);
    markCreationLinks(doc.Text1);
}

HyperlinkHandler::HyperlinkHandler(RichTextBox *text1) : m_text1(text1)
{
    setObjectName("HyperlinkHandler");
    // Pointer moves matter without a button held.
    m_text1->viewport()->setMouseTracking(true);
    m_text1->viewport()->installEventFilter(this);
    connect(m_text1, &RichTextBox::KeyUp, this, [this](int key, Qt::KeyboardModifiers) { Text1_KeyUp(key); });
    connect(m_text1, &RichTextBox::MouseMove, this,
            [this](Qt::MouseButtons, const QPoint &pos) { Text1_MouseMove(pos); });
    connect(m_text1, &RichTextBox::Click, this, &HyperlinkHandler::Text1_Click);
}

bool HyperlinkHandler::eventFilter(QObject *watched, QEvent *event)
{
    // The text control scans every paragraph on a button-less move (for list check-box
    // markers, which these documents never have), a cost that grows with the document. It saw
    // no such moves before tracking was turned on, so they end here after the control's
    // MouseMove has been raised; moves with a button held (selecting) go on as usual.
    if (event->type() == QEvent::MouseMove && watched == m_text1->viewport()) {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->buttons() == Qt::NoButton) {
            emit m_text1->MouseMove(e->buttons(), e->pos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void HyperlinkHandler::Text1_KeyUp(int key)
{
    int code = 0;
    if (key == Qt::Key_Space)
        code = HyperlinkScanner::KeySpace;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        code = HyperlinkScanner::KeyEnter;
    else
        return;
    const QTextDocument *doc = m_text1->document();
    const auto range = HyperlinkScanner::finishedWord(TextSource(doc), m_text1->SelStart(), code);
    if (!range)
        return;
    // The mark is part of typing the key that finished the word: one Undo takes back both.
    if (auto *window = qobject_cast<Notepad *>(parent()))
        window->amendLastChange([this, &range] { markLinks(m_text1, {*range}); });
    else
        markLinks(m_text1, {*range});
}

void HyperlinkHandler::Text1_MouseMove(const QPoint &pixel) { m_currentLink = GetHyperlink(pixel); }

void HyperlinkHandler::Text1_Click()
{
    const QString address = HyperlinkScanner::addressToOpen(m_currentLink);
    if (!address.isEmpty())
        BrowserChoice::openLink(m_text1->window(), address);
}

QString HyperlinkHandler::GetHyperlink(const QPoint &pixel) const
{
    const int pos = m_text1->CharFromPos(pixel);
    return HyperlinkScanner::wordAt(TextSource(m_text1->document()), pos);
}

void HyperlinkHandler::markCreationLinks(RichTextBox *text1)
{
    const QString text = text1->Text();
    if (text.isEmpty())
        return;
    markLinks(text1, HyperlinkScanner::creationLinks(text));
}

void HyperlinkHandler::markLinks(RichTextBox *text1, const QList<HyperlinkScanner::Range> &ranges)
{
    if (ranges.isEmpty())
        return;
    QTextDocument *doc = text1->document();
    QTextCharFormat link;
    link.setForeground(HyperlinkScanner::linkColour());
    link.setFontUnderline(true);
    // A cursor of our own leaves the editor's caret, selection and typing format alone. A CR
    // at the end of a run maps to the end of its line, so the paragraph mark (whose format the
    // next line would type with) stays unmarked.
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const HyperlinkScanner::Range &r : ranges) {
        const int from = TextPositions::toDocument(doc, int(r.start));
        const int to = TextPositions::toDocument(doc, int(r.start + r.length));
        if (to <= from)
            continue;
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.mergeCharFormat(link);
    }
    c.endEditBlock();
}
