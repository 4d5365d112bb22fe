#include "spell/clsSpellCheck.h"

#include "core/FileAccess.h"
#include "document/RichTextBox.h"
#include "spell/PersonalWords.h"
#include "spell/clsSpellWords.h"
#include "spell/frmSpellCheck.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextCursor>

clsSpellCheck::clsSpellCheck(std::shared_ptr<const clsSpellWords> words, QObject *parent)
    : QObject(parent), m_words(words ? std::move(words) : std::make_shared<const clsSpellWords>())
{
    setObjectName("clsSpellCheck");
}

clsSpellCheck::~clsSpellCheck() = default;

std::shared_ptr<const clsSpellWords> clsSpellCheck::LoadDict(const QString &sDictName)
{
    return LoadDict(sDictName, nullptr);
}

std::shared_ptr<const clsSpellWords> clsSpellCheck::LoadDict(const QString &sDictName, QString *problem)
{
    auto words = std::make_shared<clsSpellWords>();
    QByteArray bytes;
    const QString error = FileAccess::read(sDictName, &bytes);
    // A missing file is a dictionary without words; anything else must be laid out as one, or
    // every word would be questioned.
    QString why = error.isEmpty() ? clsSpellWords::LayoutProblem(bytes) : QString();
    if (!error.isEmpty() && QFileInfo::exists(sDictName))
        why = error;
    if (problem)
        *problem = why;
    if (error.isEmpty() && why.isEmpty()) {
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        words->LoadFromFile(file);
    }
    return words;
}

bool clsSpellCheck::IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '\'';
}

static bool isLetterAZ(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool clsSpellCheck::CheckTextBox(RichTextBox *editor)
{
    // The text is read once, and again after each replacement.
    m_owner = editor->window();
    QString text = editor->Text();
    qsizetype n = text.size();
    qsizetype s = 1;
    bool inWord = false;
    for (qsizetype i = 1; i <= n + 1; ++i) {
        if (i <= n && IsWordChar(text[i - 1])) {
            if (!inWord) {
                inWord = true;
                s = i;
            }
            continue;
        }
        if (!inWord)
            continue;
        const QString word = checkedWord(text, s - 1, i - 1);
        if (IsWordValid(word)) {
            inWord = false;
            continue;
        }
        editor->setSelStart(int(s - 1));
        editor->setSelLength(int(i - s));
        m_wordRect = selectionOnScreen(editor);
        QString sReplace;
        bool bReplace = false;
        bool bCancel = false;
        CheckWord(word, sReplace, bReplace, bCancel);
        m_wordRect = {};
        if (bCancel) {
            m_owner = nullptr;
            return false;
        }
        if (bReplace) {
            editor->setSelText(capitalisedLike(word, sReplace));
            text = editor->Text();
            n = text.size();
            i = s - 1;  // the replacement is examined again from s
        }
        inWord = false;
    }
    m_owner = nullptr;
    return true;
}

bool clsSpellCheck::IsWordValid(const QString &sWord)
{
    if (sWord.size() <= 1 || sWord.size() > MaxWord) {
        LastWord = sWord;
        LastValid = true;
        return true;
    }
    if (sWord == LastWord)
        return LastValid;
    LastWord = sWord;
    // The suggestion list is decoded only when asked for (GetLastList).
    LastValid = isKnown(*m_words, sWord);
    return LastValid;
}

bool clsSpellCheck::isKnown(const clsSpellWords &words, const QString &sWord)
{
    if (sWord.size() <= 1 || sWord.size() > MaxWord)
        return true;
    return words.Contains(sWord) || PersonalWords::instance().contains(sWord);
}

QString clsSpellCheck::checkedWord(const QString &text, qsizetype start, qsizetype end)
{
    while (start < end && !isLetterAZ(text[start]))
        ++start;
    return text.mid(start, end - start);
}

void clsSpellCheck::CheckWord(const QString &sWord, QString &sReplace, bool &bReplace, bool &bCancel)
{
    if (sWord.size() <= 1 || sWord.size() > MaxWord)
        return;
    if (IsWordValid(sWord)) {
        bReplace = false;
        sReplace = sWord;
        return;
    }
    frmSpellCheck dialog(m_owner);
    QString answer;
    dialog.ReplaceWord(sWord, answer, *this, bCancel);
    if (answer != sWord) {
        sReplace = answer;
        bReplace = !answer.isEmpty();
    }
}

std::optional<QStringList> clsSpellCheck::GetLastList() const
{
    if (LastWord.size() <= 1 || LastWord.size() > MaxWord)
        return std::nullopt;
    return m_words->GetListFromWord(LastWord);
}

QString clsSpellCheck::capitalisedLike(const QString &asked, const QString &replacement)
{
    if (asked == asked.toUpper())
        return replacement.toUpper();
    if (!asked.isEmpty() && asked[0].isUpper() && !replacement.isEmpty())
        return replacement[0].toUpper() + replacement.mid(1);
    return replacement;
}

QRect clsSpellCheck::selectionOnScreen(RichTextBox *editor)
{
    editor->ensureCursorVisible();
    const QTextCursor sel = editor->textCursor();
    QTextCursor start(editor->document());
    start.setPosition(sel.selectionStart());
    QTextCursor end(editor->document());
    end.setPosition(sel.selectionEnd());
    QRect r = editor->cursorRect(start).united(editor->cursorRect(end));
    r.moveTopLeft(editor->viewport()->mapToGlobal(r.topLeft()));
    return r;
}
