#include "app/OptionsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

static QGroupBox *checkFrame(const QString &title, const QStringList &boxes, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    auto *l = new QVBoxLayout(g);
    for (const QString &b : boxes)
        l->addWidget(new QCheckBox(b, g));
    return g;
}

OptionsDialog::OptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Options");
    setWindowTitle("Corvina Options");
    auto *tabs = new QTabWidget(this);

    auto *general = new QWidget(tabs);
    auto *gl = new QHBoxLayout(general);
    gl->addWidget(checkFrame("Toolbars", {"Standar", "Font", "Tools", "Others"}, general));
    gl->addWidget(checkFrame("Others", {"Rulers", "Status bar", "File tree view", "Stay on Top"}, general));
    tabs->addTab(general, "General");

    auto *browser = new QWidget(tabs);
    auto *bl = new QVBoxLayout(browser);
    auto *frame = new QGroupBox("View HTML preview and Links with", browser);
    auto *fl = new QVBoxLayout(frame);
    auto *def = new QRadioButton("Default Browser", frame);
    def->setChecked(true);
    fl->addWidget(def);
    fl->addWidget(new QRadioButton("Internal Browser (IE3 or higher required)", frame));
    bl->addWidget(frame);
    bl->addStretch();
    tabs->addTab(browser, "Browser");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    auto *cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto *apply = new QPushButton("&Apply", this);
    apply->setObjectName("cmdApply");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
}
