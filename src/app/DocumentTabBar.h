#pragma once
#include <QTabBar>

// The strip of document tabs. A long caption (a full path) is shortened in the middle, but no
// tab gets narrower than an untitled caption needs; tabs that still do not fit scroll.
class DocumentTabBar : public QTabBar {
public:
    explicit DocumentTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    // The tab's width around its text: margins, icon, close button.
    int chrome(int index) const;
};
