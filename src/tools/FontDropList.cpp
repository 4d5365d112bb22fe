#include "tools/FontDropList.h"

#include <QApplication>
#include <QFontDatabase>

FontDropList::FontDropList(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
}

void FontDropList::listFonts()
{
    if (m_listed)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString current = currentText();
    QStringList families = QFontDatabase::families();
    families.removeAll(QString());
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    {
        const QSignalBlocker quiet(this);
        clear();
        addItems(families);
    }
    QApplication::restoreOverrideCursor();
    m_listed = true;
    const int i = findText(current);
    if (i >= 0)
        setCurrentIndex(i);
}

void FontDropList::showPopup()
{
    listFonts();
    QComboBox::showPopup();
}
