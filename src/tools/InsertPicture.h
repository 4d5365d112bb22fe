#pragma once
#include "platform/CommonDialog.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;
class Workspace;

// "Insert Picture": choose a picture file, see it, and put it at the caret of the active
// document. Not modal.
class InsertPicture : public QDialog {
    Q_OBJECT
public:
    explicit InsertPicture(Workspace &workspace, QWidget *parent = nullptr);

    // A chosen file the reader refuses (%1 the path, %2 why).
    static inline const QString CannotRead = QStringLiteral("Error opening %1\r\n%2");

    // The classic three entries, after one that offers every format the image readers know.
    static QString filter();

    QLineEdit *Textloc = nullptr;
    QPushButton *Command1 = nullptr;   // "..."
    QLabel *Picture1 = nullptr;
    QPushButton *Command2 = nullptr;   // Insert Picture
    QPushButton *Command3 = nullptr;   // Cancel

    const QImage &picture() const { return m_picture; }

    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void showPreview();

    Workspace &m_workspace;
    CommonDialog CM;
    QImage m_picture;
    QByteArray m_pictureFile; // the picture's file, kept with it in the document
};
