#include "html/LinkExamples.h"

#include <QGridLayout>
#include <QLabel>

LinkExamples::LinkExamples(QWidget *parent) : QGroupBox("Examples", parent)
{
    auto *grid = new QGridLayout(this);
    const std::pair<const char *, const char *> rows[] = {
        {"Local link", "file.html"},
        {"External Link", "http://www.example.com/page.html"},
        {"Ftp Link", "ftp://ftp.example.com/file.zip"},
        {"Mail Link", "mailto:someone@example.com"},
    };
    int r = 0;
    for (const auto &[kind, sample] : rows) {
        grid->addWidget(new QLabel(kind, this), r, 0);
        grid->addWidget(new QLabel(sample, this), r++, 1);
    }
}
