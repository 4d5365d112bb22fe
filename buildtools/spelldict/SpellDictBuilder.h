#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <set>

// Makes a spelling dictionary file from a word list: the words grouped by sound code, each
// group packed into one block, the letters compressed through a table of up to 255
// sequences of 1 to 5 letters chosen by greedy gain over the list. Inside a group, plain
// words come before possessives and shorter words before longer ones.
class SpellDictBuilder {
public:
    // The form a word is stored in: lower case, only the letters a to z and the apostrophe,
    // beginning with a letter, at most 255 characters. Empty when the word is left out.
    static QByteArray keptForm(const QString &word);

    // Adds one word; false when it is left out.
    bool addWord(const QString &word);
    // Adds every line of a list; returns how many distinct words are kept so far.
    qsizetype addList(const QString &text);
    const std::set<QByteArray> &words() const { return m_words; }

    // The whole file. On a broken limit returns false and says which in `error`.
    bool build(QByteArray *file, QString *error) const;

    // Figures of the last build, for the build log.
    struct Figures {
        int blocks = 0;
        int groups = 0;
        int sequences = 0;
        qsizetype packedBytes = 0;
    };
    Figures figures() const { return m_figures; }

private:
    std::set<QByteArray> m_words;
    mutable Figures m_figures;
};
