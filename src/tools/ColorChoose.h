#pragma once
#include <QDialog>
#include <QList>

class QFrame;
class QPushButton;
class Workspace;

// "Choose Color": 48 swatches that colour the active document's selection with one click,
// and "&Other Color" for the desktop's colour dialog. Not modal.
class ColorChoose : public QDialog {
    Q_OBJECT
public:
    static inline const QString Title = QString(14, ' ') + QStringLiteral("Choose Color");

    explicit ColorChoose(Workspace &workspace, QWidget *parent = nullptr);

    QList<QFrame *> Picture1;   // swatches 0 to 47
    QPushButton *Command1 = nullptr;

    QColor swatchColour(int index) const;
    void swatchClicked(int index);
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void colourActiveDocument(const QColor &colour);
    Workspace &m_workspace;
};
