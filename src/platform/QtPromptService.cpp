#include "platform/QtPromptService.h"
#include "platform/DialogOwner.h"
#include "platform/FontColourDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

static QWidget *owner() { return DialogOwner::current(); }

PromptService::Answer QtPromptService::message(const QString &text, const QString &title,
                                               Buttons buttons, Icon icon)
{
    QMessageBox box(owner());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Ok: return Ok;
    default: return buttons == Buttons::Ok ? Ok : Cancel;
    }
}

std::optional<QString> QtPromptService::input(const QString &prompt, const QString &title,
                                              const QString &defaultText)
{
    bool ok = false;
    QString s = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

std::optional<int> QtPromptService::choose(const QString &prompt, const QString &title, const QStringList &items,
                                          int current)
{
    bool ok = false;
    const QString s = QInputDialog::getItem(owner(), title, prompt, items, current, false, &ok);
    if (!ok)
        return std::nullopt;
    return int(items.indexOf(s));
}

std::optional<QString> QtPromptService::openFile(const QString &title, const QString &filter,
                                                 const QString &initial, QString *selectedFilter)
{
    QString f = QFileDialog::getOpenFileName(owner(), title, initial, filter, selectedFilter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> QtPromptService::saveFile(const QString &title, const QString &filter,
                                                 const QString &initial, QString *selectedFilter)
{
    QString f = QFileDialog::getSaveFileName(owner(), title, initial, filter, selectedFilter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QFont> QtPromptService::font(const QFont &initial, QColor *colour, const QString &title)
{
    FontColourDialog dlg(initial, colour ? *colour : QColor(Qt::black), title, owner());
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    if (colour)
        *colour = dlg.selectedColour();
    return dlg.selectedFont();
}

std::optional<QColor> QtPromptService::colour(const QColor &initial, const QString &title)
{
    QColor c = QColorDialog::getColor(initial, owner(), title.isEmpty() ? QStringLiteral("Color") : title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtPromptService::printDialog(QPrinter *printer, bool setupOnly)
{
    if (setupOnly) {
        QPageSetupDialog dlg(printer, owner());
        return dlg.exec() == QDialog::Accepted;
    }
    QPrintDialog dlg(printer, owner());
    // Whole documents only: no page range.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dlg.exec() == QDialog::Accepted;
}

int QtPromptService::exec(QDialog *dialog) { return dialog->exec(); }

void QtPromptService::show(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Non-modal windows go along with Minimize all and Restore all.
    dialog->setProperty("corvinaToolWindow", true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
