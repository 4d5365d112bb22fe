#include "platform/QtPromptService.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

static QWidget *owner() { return QApplication::activeWindow(); }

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
    // Qt's font dialog has no colour, so it sits in a dialog of ours with a colour button.
    QDialog dlg(owner());
    dlg.setWindowTitle(title.isEmpty() ? QStringLiteral("Font") : title);
    // Start on the installed face the requested family resolves to (an alias such as
    // "Times New Roman" is not in the dialog's list).
    QFont start = initial;
    start.setFamily(QFontInfo(initial).family());
    auto *fonts = new QFontDialog(start, &dlg);
    fonts->setOptions(QFontDialog::NoButtons);
    fonts->setWindowFlags(Qt::Widget);
    QColor chosen = colour ? *colour : QColor(Qt::black);
    auto *colourButton = new QPushButton(QStringLiteral("&Colour ..."), &dlg);
    auto showSwatch = [&] {
        QPixmap swatch(16, 16);
        swatch.fill(chosen);
        colourButton->setIcon(QIcon(swatch));
    };
    showSwatch();
    QObject::connect(colourButton, &QPushButton::clicked, &dlg, [&] {
        const QColor c = QColorDialog::getColor(chosen, &dlg, QStringLiteral("Color"));
        if (c.isValid()) {
            chosen = c;
            showSwatch();
        }
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->addButton(colourButton, QDialogButtonBox::ActionRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dlg);
    layout->addWidget(fonts);
    layout->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    if (colour)
        *colour = chosen;
    return fonts->currentFont();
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
