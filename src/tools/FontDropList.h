#pragma once
#include <QComboBox>

// A sorted, non-editable font list that fills itself with every display font the first time
// it drops down; until then it holds only the name it was given.
class FontDropList : public QComboBox {
    Q_OBJECT
public:
    explicit FontDropList(QWidget *parent = nullptr);

    bool fontsListed() const { return m_listed; }
    // Fills the list now, as the first drop-down does.
    void listFonts();

    void showPopup() override;

private:
    bool m_listed = false;
};
