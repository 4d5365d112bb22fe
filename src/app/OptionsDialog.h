#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QRadioButton;
class QSpinBox;
class Workspace;
struct FrameOptions;

// "Corvina Options": opens showing the frame's state and the stored choices; OK and Apply
// put the boxes into effect, Cancel leaves everything as it was.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(Workspace &ws, QWidget *parent = nullptr);

    QList<QCheckBox *> viewBoxes;  // in the order of FrameOptions::parts()
    QRadioButton *optDefault = nullptr;
    QRadioButton *optInternal = nullptr;
    QSpinBox *autoSave = nullptr;
    QCheckBox *spellAsYouType = nullptr;

    void apply();

private:
    void show(const FrameOptions &o);
    FrameOptions chosen() const;

    Workspace &m_ws;
};
