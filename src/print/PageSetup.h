#pragma once
#include "core/MarginThumb.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class Workspace;

// The page-setup dialog: orientation, paper (through the printer's setup dialog), the four
// margins with a thumbnail of the page, and the header and footer templates. Margins and the
// printer's orientation change while it is open; only header and footer wait for OK.
class PageSetup : public QDialog {
    Q_OBJECT
public:
    using Side = MarginThumb::Side;

    PageSetup(Workspace &workspace, QWidget *parent = nullptr);

    // Opens the dialog modally with the current header and footer templates.
    static void open(Workspace &workspace);

    QTabWidget *sstMain = nullptr;
    QLabel *lblSize = nullptr;
    QWidget *picShadow = nullptr;
    QWidget *picThumb = nullptr;
    QWidget *shpMarg = nullptr;
    QLabel *imgText = nullptr;
    QRadioButton *optPortrait = nullptr;
    QRadioButton *optLandscape = nullptr;
    QLineEdit *txtLeftMargin = nullptr;
    QLineEdit *txtRightMargin = nullptr;
    QLineEdit *txtTopMargin = nullptr;
    QLineEdit *txtBottomMargin = nullptr;
    QPlainTextEdit *txtHeader = nullptr;
    QPlainTextEdit *txtFooter = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdPrinter = nullptr;

    int PageWidthMM() const { return m_pageWidthMM; }
    int PageHeightMM() const { return m_pageHeightMM; }
    // Redraws the thumbnail from the four boxes, then checks and stores the named side.
    void makeThumb(Side side);
    QLineEdit *marginBox(Side side) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void readPageSize();
    void sizeThumb(bool landscape);
    void makeAllThumbs();
    void orientationChosen(int orientation);
    void cmdPrinter_Click();
    void cmdOK_Click();
    QWidget *buildPageTab();
    QWidget *buildHeaderTab();
    QWidget *upDown(QLineEdit *box, const QString &name);

    Workspace &m_workspace;
    int m_pageWidthMM = 0;
    int m_pageHeightMM = 0;
    bool m_loading = true;
};
