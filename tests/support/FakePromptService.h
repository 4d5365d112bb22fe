#pragma once
#include "platform/PromptService.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <deque>

class QDialog;

// Scripted answers for tests: queue what the user would answer, then read what was asked.
// An unscripted prompt is recorded in `unexpected` and answered as a cancel.
class FakePromptService : public PromptService {
public:
    struct Asked {
        QString kind;   // "message", "input", "choose", "open", "save", "font", "colour", "print", "dialog"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString filter = {};  // file dialogs: the filter shown first
        QStringList items = {};  // choose: the entries offered, the one chosen at first marked "*"
    };

    std::deque<Answer> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    // Picks from a list; an unscripted one takes the entry chosen at first, as OK would.
    std::deque<std::optional<int>> chooseAnswers;
    std::deque<std::optional<QString>> fileAnswers;  // open and save dialogs
    // The filter chosen with the next accepted file; without one the first shown stays chosen.
    std::deque<QString> filterAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<QColor> fontColourAnswers;  // the colour chosen with the next accepted font
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<bool> printAnswers;
    // Each modal dialog is handed to the next handler, which drives it and returns its result.
    std::deque<std::function<int(QDialog *)>> dialogHandlers;

    QList<Asked> asked;
    QStringList unexpected;
    QList<QPointer<QDialog>> shown;

    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<int> choose(const QString &prompt, const QString &title, const QStringList &items,
                              int current) override;
    std::optional<QString> openFile(const QString &title, const QString &filter,
                                    const QString &initial, QString *selectedFilter = nullptr) override;
    std::optional<QString> saveFile(const QString &title, const QString &filter,
                                    const QString &initial, QString *selectedFilter = nullptr) override;
    std::optional<QFont> font(const QFont &initial, QColor *colour, const QString &title) override;
    std::optional<QColor> colour(const QColor &initial, const QString &title) override;
    bool printDialog(QPrinter *printer, bool setupOnly) override;
    int exec(QDialog *dialog) override;
    void show(QDialog *dialog) override;

    // Texts of the message boxes asked so far.
    QStringList messages() const;

private:
    std::optional<QString> file(const char *kind, const QString &title, const QString &filter,
                                QString *selectedFilter);
    template <typename T> T next(std::deque<T> &queue, const Asked &a, T fallback);
};
