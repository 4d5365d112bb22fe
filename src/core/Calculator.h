#pragma once
#include <QString>
#include <optional>

// The pocket calculator's rules: numbers are held as text between key presses and every
// operation runs when the next operator is pressed, strictly left to right.
class Calculator {
public:
    static inline const QString ErrorText = QStringLiteral("-E-");
    static inline const QString PiText = QStringLiteral("3.141592654");

    // The number at the start of `text`; blanks, tabs and line feeds anywhere are skipped.
    // Empty text is 0; nullopt when the number is too large for a double.
    static std::optional<double> toNumber(const QString &text);
    // Up to 15 significant digits, a leading blank unless negative, exponent form for very
    // large or small magnitudes ("1E+20").
    static QString toText(double value);

    void digit(int d);
    void point();
    void pi();
    void signChange();
    // '+', '-', '*', '/' or '^'.
    void op(QChar o);
    void equals();
    void clear();

    QString display() const { return m_display; }
    QString accumulator() const { return m_accumulator; }
    QString operand() const { return m_operand; }
    QString pendingOperator() const { return m_pending; }
    bool startNewEntry() const { return m_startNew; }

private:
    QString &entry() { return m_pending.isEmpty() ? m_accumulator : m_operand; }
    // Carries out the pending operation; false on failure (the error is then shown).
    bool carryOut();
    void fail();
    static std::optional<QString> typedForm(const QString &text);

    QString m_accumulator;
    QString m_operand;
    QString m_pending;
    bool m_startNew = false;
    QString m_display = QStringLiteral("0");
};
