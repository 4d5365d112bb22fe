#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// Every dialog, message box and input box goes through here so tests can answer them.
class PromptService {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    // Same values as the classic message-box answers.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~PromptService() = default;

    virtual Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText) = 0;
    // A pick from a list, `current` (0-based) chosen at first; the index taken, or nullopt
    // when the user cancels.
    virtual std::optional<int> choose(const QString &prompt, const QString &title, const QStringList &items,
                                      int current) = 0;
    // File dialogs. `selectedFilter`, when given, names the filter shown first and comes back
    // as the one the user chose.
    virtual std::optional<QString> openFile(const QString &title, const QString &filter,
                                            const QString &initial, QString *selectedFilter = nullptr) = 0;
    virtual std::optional<QString> saveFile(const QString &title, const QString &filter,
                                            const QString &initial, QString *selectedFilter = nullptr) = 0;
    // The font dialog with its effects, colour included: `colour` goes in and comes back.
    virtual std::optional<QFont> font(const QFont &initial, QColor *colour, const QString &title) = 0;
    virtual std::optional<QColor> colour(const QColor &initial, const QString &title) = 0;
    // Print and print-setup dialogs; true when accepted.
    virtual bool printDialog(QPrinter *printer, bool setupOnly) = 0;
    // Shows one of the program's own dialogs modally and returns its result code.
    virtual int exec(QDialog *dialog) = 0;
    // Shows a dialog without blocking; the dialog deletes itself when closed.
    virtual void show(QDialog *dialog) = 0;
};
