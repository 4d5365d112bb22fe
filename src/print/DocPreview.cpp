#include "print/DocPreview.h"

#include "core/PageGeometry.h"
#include "core/PageSettings.h"
#include "document/Notepad.h"
#include "document/RangeFormatter.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PlatformMap.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "print/DocumentPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <cmath>

namespace {

const char *const ScaleNames[] = {"150", "100", "75", "50", "25"};

// The hourglass while a page is laid out and copied.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

DocPreview::DocPreview(Workspace &workspace, Notepad &doc, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      m_workspace(workspace), m_doc(doc)
{
    setObjectName("DocPreview");
    setWindowTitle("Preview");
    setSizeGripEnabled(true);

    auto *row = new QWidget(this);
    m_buttonRowHeight = PlatformMap::twipsToPixelsY(480);
    cmdPrint = button(row, "cmdPrint", "&Print", "Print");
    cmdNextPage = button(row, "cmdNextPage", "&Next Page", "Next page");
    cmdPrevPage = button(row, "cmdPrevPage", "Pre&v Page", "Prev page");
    cmdZoomIn = button(row, "cmdZoomIn", "Zoom &In", "Zoom in");
    cmdZoomOut = button(row, "cmdZoomOut", "Zoom &Out", "Zoom out");
    cmdClose = button(row, "cmdClose", "&Close", QString());
    cboScale = new QComboBox(row);
    cboScale->setObjectName("cboScale");
    cboPageNo = new QComboBox(row);
    cboPageNo->setObjectName("cboPageNo");
    cboPageNo->setMinimumContentsLength(4);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(2, 1, 2, 1);
    for (QWidget *w : {static_cast<QWidget *>(cmdPrint), static_cast<QWidget *>(cmdNextPage),
                       static_cast<QWidget *>(cmdPrevPage), static_cast<QWidget *>(cmdZoomIn),
                       static_cast<QWidget *>(cmdZoomOut), static_cast<QWidget *>(cmdClose)})
        rowLayout->addWidget(w);
    rowLayout->addWidget(new QLabel("%", row));
    rowLayout->addWidget(cboScale);
    rowLayout->addWidget(new QLabel("#", row));
    rowLayout->addWidget(cboPageNo);
    rowLayout->addStretch();
    row->setGeometry(0, 0, 2000, m_buttonRowHeight);

    PicZ = new QFrame(this);
    PicZ->setObjectName("PicZ");
    PicZ->setAutoFillBackground(true);
    QPalette grey = PicZ->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    PicZ->setPalette(grey);
    PicZ->hide();
    PicX = new QLabel(PicZ);
    PicX->setObjectName("PicX");
    PicX->hide();
    for (int k = 0; k < 5; ++k) {
        Pic[k] = new QLabel(PicZ);
        Pic[k]->setObjectName(QStringLiteral("Pic%1").arg(k + 1));
        Pic[k]->setFrameShape(QFrame::Box);
        Pic[k]->setLineWidth(1);
        Pic[k]->setAutoFillBackground(true);
        QPalette white = Pic[k]->palette();
        white.setColor(QPalette::Window, Qt::white);
        Pic[k]->setPalette(white);
        Pic[k]->hide();
    }
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    stBar = new QStatusBar(this);
    stBar->setObjectName("stBar");
    stBar->setSizeGripEnabled(false);
    m_panel1 = new QLabel(stBar);
    m_panel2 = new QLabel(stBar);
    stBar->addWidget(m_panel1, 1);
    stBar->addWidget(m_panel2, 1);

    connect(cboPageNo, &QComboBox::currentIndexChanged, this, &DocPreview::cboPageNo_Click);
    connect(cboScale, &QComboBox::currentIndexChanged, this, &DocPreview::cboScale_Click);
    connect(cmdNextPage, &QPushButton::clicked, this, &DocPreview::cmdNextPage_Click);
    connect(cmdPrevPage, &QPushButton::clicked, this, &DocPreview::cmdPrevPage_Click);
    connect(cmdZoomIn, &QPushButton::clicked, this, &DocPreview::cmdZoomIn_Click);
    connect(cmdZoomOut, &QPushButton::clicked, this, &DocPreview::cmdZoomOut_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &DocPreview::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(VScroll1, &QScrollBar::valueChanged, this, &DocPreview::vScroll);
    connect(VScroll1, &QScrollBar::sliderMoved, this, &DocPreview::vScroll);
    connect(HScroll1, &QScrollBar::valueChanged, this, &DocPreview::hScroll);
    connect(HScroll1, &QScrollBar::sliderMoved, this, &DocPreview::hScroll);

    // The classic client area, widened when this style's buttons need more room.
    resize(std::max(PlatformMap::twipsToPixelsX(9225), row->sizeHint().width()), PlatformMap::twipsToPixelsY(6585));
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

DocPreview::~DocPreview() { m_doc.rtfTmp->formatRange(false, nullptr); }

QLabel *DocPreview::picture(int level) const { return level >= 1 && level <= 5 ? Pic[level - 1] : nullptr; }

QString DocPreview::panelText(int panel) const { return panel == 1 ? m_panel1->text() : m_panel2->text(); }

QList<int> DocPreview::pageStarts() const
{
    QList<int> starts;
    for (const PagePlan::Page &p : m_pages)
        starts.append(p.start);
    return starts;
}

void DocPreview::open(Workspace &workspace, Notepad &doc)
{
    DocPreview dlg(workspace, doc, workspace.frameWidget());
    dlg.Form_Load();
    Services::prompts().exec(&dlg);
}

bool DocPreview::Form_Load()
{
    resizeME();
    Notepad *active = m_workspace.activeDocument();
    DocumentPrint::composeText(m_workspace, active ? *active : m_doc);
    WaitCursor wait;
    PrinterService &printer = Services::printer();
    const int w = printer.ScaleWidth();
    const int h = printer.ScaleHeight();
    const QSize biggest = PageGeometry::zoomSize(1, QSize(w, h));
    if (printer.PaperSize() == 0 || w <= 0 || h <= 0 || biggest.width() > 32767 || biggest.height() > 32767) {
        Services::prompts().message("No printer found!", Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Critical);
        return false;
    }
    sizePictures(QSize(w, h));

    TotalPages = PageCtnProc();
    m_panel2->setText("Total Pages: " + QString::number(TotalPages));
    {
        const QSignalBlocker block(cboPageNo);
        cboPageNo->clear();
        for (int i = 1; i <= TotalPages; ++i)
            cboPageNo->addItem(QString::number(i));
        cboPageNo->setCurrentIndex(-1);
    }
    cboPageNo->setCurrentIndex(0);
    m_panel1->setText("Page " + cboPageNo->currentText());
    VScroll1->setMaximum(100);
    HScroll1->setMaximum(100);
    {
        const QSignalBlocker block(cboScale);
        cboScale->clear();
        for (const char *name : ScaleNames)
            cboScale->addItem(name);
        cboScale->setCurrentIndex(-1);
    }
    cboScale->setCurrentIndex(4);

    FormPreviewPage(1);
    for (int k = 1; k <= 5; ++k) {
        QCoreApplication::processEvents();
        if (!StretchToZoom(k))
            return false;
    }
    PicZ->show();
    PicX->hide();
    ZoomLevel = 5;
    ShowZoomPicture();
    resizeME();
    return true;
}

bool DocPreview::sizePictures(const QSize &twips)
{
    const QSize full(PlatformMap::twipsToPixelsX(twips.width()), PlatformMap::twipsToPixelsY(twips.height()));
    if (!m_full.isNull() && m_full.size() == full)
        return false;
    PicX->resize(full);
    for (int k = 1; k <= 5; ++k) {
        const QSize zoomed = PageGeometry::zoomSize(k, twips);
        picture(k)->resize(PlatformMap::twipsToPixelsX(zoomed.width()), PlatformMap::twipsToPixelsY(zoomed.height()));
    }
    m_full = QImage(full, QImage::Format_RGB32);
    m_full.setDotsPerMeterX(int(std::lround(1440.0 / PlatformMap::twipsPerPixelX() / 0.0254)));
    m_full.setDotsPerMeterY(int(std::lround(1440.0 / PlatformMap::twipsPerPixelY() / 0.0254)));
    m_full.fill(Qt::white);
    return true;
}

int DocPreview::PageCtnProc()
{
    const PageSettings &s = PageSettings::instance();
    // Measured for the printer with the margins from the sheet's edges, as printing measures:
    // the screen's resolution and font sizes would break the pages elsewhere.
    m_pages = PagePlan::make(*m_doc.rtfTmp, Services::printer().printer(),
                             {PageSettings::twips(s.LeftMargin), PageSettings::twips(s.TopMargin),
                              PageSettings::twips(s.RightMargin), PageSettings::twips(s.BottomMargin)},
                             [] { QCoreApplication::processEvents(); });
    m_full.fill(Qt::white);
    return int(m_pages.size());
}

void DocPreview::FormPreviewPage(int n)
{
    if (n < 1 || n > m_pages.size()) {
        m_full.fill(Qt::white);
        return;
    }
    const PagePlan::Page &page = m_pages.at(n - 1);
    // A page of a section on other paper gets pictures of its own size.
    sizePictures(page.rcPage.size());
    m_full.fill(Qt::white);
    QPrinter &printer = Services::printer().printer();
    QPainter painter(&m_full);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The page as laid out for the printer, drawn at the screen's size.
    painter.scale(1440.0 / PlatformMap::twipsPerPixelX() / printer.logicalDpiX(),
                  1440.0 / PlatformMap::twipsPerPixelY() / printer.logicalDpiY());
    FormatRange fr;
    fr.hdc = &painter;
    fr.hdcTarget = &printer;
    fr.rc = page.rc;
    fr.rcPage = page.rcPage;
    fr.cpMin = page.start;
    m_doc.rtfTmp->formatRange(true, &fr);
}

bool DocPreview::StretchToZoom(int k)
{
    QLabel *pic = picture(k);
    if (!pic)
        return false;
    const QSize inner = pic->contentsRect().size();
    const QImage scaled = inner == m_full.size()
                              ? m_full
                              : m_full.scaled(inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull() && !inner.isEmpty()) {
        Services::prompts().message("Error occurred in sizing images. Cannot continue", Workspace::AppTitle,
                                    PromptService::Buttons::Ok, PromptService::Icon::None);
        return false;
    }
    pic->setPixmap(QPixmap::fromImage(scaled));
    return true;
}

void DocPreview::ShowZoomPicture(int level)
{
    if (level < 1 || level > 5)
        return;
    for (int k = 1; k <= 5; ++k)
        if (k != level)
            picture(k)->hide();
    picture(level)->setVisible(!m_hide);
}

void DocPreview::UpdatePageButtons()
{
    const int p = cboPageNo->currentText().toInt();
    const int n = TotalPages;
    cmdPrevPage->setEnabled(n != 1 && p != 1);
    cmdNextPage->setEnabled(n != 1 && p != n);
}

void DocPreview::cboPageNo_Click()
{
    if (cboPageNo->currentIndex() < 0)
        return;
    const int n = cboPageNo->currentIndex() + 1;
    m_panel1->setText("Page " + cboPageNo->currentText());
    UpdatePageButtons();
    WaitCursor wait;
    const QSize before = m_full.size();
    FormPreviewPage(n);
    for (int k = 1; k <= 5; ++k) {
        QCoreApplication::processEvents();
        if (!StretchToZoom(k))
            return;
    }
    // Paper of another size: the scroll bars and the centring follow.
    if (m_full.size() != before)
        resizeME();
    m_hide = true;
    ShowZoomPicture(ZoomLevel == 1 ? 2 : ZoomLevel - 1);
    m_hide = false;
    ShowZoomPicture(ZoomLevel);
}

void DocPreview::cmdPrevPage_Click()
{
    const int p = cboPageNo->currentText().toInt();
    if (TotalPages == 1 || p <= 1)
        return;
    cboPageNo->setCurrentIndex(cboPageNo->currentIndex() - 1);
    m_panel1->setText("Page " + cboPageNo->currentText());
}

void DocPreview::cmdNextPage_Click()
{
    const int p = cboPageNo->currentText().toInt();
    if (TotalPages == 1 || p >= TotalPages)
        return;
    cboPageNo->setCurrentIndex(cboPageNo->currentIndex() + 1);
    m_panel1->setText("Page " + cboPageNo->currentText());
}

void DocPreview::zoomButtons()
{
    cmdZoomIn->setEnabled(ZoomLevel != 1);
    cmdZoomOut->setEnabled(ZoomLevel != 5);
}

void DocPreview::cboScale_Click()
{
    const int index = cboScale->currentIndex();
    if (index < 0)
        return;
    ZoomLevel = index + 1;
    zoomButtons();
    ShowZoomPicture();
    resizeME();
}

void DocPreview::cmdZoomIn_Click()
{
    if (ZoomLevel <= 1)
        return;
    cboScale->setCurrentIndex(ZoomLevel - 2);   // runs the zoom handler for the new level
}

void DocPreview::cmdZoomOut_Click()
{
    if (ZoomLevel >= 5 || ZoomLevel < 1)
        return;
    cboScale->setCurrentIndex(ZoomLevel);
}

void DocPreview::cmdPrint_Click()
{
    if (Notepad *active = m_workspace.activeDocument())
        DocumentPrint::printText(m_workspace, *active);
    accept();
}

void DocPreview::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    resizeME();
}

void DocPreview::resizeME()
{
    const int sw = width();
    const int sh = height();
    if (!(sw > 105 && sh > 70))
        return;
    const int top = m_buttonRowHeight;
    const int sbH = stBar->sizeHint().height();
    const int hH = HScroll1->sizeHint().height();
    const int vW = VScroll1->sizeHint().width();
    stBar->setGeometry(0, sh - sbH, sw, sbH);
    VScroll1->setGeometry(sw - vW, top, vW, std::max(0, sh - sbH - hH - top));
    // The viewport's new size first, so the scroll ranges fit the window as it is now.
    PicZ->setGeometry(0, top, VScroll1->x(), std::max(0, sh - sbH - hH - top));
    if (QLabel *p = picture(ZoomLevel)) {
        const auto v = PageGeometry::scrollRange(p->height(), PicZ->height());
        VScroll1->setMaximum(v.maximum);
        VScroll1->setPageStep(v.largeStep);
        VScroll1->setSingleStep(v.smallStep);
        const auto h = PageGeometry::scrollRange(p->width(), PicZ->width());
        HScroll1->setMaximum(h.maximum);
        HScroll1->setPageStep(h.largeStep);
        HScroll1->setSingleStep(h.smallStep);
    }
    HScroll1->setGeometry(0, sh - sbH - hH, sw - vW, hH);
    HScroll1->setValue(HScroll1->maximum() / 2);
    for (QLabel *p : Pic)
        p->move(PageGeometry::centredLeft(PicZ->width(), p->width()), p->y());
}

void DocPreview::vScroll()
{
    if (QLabel *p = picture(ZoomLevel))
        p->move(p->x(), -VScroll1->value());
}

void DocPreview::hScroll()
{
    if (QLabel *p = picture(ZoomLevel))
        p->move(-HScroll1->value(), p->y());
}
