#pragma once
#include <QGroupBox>

// The "Examples" group of the link dialogs: one sample target for each kind of link.
class LinkExamples : public QGroupBox {
    Q_OBJECT
public:
    explicit LinkExamples(QWidget *parent = nullptr);
};
