#include "platform/CommonDialog.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QFont>
#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

QString CommonDialog::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString desc = parts[i];
        out << (desc.contains('(') ? desc : desc + " (" + patterns + ")");
    }
    if (out.isEmpty() && !filter.isEmpty())
        out << filter;
    return out.join(";;");
}

QString CommonDialog::filterPatterns(const QString &filter, int index)
{
    return filter.split('|').value(2 * (index - 1) + 1);
}

std::optional<QString> CommonDialog::showFileDialog(bool save)
{
    const QString filter = qtFilter(Filter);
    const QStringList entries = filter.split(";;");
    QString selected = entries.value(FilterIndex - 1, entries.value(0));
    const QString initial = FileName.isEmpty() ? InitDir : FileName;
    auto f = save ? Services::prompts().saveFile(DialogTitle, filter, initial, &selected)
                  : Services::prompts().openFile(DialogTitle, filter, initial, &selected);
    if (f && entries.contains(selected))
        FilterIndex = int(entries.indexOf(selected)) + 1;
    return f;
}

bool CommonDialog::ShowOpen()
{
    auto f = showFileDialog(false);
    if (!f)
        return false;
    FileName = *f;
    return true;
}

bool CommonDialog::ShowSave()
{
    auto f = showFileDialog(true);
    if (!f)
        return false;
    FileName = *f;
    return true;
}

bool CommonDialog::ShowFont()
{
    QFont initial(FontName);
    if (FontSize > 0)
        initial.setPointSizeF(FontSize);
    initial.setBold(FontBold);
    initial.setItalic(FontItalic);
    initial.setUnderline(FontUnderline);
    initial.setStrikeOut(FontStrikethru);
    // The title belongs to the file dialogs only.
    QColor colour = Color;
    auto f = Services::prompts().font(initial, &colour, QString());
    if (!f)
        return false;
    FontName = f->family();
    FontSize = f->pointSizeF();
    FontBold = f->bold();
    FontItalic = f->italic();
    FontUnderline = f->underline();
    FontStrikethru = f->strikeOut();
    Color = colour;
    return true;
}

bool CommonDialog::ShowColor()
{
    auto c = Services::prompts().colour(Color, DialogTitle);
    if (!c)
        return false;
    Color = *c;
    return true;
}

static bool runPrintDialog(CommonDialog &cd, QPrinter *printer, bool setup)
{
    printer->setPageOrientation(cd.Orientation == CommonDialog::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    if (!Services::prompts().printDialog(printer, setup))
        return false;
    cd.Orientation = printer->pageLayout().orientation() == QPageLayout::Landscape
                         ? CommonDialog::Landscape
                         : CommonDialog::Portrait;
    return true;
}

bool CommonDialog::ShowPrinter(QPrinter *printer) { return runPrintDialog(*this, printer, false); }
bool CommonDialog::ShowPrinterSetup(QPrinter *printer) { return runPrintDialog(*this, printer, true); }
