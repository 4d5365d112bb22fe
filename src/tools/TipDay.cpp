#include "tools/TipDay.h"

#include "core/TipList.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/WindowPlacement.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString TipDay::s_tipsFile;

TipDay::TipDay(QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog())
{
    setObjectName("TipDay");
    setWindowTitle("Tip of the Day");

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    auto *band = new QFrame(panel);
    band->setAutoFillBackground(true);
    QPalette grey = band->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    band->setPalette(grey);
    band->setFixedWidth(56);
    auto *icon = new QLabel(band);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->addWidget(icon, 0, Qt::AlignHCenter);
    bandLayout->addStretch();

    lblDidYouKnow = new QLabel("Did you know...", panel);
    lblDidYouKnow->setObjectName("lblDidYouKnow");
    QFont heading = lblDidYouKnow->font();
    heading.setPointSizeF(9.75);
    heading.setBold(true);
    lblDidYouKnow->setFont(heading);
    auto *rule = new QFrame(panel);
    rule->setFixedHeight(3);
    rule->setAutoFillBackground(true);
    rule->setPalette(grey);
    lblTipText = new QLabel(panel);
    lblTipText->setObjectName("lblTipText");
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setMinimumSize(300, 110);

    auto *text = new QVBoxLayout;
    text->addWidget(lblDidYouKnow);
    text->addWidget(rule);
    text->addWidget(lblTipText, 1);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 8, 8);
    panelLayout->addWidget(band);
    panelLayout->addLayout(text, 1);

    chkLoadTipsAtStartup = new QCheckBox("&Show Tips at Startup", this);
    chkLoadTipsAtStartup->setObjectName("chkLoadTipsAtStartup");
    cmdNextTip = new QPushButton("&Next Tip", this);
    cmdNextTip->setObjectName("cmdNextTip");
    cmdNextTip->setAutoDefault(false);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto *lower = new QHBoxLayout;
    lower->addWidget(chkLoadTipsAtStartup);
    lower->addStretch();
    lower->addWidget(cmdNextTip);
    lower->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(lower);
    setFixedSize(460, 260);

    connect(cmdNextTip, &QPushButton::clicked, this, &TipDay::ShowRandomTip);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Services::settings().set("StartUp", "ShowTip", chkLoadTipsAtStartup->isChecked() ? "1" : "0");
        accept();
    });
    // A click stores the box under its own key; only OK stores the start-up choice.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, [](bool on) {
        Services::settings().set("Options", "Show Tips at Startup", on ? "1" : "0");
    });

    chkLoadTipsAtStartup->setChecked(true);
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    if (!LoadTips(tipsFile()))
        lblTipText->setText(TipList::missingText());
}

int TipDay::storedChoice()
{
    bool ok = false;
    const double v = Services::settings().get("StartUp", "ShowTip", "1").trimmed().toDouble(&ok);
    return ok ? int(v) : 0;
}

void TipDay::open(QWidget *parent)
{
    // The dialog closes at once when the stored choice is 0.
    if (storedChoice() == 0)
        return;
    TipDay dlg(parent);
    Services::prompts().exec(&dlg);
}

void TipDay::showAtStartup(QWidget *parent)
{
    if (storedChoice() == 1)
        open(parent);
}

void TipDay::showFromMenu(QWidget *parent)
{
    Services::settings().set("StartUp", "ShowTip", "1");
    open(parent);
}

QString TipDay::tipsFile()
{
    return s_tipsFile.isEmpty() ? PlatformMap::dataFile("Others/TIPOFDAY.TXT") : s_tipsFile;
}

void TipDay::setTipsFile(const QString &path) { s_tipsFile = path; }

bool TipDay::LoadTips(const QString &fileName)
{
    const auto tips = TipList::load(fileName);
    if (!tips)
        return false;
    m_tips = *tips;
    ShowRandomTip();
    return true;
}

void TipDay::ShowRandomTip()
{
    m_currentTip = TipList::pick(m_random.generateDouble(), int(m_tips.size()));
    DisplayCurrentTip();
}

void TipDay::DisplayCurrentTip()
{
    if (!m_tips.isEmpty())
        lblTipText->setText(m_tips.value(m_currentTip - 1));
}

void TipDay::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
