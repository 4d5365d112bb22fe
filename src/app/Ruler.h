#pragma once
#include <QWidget>

// The ruler strips along the top and left of the document area (inches, eighths ticked).
class Ruler : public QWidget {
public:
    explicit Ruler(Qt::Orientation orientation, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Qt::Orientation m_orientation;
};
