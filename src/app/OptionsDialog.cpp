#include "app/OptionsDialog.h"

#include "app/FrameOptions.h"
#include "document/AutoSaver.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

OptionsDialog::OptionsDialog(Workspace &ws, QWidget *parent) : QDialog(parent), m_ws(ws)
{
    setObjectName("Options");
    setWindowTitle("Corvina Options");
    auto *tabs = new QTabWidget(this);

    auto *general = new QWidget(tabs);
    auto *gl = new QHBoxLayout(general);
    const QStringList captions = FrameOptions::captions();
    for (const QString &title : {QStringLiteral("Toolbars"), QStringLiteral("Others")}) {
        auto *g = new QGroupBox(title, general);
        auto *l = new QVBoxLayout(g);
        for (int i = 0; i < 4; ++i) {
            auto *box = new QCheckBox(captions[viewBoxes.size()], g);
            l->addWidget(box);
            viewBoxes.append(box);
        }
        gl->addWidget(g);
    }
    tabs->addTab(general, "General");

    auto *browser = new QWidget(tabs);
    auto *bl = new QVBoxLayout(browser);
    auto *frame = new QGroupBox("View HTML preview and Links with", browser);
    auto *fl = new QVBoxLayout(frame);
    optDefault = new QRadioButton("Default Browser", frame);
    optInternal = new QRadioButton("Internal Browser (IE3 or higher required)", frame);
    fl->addWidget(optDefault);
    fl->addWidget(optInternal);
    bl->addWidget(frame);
    bl->addStretch();
    tabs->addTab(browser, "Browser");

    auto *editing = new QWidget(tabs);
    auto *el = new QFormLayout(editing);
    autoSave = new QSpinBox(editing);
    autoSave->setRange(0, AutoSaver::MaxMinutes);
    autoSave->setSuffix(" min");
    autoSave->setSpecialValueText("Off");
    el->addRow("AutoSave every (0 turns it off)", autoSave);
    spellAsYouType = new QCheckBox("Spelling as you type", editing);
    el->addRow(spellAsYouType);
    tabs->addTab(editing, "Editing");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto *cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto *applyButton = new QPushButton("&Apply", this);
    applyButton->setObjectName("cmdApply");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    connect(ok, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, &OptionsDialog::apply);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    show(FrameOptions::current(ws));
}

void OptionsDialog::show(const FrameOptions &o)
{
    for (int i = 0; i < viewBoxes.size(); ++i)
        viewBoxes[i]->setChecked(o.shown[size_t(i)]);
    // Before any choice neither is marked: links and previews then go different ways.
    optDefault->setChecked(o.browser == BrowserChoice::Choice::Default);
    optInternal->setChecked(o.browser == BrowserChoice::Choice::Internal);
    autoSave->setValue(o.autoSaveMinutes);
    spellAsYouType->setChecked(o.spellAsYouType);
}

FrameOptions OptionsDialog::chosen() const
{
    FrameOptions o;
    for (int i = 0; i < viewBoxes.size(); ++i)
        o.shown[size_t(i)] = viewBoxes[i]->isChecked();
    o.browser = optDefault->isChecked()    ? BrowserChoice::Choice::Default
                : optInternal->isChecked() ? BrowserChoice::Choice::Internal
                                           : BrowserChoice::Choice::Unset;
    o.autoSaveMinutes = autoSave->value();
    o.spellAsYouType = spellAsYouType->isChecked();
    return o;
}

void OptionsDialog::apply() { chosen().apply(m_ws); }
