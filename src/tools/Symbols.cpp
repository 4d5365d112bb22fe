#include "tools/Symbols.h"

#include "core/SymbolGrid.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PlatformMap.h"
#include "platform/WindowPlacement.h"
#include "tools/FontDropList.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {
int tx(double twips) { return PlatformMap::twipsToPixelsX(twips); }
int ty(double twips) { return PlatformMap::twipsToPixelsY(twips); }
const QString TitlePrefix = QStringLiteral("Insert symbol from ");
} // namespace

Symbols::Symbols(Workspace &workspace, const QString &fontName, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog(false)),
      m_workspace(workspace), m_fontName(fontName)
{
    setObjectName("Symbols");
    setFixedSize(tx(7200), ty(5340));
    setMouseTracking(true);

    // Captions take the width their text needs in the desktop's font; the boxes fill the rest.
    auto *insertCaption = new QLabel("Insert string:", this);
    lblMessage = new QLabel("Symbols contained in: ", this);
    lblMessage->setObjectName("lblMessage");
    const int captionWidth = qMax(insertCaption->sizeHint().width(), lblMessage->sizeHint().width());
    const int boxLeft = tx(120) + captionWidth + 6, boxWidth = tx(4300) - boxLeft;
    insertCaption->setGeometry(tx(120), ty(90), captionWidth, ty(360));
    txtInsert = new QLineEdit(this);
    txtInsert->setObjectName("txtInsert");
    txtInsert->setGeometry(boxLeft, ty(90), boxWidth, ty(360));
    lblMessage->setGeometry(tx(120), ty(540), captionWidth, ty(360));
    cboFonts = new FontDropList(this);
    cboFonts->setObjectName("cboFonts");
    cboFonts->setGeometry(boxLeft, ty(540), boxWidth, ty(360));

    cmdInsert = new QPushButton("Insert", this);
    cmdInsert->setObjectName("cmdInsert");
    cmdCopy = new QPushButton("Copy", this);
    cmdCopy->setObjectName("cmdCopy");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    int bx = tx(4400);
    for (QPushButton *b : {cmdInsert, cmdCopy, cmdClose}) {
        b->setAutoDefault(false);
        b->setGeometry(bx, ty(90), tx(840), ty(390));
        bx += tx(900);
    }

    picHolder = new QWidget(this);
    picHolder->setObjectName("picHolder");
    picHolder->setAutoFillBackground(true);
    QPalette white = picHolder->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    picHolder->setPalette(white);
    picHolder->setGeometry(tx(120), ty(960), tx(SymbolGrid::AreaWidth), ty(SymbolGrid::AreaHeight));
    picHolder->setFocusPolicy(Qt::StrongFocus);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setGeometry(tx(120 + SymbolGrid::AreaWidth), ty(960), tx(255), ty(SymbolGrid::AreaHeight));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setGeometry(tx(120), ty(960 + SymbolGrid::AreaHeight + 60), tx(6000), ty(300));

    auto *cellTemplate = new QLabel(picHolder);
    cellTemplate->setFrameShape(QFrame::Box);
    cellTemplate->setAlignment(Qt::AlignCenter);
    cellTemplate->setAutoFillBackground(true);
    cellTemplate->hide();
    lblsymbols << cellTemplate;
    m_codes << 0;

    lblBigDisplay = new QLabel(picHolder);
    lblBigDisplay->setObjectName("lblBigDisplay");
    lblBigDisplay->setFrameShape(QFrame::Box);
    lblBigDisplay->setAlignment(Qt::AlignCenter);
    lblBigDisplay->setAutoFillBackground(true);
    QPalette tip = lblBigDisplay->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    lblBigDisplay->setPalette(tip);
    lblBigDisplay->resize(tx(675), ty(720));
    lblBigDisplay->hide();
    lblBigDisplay->installEventFilter(this);

    // Opening.
    setWindowTitle(TitlePrefix + m_fontName);
    lblMessage->setText("Symbols contained in: ");
    setCellFont(lblBigDisplay, m_fontName, 24);
    setCellFont(cellTemplate, m_fontName, 9.75);
    m_symbolsPerRow = 0;
    FillSymbols(0);
    m_refillGuard = true;
    VScroll1->setRange(0, SymbolGrid::hiddenRows());
    VScroll1->setPageStep(1);
    m_refillGuard = false;
    m_hoverIndex = 0;
    cboFonts->addItem(m_fontName);
    cboFonts->setCurrentIndex(0);

    connect(cboFonts, &QComboBox::currentTextChanged, this, &Symbols::chooseFont);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Symbols::scrolled);
    connect(cmdInsert, &QPushButton::clicked, this, &Symbols::cmdInsert_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &Symbols::cmdCopy_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Moving over anything but a cell hides the enlargement.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(txtInsert),
                       static_cast<QWidget *>(cmdInsert), static_cast<QWidget *>(cmdCopy),
                       static_cast<QWidget *>(cmdClose), static_cast<QWidget *>(insertCaption),
                       static_cast<QWidget *>(lblMessage), static_cast<QWidget *>(lblStatus)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void Symbols::setCellFont(QLabel *cell, const QString &name, double points)
{
    QFont f(name);
    f.setPointSizeF(points);
    cell->setFont(f);
}

QList<int> Symbols::cellCodes() const { return m_codes.mid(1); }

void Symbols::FillSymbols(int startNumber)
{
    QLabel *tmpl = lblsymbols[0];
    picHolder->setUpdatesEnabled(false);
    const QList<SymbolGrid::Cell> cells = SymbolGrid::layout(startNumber);
    if (m_symbolsPerRow == 0)
        m_symbolsPerRow = SymbolGrid::perRow();
    for (const SymbolGrid::Cell &c : cells) {
        auto *cell = new QLabel(SymbolGrid::character(c.code), picHolder);
        cell->setFont(tmpl->font());
        cell->setFrameShape(QFrame::Box);
        cell->setAlignment(Qt::AlignCenter);
        cell->setGeometry(tx(c.left), ty(c.top), tx(SymbolGrid::CellWidth), ty(SymbolGrid::CellHeight));
        cell->setMouseTracking(true);
        cell->installEventFilter(this);
        cell->show();
        lblsymbols << cell;
        m_codes << c.code;
    }
    lblBigDisplay->raise();
    picHolder->setUpdatesEnabled(true);
}

void Symbols::scrolled(int value)
{
    if (!m_refillGuard) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        while (lblsymbols.size() > 1)
            delete lblsymbols.takeLast();
        m_codes.resize(1);
        m_hoverIndex = 0;
        FillSymbols(value * m_symbolsPerRow);
        QApplication::restoreOverrideCursor();
    }
    lblBigDisplay->hide();
    picHolder->setFocus();
}

void Symbols::hoverCell(int index)
{
    if (index <= 0 || index >= lblsymbols.size())
        return;
    QLabel *cell = lblsymbols[index];
    const QRect r = cell->geometry();
    lblBigDisplay->move(r.left() - (lblBigDisplay->width() - r.width()) / 2,
                        r.top() - (lblBigDisplay->height() - r.height()) / 2);
    lblBigDisplay->setText(cell->text());
    lblBigDisplay->show();
    lblBigDisplay->raise();
    m_hoverIndex = index;
    lblStatus->setText("Special Char " + QString::number(m_codes[index]));
}

void Symbols::bigDisplayDoubleClicked()
{
    if (m_hoverIndex > 0 && m_hoverIndex < lblsymbols.size())
        txtInsert->setText(txtInsert->text() + lblsymbols[m_hoverIndex]->text());
}

void Symbols::chooseFont(const QString &name)
{
    if (name.isEmpty())
        return;
    lblBigDisplay->hide();
    if (lblsymbols[0]->font().family() != name)
        for (QLabel *cell : lblsymbols)
            setCellFont(cell, name, 9.75);
    if (lblBigDisplay->font().family() != name)
        setCellFont(lblBigDisplay, name, 24);
    m_fontName = name;
    setWindowTitle(TitlePrefix + name);
    QFont f = txtInsert->font();
    f.setFamily(name);
    txtInsert->setFont(f);
}

void Symbols::cmdInsert_Click()
{
    picHolder->setFocus();
    if (Notepad *doc = m_workspace.activeDocument()) {
        // The selection goes first, so the font lands on the caret the insert string takes.
        doc->Text1->setSelText(QString());
        doc->Text1->setSelFontName(m_fontName);
        doc->Text1->setSelText(txtInsert->text());
    }
    lblBigDisplay->hide();
}

void Symbols::cmdCopy_Click()
{
    if (QClipboard *c = QGuiApplication::clipboard())
        c->setText(txtInsert->text());
    picHolder->setFocus();
}

bool Symbols::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblBigDisplay) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            bigDisplayDoubleClicked();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        int cell = 0;
        for (int i = 1; i < lblsymbols.size() && !cell; ++i)
            if (static_cast<QObject *>(lblsymbols[i]) == watched)
                cell = i;
        if (cell > 0)
            hoverCell(cell);
        else
            lblBigDisplay->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void Symbols::keyPressEvent(QKeyEvent *e)
{
    // Escape presses Copy and leaves the dialog open.
    if (e->key() == Qt::Key_Escape) {
        cmdCopy_Click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Symbols::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
