#include "print/PageSetup.h"

#include "core/PageSettings.h"
#include "core/PaperSizeName.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PlatformMap.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using PlatformMap::twipsToPixelsX;
using PlatformMap::twipsToPixelsY;

// Where the paper name sits on the Page tab, in twips; the thumbnail hangs below it.
constexpr int SizeLeft = 120, SizeTop = 120, SizeWidth = 2400, SizeHeight = 480;
constexpr int ThumbTop = SizeTop + SizeHeight + 120;

QPixmap sampleText()
{
    QPixmap pm(130, 130);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(QColor(96, 96, 96), 3));
    for (int y = 6, i = 0; y < 130; y += 9, ++i) {
        const int right = (i % 5 == 4) ? 70 : 124 - (i * 13) % 17;
        p.drawLine(4, y, right, y);
    }
    return pm;
}

} // namespace

PageSetup::PageSetup(Workspace &workspace, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_workspace(workspace)
{
    setObjectName("PageSetup");
    setWindowTitle("Page Setup");
    sstMain = new QTabWidget(this);
    sstMain->setObjectName("sstMain");
    sstMain->addTab(buildPageTab(), "Page");
    sstMain->addTab(buildHeaderTab(), "Footer/Header");

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdPrinter = new QPushButton("Printer", this);
    cmdPrinter->setObjectName("cmdPrinter");
    for (QPushButton *b : {cmdCancel, cmdPrinter})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdPrinter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sstMain);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &PageSetup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPrinter, &QPushButton::clicked, this, &PageSetup::cmdPrinter_Click);
    connect(optPortrait, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            orientationChosen(PrinterService::Portrait);
    });
    connect(optLandscape, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            orientationChosen(PrinterService::Landscape);
    });
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom})
        connect(marginBox(side), &QLineEdit::textChanged, this, [this, side] {
            if (!m_loading)
                makeThumb(side);
        });

    // Keys reach the dialog before its controls: Escape closes it from anywhere.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    Form_Load();
}

QWidget *PageSetup::buildPageTab()
{
    auto *page = new QWidget;
    auto *thumbArea = new QWidget(page);
    thumbArea->setFixedSize(twipsToPixelsX(SizeLeft * 2 + SizeWidth), twipsToPixelsY(ThumbTop + 1935 + 240));
    lblSize = new QLabel("Size", thumbArea);
    lblSize->setObjectName("lblSize");
    lblSize->setAlignment(Qt::AlignCenter);
    lblSize->setWordWrap(true);
    lblSize->setAutoFillBackground(true);
    QPalette pal = lblSize->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    lblSize->setPalette(pal);
    lblSize->setGeometry(twipsToPixelsX(SizeLeft), twipsToPixelsY(SizeTop), twipsToPixelsX(SizeWidth),
                         twipsToPixelsY(SizeHeight));

    picShadow = new QWidget(thumbArea);
    picShadow->setObjectName("picShadow");
    picShadow->setAutoFillBackground(true);
    pal = picShadow->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    picShadow->setPalette(pal);
    picThumb = new QWidget(thumbArea);
    picThumb->setObjectName("picThumb");
    picThumb->setAutoFillBackground(true);
    pal = picThumb->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picThumb->setPalette(pal);
    imgText = new QLabel(picThumb);
    imgText->setObjectName("imgText");
    imgText->setPixmap(sampleText());
    imgText->setScaledContents(true);
    shpMarg = new QWidget(picThumb);
    shpMarg->setObjectName("shpMarg");
    shpMarg->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpMarg->setStyleSheet("#shpMarg { border: 1px dotted rgb(128, 128, 128); }");
    shpMarg->setAttribute(Qt::WA_StyledBackground);

    auto *orientation = new QGroupBox("Orientation", page);
    optPortrait = new QRadioButton("P&ortrait", orientation);
    optPortrait->setObjectName("optPortrait");
    optLandscape = new QRadioButton("L&andscape", orientation);
    optLandscape->setObjectName("optLandscape");
    auto *ol = new QVBoxLayout(orientation);
    ol->addWidget(optPortrait);
    ol->addWidget(optLandscape);

    auto *margins = new QGroupBox("Margins (millimeters)", page);
    auto *grid = new QGridLayout(margins);
    const std::pair<const char *, const char *> rows[] = {
        {"Left:", "txtLeftMargin"}, {"Right:", "txtRightMargin"}, {"Top:", "txtTopMargin"}, {"Bottom:", "txtBottomMargin"}};
    QLineEdit **boxes[] = {&txtLeftMargin, &txtRightMargin, &txtTopMargin, &txtBottomMargin};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit("25", margins);
        box->setObjectName(rows[i].second);
        box->setMaximumWidth(60);
        *boxes[i] = box;
        grid->addWidget(new QLabel(rows[i].first, margins), i, 0);
        grid->addWidget(box, i, 1);
        grid->addWidget(upDown(box, QStringLiteral("UpDown%1").arg(i + 1)), i, 2);
    }

    auto *right = new QVBoxLayout;
    right->addWidget(orientation);
    right->addWidget(margins);
    right->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(thumbArea);
    layout->addLayout(right);
    return page;
}

QWidget *PageSetup::upDown(QLineEdit *box, const QString &name)
{
    auto *w = new QWidget(box->parentWidget());
    w->setObjectName(name);
    auto *up = new QToolButton(w);
    up->setObjectName("up");
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(w);
    down->setObjectName("down");
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
    }
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(up);
    l->addWidget(down);
    // Steps of 1 mm between 0 and 999; the margin check keeps the value on the page.
    auto step = [box](int by) {
        const qint64 v = std::clamp<qint64>(MarginThumb::boxValue(box->text()) + by, 0, 999);
        box->setText(QString::number(v));
    };
    connect(up, &QToolButton::clicked, box, [step] { step(1); });
    connect(down, &QToolButton::clicked, box, [step] { step(-1); });
    return w;
}

QWidget *PageSetup::buildHeaderTab()
{
    auto *page = new QWidget;
    txtHeader = new QPlainTextEdit(page);
    txtHeader->setObjectName("txtHeader");
    txtFooter = new QPlainTextEdit(page);
    txtFooter->setObjectName("txtFooter");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Page Header", page));
    layout->addWidget(txtHeader);
    layout->addWidget(new QLabel("Page Footer", page));
    layout->addWidget(txtFooter);
    auto *legend = new QGridLayout;
    legend->addWidget(new QLabel("^N = Document Name", page), 0, 0);
    legend->addWidget(new QLabel("^P = Document Name and Path", page), 0, 1);
    legend->addWidget(new QLabel("^D = Todays Date", page), 1, 0);
    legend->addWidget(new QLabel("^T = Current Time", page), 1, 1);
    layout->addLayout(legend);
    return page;
}

QLineEdit *PageSetup::marginBox(Side side) const
{
    switch (side) {
    case Side::Left: return txtLeftMargin;
    case Side::Right: return txtRightMargin;
    case Side::Top: return txtTopMargin;
    case Side::Bottom: return txtBottomMargin;
    }
    return nullptr;
}

void PageSetup::readPageSize()
{
    PrinterService &printer = Services::printer();
    PageSettings &s = PageSettings::instance();
    s.PaperCode = QString::number(printer.PaperSize());
    if (s.PaperCode == "0")
        return;
    lblSize->setText(PaperSizeName(s.PaperCode));
    m_pageHeightMM = MarginThumb::pageMM(printer.Height());
    m_pageWidthMM = MarginThumb::pageMM(printer.Width());
}

void PageSetup::Form_Load()
{
    PrinterService &printer = Services::printer();
    PageSettings &s = PageSettings::instance();
    // The boxes hold the stored margins before anything can check them, so selecting the
    // orientation below cannot store the design values over them.
    txtLeftMargin->setText(QString::number(s.LeftMargin));
    txtRightMargin->setText(QString::number(s.RightMargin));
    txtTopMargin->setText(QString::number(s.TopMargin));
    txtBottomMargin->setText(QString::number(s.BottomMargin));
    s.PageOrientation = qint16(printer.Orientation());
    s.PaperCode = QString::number(printer.PaperSize());
    if (s.PaperCode != "0") {
        setWindowTitle(printer.DeviceName());
        readPageSize();
    } else {
        Services::prompts().message("No printer found!", Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Critical);
        lblSize->setText("No printer found...");
        imgText->hide();
        optPortrait->setEnabled(false);
        optLandscape->setEnabled(false);
        cmdPrinter->setEnabled(false);
    }
    m_loading = false;
    if (s.PageOrientation == PrinterService::Landscape) {
        optLandscape->setChecked(true);
        sizeThumb(true);
    } else if (s.PageOrientation == PrinterService::Portrait) {
        optPortrait->setChecked(true);
        sizeThumb(false);
    }
    txtLeftMargin->setText(QString::number(s.LeftMargin));
    txtRightMargin->setText(QString::number(s.RightMargin));
    txtTopMargin->setText(QString::number(s.TopMargin));
    txtBottomMargin->setText(QString::number(s.BottomMargin));
    makeAllThumbs();
}

void PageSetup::sizeThumb(bool landscape)
{
    using namespace MarginThumb;
    const int w = landscape ? PortraitHeight : PortraitWidth;
    const int h = landscape ? PortraitWidth : PortraitHeight;
    const int left = SizeLeft + SizeWidth / 2 - w / 2;
    picThumb->setGeometry(twipsToPixelsX(left), twipsToPixelsY(ThumbTop), twipsToPixelsX(w), twipsToPixelsY(h));
    picShadow->setGeometry(twipsToPixelsX(left + ShadowOffsetX), twipsToPixelsY(ThumbTop + ShadowOffsetY),
                           twipsToPixelsX(w), twipsToPixelsY(h));
}

void PageSetup::makeAllThumbs()
{
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom})
        makeThumb(side);
}

void PageSetup::makeThumb(Side side)
{
    using namespace MarginThumb;
    // Without a page size there is nothing to draw against and no limit to check.
    if (m_pageWidthMM <= 0 || m_pageHeightMM <= 0)
        return;
    const QRectF f = frame(picThumb->width(), picThumb->height(),
                           percent(boxValue(txtLeftMargin->text()), m_pageWidthMM),
                           percent(boxValue(txtRightMargin->text()), m_pageWidthMM),
                           percent(boxValue(txtTopMargin->text()), m_pageHeightMM),
                           percent(boxValue(txtBottomMargin->text()), m_pageHeightMM));
    const QRect r(int(roundHalfEven(f.left())), int(roundHalfEven(f.top())), int(roundHalfEven(f.width())),
                  int(roundHalfEven(f.height())));
    shpMarg->setGeometry(r);
    imgText->setGeometry(r);

    QLineEdit *box = marginBox(side);
    const Check c = check(box->text(), isAcross(side) ? m_pageWidthMM : m_pageHeightMM);
    if (c.tooBig) {
        Services::prompts().message(limitMessage(side), Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Information);
        box->setText(c.boxText);   // runs makeThumb again for this side
        return;
    }
    PageSettings &s = PageSettings::instance();
    qint16 *field[] = {&s.LeftMargin, &s.RightMargin, &s.TopMargin, &s.BottomMargin};
    *field[int(side)] = c.store.value_or(0);
}

void PageSetup::orientationChosen(int orientation)
{
    sizeThumb(orientation == PrinterService::Landscape);
    PrinterService &printer = Services::printer();
    PageSettings &s = PageSettings::instance();
    printer.setOrientation(orientation);
    s.PageOrientation = qint16(orientation);
    readPageSize();
    makeAllThumbs();
}

void PageSetup::cmdPrinter_Click()
{
    CommonDialog &cd = m_workspace.commonDialog();
    PrinterService &printer = Services::printer();
    cd.PrinterDefault = true;
    cd.CancelError = true;
    cd.Orientation = optLandscape->isChecked() ? CommonDialog::Landscape : CommonDialog::Portrait;
    cd.Flags = 320;
    if (!cd.ShowPrinterSetup(&printer.printer()))
        return;
    PageSettings &s = PageSettings::instance();
    s.PaperCode = QString::number(printer.PaperSize());
    lblSize->setText(PaperSizeName(s.PaperCode));
    printer.setOrientation(cd.Orientation);
    QRadioButton *option = printer.Orientation() == PrinterService::Landscape ? optLandscape : optPortrait;
    if (option->isChecked())
        orientationChosen(printer.Orientation());
    else
        option->setChecked(true);
    m_loading = true;
    txtLeftMargin->setText(QString::number(s.LeftMargin));
    txtRightMargin->setText(QString::number(s.RightMargin));
    txtTopMargin->setText(QString::number(s.TopMargin));
    txtBottomMargin->setText(QString::number(s.BottomMargin));
    m_loading = false;
    readPageSize();
    makeAllThumbs();
}

void PageSetup::cmdOK_Click()
{
    PageSettings &s = PageSettings::instance();
    s.HeaderText = txtHeader->toPlainText();
    s.FooterText = txtFooter->toPlainText();
    accept();
}

bool PageSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Margin boxes take digits, Backspace and Delete; every other typed character is dropped.
        const bool marginBoxKey = watched == txtLeftMargin || watched == txtRightMargin
                                  || watched == txtTopMargin || watched == txtBottomMargin;
        const QString text = key->text();
        if (marginBoxKey && !text.isEmpty() && !(key->modifiers() & Qt::ControlModifier)) {
            const QChar c = text.at(0);
            if (!(c >= '0' && c <= '9') && c != QChar(8) && c != QChar(127))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PageSetup::open(Workspace &workspace)
{
    PageSetup dlg(workspace, workspace.frameWidget());
    const PageSettings &s = PageSettings::instance();
    dlg.txtHeader->setPlainText(s.HeaderText);
    dlg.txtFooter->setPlainText(s.FooterText);
    Services::prompts().exec(&dlg);
}
