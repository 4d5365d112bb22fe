#pragma once
#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextBox;

// What the two picture dialogs share: the picture box with its Browse button and preview,
// the alternative text, OK and Cancel. OK inserts `tag()` at the editor's caret.
class PictureDialog : public QDialog {
    Q_OBJECT
public:
    static inline const QString PictureFilter = QStringLiteral("BMP (*.bmp*);;JPG (*.jpg*);;GIF (*.gif)");
    // A chosen file the reader refuses (%1 the path, %2 why); the path stays in `pic`.
    static inline const QString CannotRead = QStringLiteral("Cannot read %1\r\n%2");

    QLineEdit *pic = nullptr;
    QPushButton *cmdPicture = nullptr;
    QLineEdit *alt = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    void cmdPicture_Click();
    void ok_Click();

protected:
    PictureDialog(RichTextBox &editor, const QString &caption, QWidget *parent);
    // Lays out the fields: `top` rows above the picture row, then the examples (if any).
    void build(QFormLayout *form, const QString &picLabel, QWidget *examples);
    virtual QString tag(const QString &selection) const = 0;
    void showEvent(QShowEvent *e) override;

    RichTextBox &m_editor;
};
