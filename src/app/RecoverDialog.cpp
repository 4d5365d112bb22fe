#include "app/RecoverDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RecoverDialog::RecoverDialog(const QList<RecoveryEntry> &entries, QWidget *parent)
    : QDialog(parent), m_entries(entries)
{
    setObjectName("RecoverDialog");
    setWindowTitle("Recover documents");
    auto *intro = new QLabel("Corvina did not end normally last time. These documents had changes that were "
                             "not saved; tick the ones to recover or to discard.",
                             this);
    intro->setWordWrap(true);
    list = new QTreeWidget(this);
    list->setObjectName("lstEntries");
    list->setRootIsDecorated(false);
    list->setHeaderLabels({"Document", "Path", "Time", "Begins with"});
    for (const RecoveryEntry &e : entries) {
        auto *item = new QTreeWidgetItem(list);
        if (e.damaged) {
            item->setText(0, "Damaged entry");
            item->setText(1, e.fileName);
            item->setText(3, "(cannot be recovered: " + e.problem + ")");
        } else {
            item->setText(0, e.caption);
            item->setText(1, e.path.isEmpty() ? QStringLiteral("(never saved)") : e.path);
            item->setText(3, e.preview);
        }
        item->setText(2, QLocale().toString(e.time.toLocalTime(), QLocale::ShortFormat));
        item->setCheckState(0, Qt::Checked);
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *recover = new QPushButton("&Recover", this);
    recover->setObjectName("cmdRecover");
    recover->setDefault(true);
    auto *discard = new QPushButton("&Discard", this);
    discard->setObjectName("cmdDiscard");
    auto *later = new QPushButton("&Later", this);
    later->setObjectName("cmdLater");
    buttons->addWidget(recover);
    buttons->addWidget(discard);
    buttons->addWidget(later);
    connect(recover, &QPushButton::clicked, this, [this] { done(Recover); });
    connect(discard, &QPushButton::clicked, this, [this] { done(Discard); });
    connect(later, &QPushButton::clicked, this, [this] { done(Later); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list);
    layout->addLayout(buttons);
    resize(640, 300);
}

QList<RecoveryEntry> RecoverDialog::chosen() const
{
    QList<RecoveryEntry> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            out.append(m_entries[i]);
    return out;
}

void RecoverDialog::setChosen(int row, bool on)
{
    list->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}
