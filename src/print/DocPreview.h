#pragma once
#include "print/PagePlan.h"

#include <QDialog>
#include <QImage>
#include <QList>

class Notepad;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QStatusBar;
class Workspace;

// Print preview: the composed text cut into pages with the page settings, one page at a
// time at one of five zoom levels. The pages are those printing makes (one PagePlan, measured
// for the printer), each shown on its own paper. A page is drawn once at full size (PicX) and
// copied, scaled, into the five zoom pictures; the plan found while counting is kept, so any
// page is drawn straight from its start.
class DocPreview : public QDialog {
    Q_OBJECT
public:
    DocPreview(Workspace &workspace, Notepad &doc, QWidget *parent = nullptr);
    ~DocPreview() override;

    // Composes the text of `doc`, prepares the window and shows it modally.
    static void open(Workspace &workspace, Notepad &doc);
    // The opening steps; false when they stopped early (after telling the user).
    bool Form_Load();

    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdNextPage = nullptr;
    QPushButton *cmdPrevPage = nullptr;
    QPushButton *cmdZoomIn = nullptr;
    QPushButton *cmdZoomOut = nullptr;
    QPushButton *cmdClose = nullptr;
    QComboBox *cboScale = nullptr;
    QComboBox *cboPageNo = nullptr;
    QFrame *PicZ = nullptr;
    QLabel *PicX = nullptr;
    QLabel *Pic[5] = {};   // Pic1 .. Pic5
    QScrollBar *VScroll1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QStatusBar *stBar = nullptr;

    int ZoomLevel = 0;
    int TotalPages = 0;
    // The full-size page as last drawn.
    const QImage &page() const { return m_full; }
    // Where each page begins (CR LF counting two).
    QList<int> pageStarts() const;
    QString panelText(int panel) const;
    // The picture of a level 1..5, nullptr outside.
    QLabel *picture(int level) const;

    int PageCtnProc();
    void FormPreviewPage(int n);
    bool StretchToZoom(int k);
    void ShowZoomPicture() { ShowZoomPicture(ZoomLevel); }
    void UpdatePageButtons();
    void resizeME();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // Sizes the full-size and zoom pictures for a printable area of `twips`; false when they
    // had that size already.
    bool sizePictures(const QSize &twips);
    void ShowZoomPicture(int level);
    void cboPageNo_Click();
    void cboScale_Click();
    void cmdNextPage_Click();
    void cmdPrevPage_Click();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void cmdPrint_Click();
    void zoomButtons();
    void vScroll();
    void hScroll();

    Workspace &m_workspace;
    Notepad &m_doc;
    QImage m_full;
    QList<PagePlan::Page> m_pages;
    QLabel *m_panel1 = nullptr;
    QLabel *m_panel2 = nullptr;
    bool m_hide = false;
    int m_buttonRowHeight = 0;
};
