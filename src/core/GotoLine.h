#pragma once
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

// What the go-to dialog computes: from the chosen option and the typed line number, the caret
// position to jump to, or the message to show with the dialog left open.
class GotoLine {
public:
    enum class Option { Line, Start, End };

    static QString invalidLineMessage() { return QStringLiteral("Invalid line number"); }
    static QString notANumberMessage() { return QStringLiteral("Please type a number"); }

    // The line box is enabled only with the line option.
    static bool inputEnabled(Option option) { return option == Option::Line; }
    // GO is disabled exactly when the line box is enabled and empty.
    static bool goEnabled(Option option, const QString &input)
    {
        return !(inputEnabled(option) && input.isEmpty());
    }

    // Rounds to a whole number, halves to the even neighbour (1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
    static double roundHalfEven(double value);

    // The typed text read as a number in `locale` (surrounding blanks and group separators
    // allowed), minus 1, rounded halves to even: the 0-based line for the control, where -1
    // stands for the caret's line. nullopt when the text is no finite number.
    static std::optional<double> lineNumber(const QString &input, const QLocale &locale);

    // The control's line index: first position of a 0-based line, -1 when there is no such
    // line; line -1 means the line that holds the caret.
    using LineIndex = std::function<int(int line)>;

    struct Outcome {
        std::optional<int> position; // set the caret here, focus the editor, close the dialog
        QString message;             // otherwise show this (OK button); the dialog stays open
    };
    // The jump of the GO button. `textLength` is the length of the editor's text (End).
    static Outcome go(Option option, const QString &input, const QLocale &locale,
                      const LineIndex &lineIndex, int textLength);
};
