#include "spell/frmSpellCheck.h"

#include "core/DialogPlacement.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"
#include "spell/clsSpellCheck.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

frmSpellCheck::frmSpellCheck(QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow(),
              WindowPlacement::fixedDialog(false))
{
    setObjectName("frmSpellCheck");
    setWindowTitle("Spell Check");

    auto *wordLabel = new QLabel("Word not found:", this);
    txtWord = new QLineEdit(this);
    txtWord->setObjectName("txtWord");
    auto *listLabel = new QLabel("Suggested words:", this);
    lstWords = new QListWidget(this);
    lstWords->setObjectName("lstWords");
    lblNoList = new QLabel(NoSuggestions, this);
    lblNoList->setObjectName("lblNoList");
    lblNoList->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNoList->hide();

    cmdChange = new QPushButton("&Change", this);
    cmdChange->setObjectName("cmdChange");
    cmdChange->setDefault(true);
    cmdIgnore = new QPushButton("&Ignore", this);
    cmdIgnore->setObjectName("cmdIgnore");
    cmdIgnore->setAutoDefault(false);
    cmdCancel = new QPushButton("C&ancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(wordLabel, 0, 0);
    grid->addWidget(txtWord, 1, 0);
    grid->addWidget(listLabel, 2, 0);
    // The label takes the list's place when there is nothing to list.
    grid->addWidget(lstWords, 3, 0);
    grid->addWidget(lblNoList, 3, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdIgnore);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1, 3, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    lstWords->setFixedSize(220, 150);
    lblNoList->setFixedSize(lstWords->size());
    txtWord->setFixedWidth(220);

    connect(txtWord, &QLineEdit::textChanged, this, &frmSpellCheck::txtWord_Change);
    connect(lstWords, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { txtWord->setText(item->text()); });
    connect(lstWords, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            txtWord->setText(item->text());
    });
    connect(lstWords, &QListWidget::itemDoubleClicked, this, [this] {
        if (cmdChange->isEnabled())
            cmdChange->click();
    });
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        Replacement = txtWord->text();
        accept();
    });
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpellCheck::reject);
    txtWord->installEventFilter(this);
}

void frmSpellCheck::ReplaceWord(const QString &sWord, QString &sReplace, const clsSpellCheck &pParent,
                                bool &bCancel)
{
    AskedWord = sWord;
    txtWord->setText(sWord);
    txtWord->selectAll();
    txtWord->setFocus();
    if (const std::optional<QStringList> list = pParent.GetLastList())
        lstWords->addItems(*list);
    m_listShown = lstWords->count() > 0;
    lstWords->setVisible(m_listShown);
    lblNoList->setVisible(!m_listShown);
    cmdChange->setEnabled(false);
    m_clearOf = pParent.wordRect();
    Services::prompts().exec(this);
    sReplace = Replacement;
    bCancel = Cancelled;
}

void frmSpellCheck::reject()
{
    Cancelled = true;
    QDialog::reject();
}

void frmSpellCheck::txtWord_Change() { cmdChange->setEnabled(txtWord->text() != AskedWord); }

void frmSpellCheck::selectRow(int row)
{
    lstWords->setCurrentRow(row);
    if (QListWidgetItem *item = lstWords->item(row))
        txtWord->setText(item->text());
}

bool frmSpellCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtWord && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        const int row = lstWords->currentRow();
        if (plain && m_listShown && key->key() == Qt::Key_Up) {
            if (row < 0)
                selectRow(0);
            else if (row > 0)
                selectRow(row - 1);
            return true;
        }
        if (plain && m_listShown && key->key() == Qt::Key_Down) {
            if (row < 0)
                selectRow(0);
            else if (row + 1 < lstWords->count())
                selectRow(row + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSpellCheck::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    placeClear();
    // The window manager frames the dialog after it is shown; place it again with the real
    // frame, once it is known.
    QTimer::singleShot(100, this, &frmSpellCheck::placeClear);
}

void frmSpellCheck::placeClear()
{
    if (m_clearOf.isNull())
        return;
    QScreen *screen = QGuiApplication::screenAt(m_clearOf.center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    QPoint client = geometry().topLeft() - frame.topLeft();
    if (client.isNull()) {
        // Not framed yet: allow for a title bar above the client area.
        client = QPoint(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        frame.setSize(size() + QSize(0, client.y()));
    }
    const QPoint at = DialogPlacement::clearOf(m_clearOf, frame.size(), screen->availableGeometry());
    if (at != frame.topLeft())
        setGeometry(QRect(at + client, size()));
}
