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

bool CommonDialog::ShowOpen()
{
    auto f = Services::prompts().openFile(DialogTitle, qtFilter(Filter),
                                          FileName.isEmpty() ? InitDir : FileName);
    if (!f)
        return false;
    FileName = *f;
    return true;
}

bool CommonDialog::ShowSave()
{
    auto f = Services::prompts().saveFile(DialogTitle, qtFilter(Filter),
                                          FileName.isEmpty() ? InitDir : FileName);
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
    auto c = Services::prompts().colour(Color, QString());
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
