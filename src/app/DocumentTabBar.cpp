#include "app/DocumentTabBar.h"

#include "document/Notepad.h"

namespace {
// A tab shows at most about this many characters of its caption.
constexpr int WidestChars = 36;
// No tab gets narrower than an untitled caption with a three-digit number and a marker.
QString narrowestReadable() { return Notepad::UntitledPrefix + QStringLiteral("000*"); }
}

DocumentTabBar::DocumentTabBar(QWidget *parent) : QTabBar(parent)
{
    setElideMode(Qt::ElideMiddle);
    setUsesScrollButtons(true);
    setExpanding(false);
}

int DocumentTabBar::chrome(int index) const
{
    return qMax(0, QTabBar::tabSizeHint(index).width() - fontMetrics().horizontalAdvance(tabText(index)));
}

QSize DocumentTabBar::tabSizeHint(int index) const
{
    // One long path must not take the whole strip; the full name is the tab's tooltip.
    QSize s = QTabBar::tabSizeHint(index);
    s.setWidth(qMin(s.width(), chrome(index) + fontMetrics().averageCharWidth() * WidestChars));
    return s;
}

QSize DocumentTabBar::minimumTabSizeHint(int index) const
{
    // Qt's own minimum leaves a letter each side of the dots ("U...1"), which tells ten
    // untitled documents apart by nothing.
    QSize s = tabSizeHint(index);
    s.setWidth(qMin(s.width(), chrome(index) + fontMetrics().horizontalAdvance(narrowestReadable())));
    return s;
}
