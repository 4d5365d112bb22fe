#include "editing/DocumentReader.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/SpeechService.h"

#include <QAction>
#include <QTextEdit>
#include <QTextDocument>

QPointer<DocumentReader> DocumentReader::s_current;

// Marks our highlight among the control's extra selections, which others may use too.
static constexpr int ReadingMark = QTextFormat::UserProperty + 0x5EAD;

DocumentReader::DocumentReader(Notepad &doc) : QObject(&doc), m_doc(doc) { setObjectName("DocumentReader"); }

DocumentReader::~DocumentReader()
{
    if (isReading()) {
        m_next = -1;
        disconnect(&Services::speech(), nullptr, this, nullptr);
        Services::speech().stop();
    }
}

DocumentReader *DocumentReader::current() { return s_current && s_current->isReading() ? s_current.data() : nullptr; }

void DocumentReader::registerCommands(CommandRegistry &r)
{
    r.add("mnureaddoc", CommandTarget::Window, [](const CommandContext &c) { toggle(*c.doc); });
}

void DocumentReader::toggle(Notepad &doc)
{
    auto *reader = doc.findChild<DocumentReader *>(QString(), Qt::FindDirectChildrenOnly);
    if (reader && reader->isReading()) {
        reader->stop();
        return;
    }
    if (!Services::speech().hasVoice()) {
        Services::prompts().message(NoVoice, Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Information);
        return;
    }
    if (DocumentReader *other = current())
        other->stop();
    if (!reader)
        reader = new DocumentReader(doc);
    reader->start();
}

bool DocumentReader::start()
{
    QTextDocument *d = m_doc.Text1->document();
    const QTextCursor c = m_doc.Text1->textCursor();
    const QString text = d->toPlainText();
    const int from = c.hasSelection() ? c.selectionStart() : c.position();
    const int to = c.hasSelection() ? c.selectionEnd() : int(text.size());
    m_sentences = SentenceRanges::split(text, from, to);
    if (m_sentences.isEmpty())
        return false;
    m_next = 0;
    s_current = this;
    connect(&Services::speech(), &SpeechService::finished, this, &DocumentReader::sayNext);
    connect(&Services::speech(), &SpeechService::failed, this, [this](const QString &reason) {
        stop();
        Services::prompts().message(Failed + (reason.isEmpty() ? QString() : "\r\n" + reason), Workspace::AppTitle,
                                    PromptService::Buttons::Ok, PromptService::Icon::Warning);
    });
    // Typing while reading would leave the sentences behind the text.
    connect(d, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            stop();
    });
    setCaption(true);
    sayNext();
    return true;
}

void DocumentReader::sayNext()
{
    if (m_next < 0)
        return;
    if (m_next >= m_sentences.size()) {
        stop();
        return;
    }
    const SentenceRanges::Range r = m_sentences[m_next++];
    QTextCursor s(m_doc.Text1->document());
    s.setPosition(r.start);
    s.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
    mark(s);
    QString words = s.selectedText();
    words.remove(QChar::ObjectReplacementCharacter);
    Services::speech().say(words);
}

void DocumentReader::stop()
{
    if (m_next < 0)
        return;
    m_next = -1;
    disconnect(&Services::speech(), nullptr, this, nullptr);
    disconnect(m_doc.Text1->document(), nullptr, this, nullptr);
    Services::speech().stop();
    mark(QTextCursor());
    setCaption(false);
}

void DocumentReader::mark(const QTextCursor &sentence)
{
    m_sentence = sentence;
    QList<QTextEdit::ExtraSelection> kept;
    for (const QTextEdit::ExtraSelection &e : m_doc.Text1->extraSelections())
        if (!e.format.hasProperty(ReadingMark))
            kept.append(e);
    if (!sentence.isNull()) {
        QTextEdit::ExtraSelection e;
        e.cursor = sentence;
        e.format.setBackground(QColor(255, 236, 140));
        e.format.setProperty(ReadingMark, true);
        kept.append(e);
    }
    m_doc.Text1->setExtraSelections(kept);
}

void DocumentReader::setCaption(bool reading)
{
    if (QAction *a = m_doc.action("mnureaddoc"))
        a->setText(reading ? StopCaption : ReadCaption);
}
