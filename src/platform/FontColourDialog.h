#pragma once
#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

// The font dialog with a colour button: Qt's font dialog, which has no colour, sits inside it.
// Enter anywhere in it is OK and Escape is Cancel, for the whole dialog.
class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    FontColourDialog(const QFont &initial, const QColor &colour, const QString &title, QWidget *parent);

    QFont selectedFont() const;
    QColor selectedColour() const { return m_colour; }
    QFontDialog *fontPart() const { return m_fonts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSwatch();

    QFontDialog *m_fonts = nullptr;
    QPushButton *m_colourButton = nullptr;
    QColor m_colour;
};
