#pragma once
#include <QDialog>

// "Corvina Options": laid out, not yet wired; only Cancel acts.
class OptionsDialog : public QDialog {
public:
    explicit OptionsDialog(QWidget *parent = nullptr);
};
