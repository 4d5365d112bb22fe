#pragma once
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class clsSpellWords;
class RichTextBox;
class QWidget;

// Walks a document's text from the start, looks each word up in the dictionary and asks
// about every unknown one (frmSpellCheck): change it, ignore it or cancel the run. One per
// document window, kept while the window lives; it remembers its last lookup.
class clsSpellCheck : public QObject {
    Q_OBJECT
public:
    // The characters words are made of, compared in upper case.
    static inline const QString ValidChars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'");
    // Words shorter than 2 or longer than this are never asked about.
    static constexpr int MaxWord = 40;

    explicit clsSpellCheck(std::shared_ptr<const clsSpellWords> words, QObject *parent = nullptr);
    ~clsSpellCheck() override;

    // The dictionary in a file, read without ever writing it; a missing or unreadable file
    // gives a dictionary without words.
    static std::shared_ptr<const clsSpellWords> LoadDict(const QString &sDictName);
    // The same; `problem` says why a file that exists is no dictionary (it then gives no words).
    static std::shared_ptr<const clsSpellWords> LoadDict(const QString &sDictName, QString *problem);
    static bool IsWordChar(QChar c);

    // Runs the check over the editor's text. True when the end was reached, false when the
    // user cancelled; changes made before a cancel stay.
    bool CheckTextBox(RichTextBox *editor);
    bool IsWordValid(const QString &sWord);
    // Whether a word passes: too short or too long to ask about, in the dictionary, or in the
    // user's own list (added or ignored for the session).
    static bool isKnown(const clsSpellWords &words, const QString &sWord);
    // The word looked up for the run text[start, end) of word characters: from its first letter.
    static QString checkedWord(const QString &text, qsizetype start, qsizetype end);
    // `word` with the capitals of `asked`: all capitals, or a capital first letter.
    static QString capitalisedLike(const QString &asked, const QString &replacement);
    // Asks about one word unless it is known (or too short or too long to ask about).
    void CheckWord(const QString &sWord, QString &sReplace, bool &bReplace, bool &bCancel);
    // The suggestions of the last lookup: the words sharing its sound code, or none.
    std::optional<QStringList> GetLastList() const;

    // The questioned word on the screen, for placing the dialog clear of it; empty outside a run.
    QRect wordRect() const { return m_wordRect; }
    const clsSpellWords &words() const { return *m_words; }

private:
    static QRect selectionOnScreen(RichTextBox *editor);

    std::shared_ptr<const clsSpellWords> m_words;
    QString LastWord;
    bool LastValid = false;
    QRect m_wordRect;
    QWidget *m_owner = nullptr;  // the dialog's parent during a run
};
