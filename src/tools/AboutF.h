#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "About Us - Brightfold": the about picture with one OK button.
class AboutF : public QDialog {
    Q_OBJECT
public:
    static constexpr int PictureWidth = 520, PictureHeight = 462;

    explicit AboutF(QWidget *parent = nullptr);

    QLabel *picture = nullptr;
    QPushButton *Command1 = nullptr;

    // The about picture: the artwork shipped in Others/, drawn plainly when it is missing.
    static QPixmap aboutPicture();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
