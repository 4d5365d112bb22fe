#pragma once
#include <QDialog>
#include <QList>

class FontDropList;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class Workspace;

// "Insert symbol from <font>": the characters of codes 33 to 255 in a grid; the one under the
// pointer shows enlarged, a double click on it collects it, Insert puts the collection into the
// active document in the chosen font.
class Symbols : public QDialog {
    Q_OBJECT
public:
    Symbols(Workspace &workspace, const QString &fontName, QWidget *parent = nullptr);

    QLineEdit *txtInsert = nullptr;
    QLabel *lblMessage = nullptr;
    FontDropList *cboFonts = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdClose = nullptr;
    QWidget *picHolder = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QList<QLabel *> lblsymbols;   // index 0 is the template, out of view
    QLabel *lblBigDisplay = nullptr;
    QLabel *lblStatus = nullptr;

    // The code of each shown cell, in order.
    QList<int> cellCodes() const;
    QString fontName() const { return m_fontName; }
    int symbolsPerRow() const { return m_symbolsPerRow; }

    void hoverCell(int index);
    void bigDisplayDoubleClicked();
    void chooseFont(const QString &name);
    void cmdInsert_Click();
    void cmdCopy_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FillSymbols(int startNumber);
    void scrolled(int value);
    void setCellFont(QLabel *cell, const QString &name, double points);

    Workspace &m_workspace;
    QString m_fontName;
    QList<int> m_codes;        // by cell index; 0 for the template
    int m_symbolsPerRow = 0;
    int m_hoverIndex = 0;
    bool m_refillGuard = false;
};
