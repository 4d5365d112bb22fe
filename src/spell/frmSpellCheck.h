#pragma once
#include <QDialog>
#include <QRect>
#include <QString>

class clsSpellCheck;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Spell Check": asks about one unknown word and offers the words that sound like it.
// A new dialog for every question.
class frmSpellCheck : public QDialog {
    Q_OBJECT
public:
    static inline const QString NoSuggestions = QStringLiteral("  (no suggestions)");

    explicit frmSpellCheck(QWidget *parent = nullptr);

    QLineEdit *txtWord = nullptr;
    QListWidget *lstWords = nullptr;
    QLabel *lblNoList = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdCancel = nullptr;

    QString AskedWord;
    QString Replacement;  // empty unless Change was used
    bool Cancelled = false;

    // Shows the dialog for `sWord` with the checker's last suggestions, modally. sReplace
    // gets the changed text (empty for Ignore and Cancel), bCancel whether Cancel was used.
    void ReplaceWord(const QString &sWord, QString &sReplace, const clsSpellCheck &pParent, bool &bCancel);

    // Whether the suggestion list is shown (it is hidden when there are none).
    bool listShown() const { return m_listShown; }

    void reject() override;  // Esc is Cancel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;

private:
    void txtWord_Change();
    // Moves the dialog (its frame included) near the questioned word, clear of it.
    void placeClear();
    void selectRow(int row);

    bool m_listShown = true;
    QRect m_clearOf;  // the questioned word on the screen
};
