#include "print/DocumentPrint.h"

#include "core/PageCodes.h"
#include "core/PageBreaks.h"
#include "core/PageSettings.h"
#include "core/RtfParts.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/RangeFormatter.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "print/PagePlan.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace DocumentPrint {

namespace {

// The hidden control's own format: the document's formatting is not carried over.
const QFont &pageFont()
{
    static const QFont font(QStringLiteral("Times New Roman"), 12);
    return font;
}

// Why a printer cannot take a job, when it can be known before starting it.
QString cannotStart(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return printer.isValid() ? QString() : QStringLiteral("The printer is not available.");
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return QStringLiteral("No output file was chosen.");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(QFileInfo(file).absoluteFilePath(), f.errorString());
    return QString();
}

} // namespace

QString failureMessage(const QString &reason)
{
    return QStringLiteral("The document could not be printed.") + "\r\n" + reason;
}

void composeText(Workspace &workspace, Notepad &doc)
{
    const PageSettings &s = PageSettings::instance();
    Notepad *active = workspace.activeDocument();
    const QString caption = active ? active->caption() : doc.caption();
    const QDateTime now = QDateTime::currentDateTime();
    doc.rtfTmp->document()->setDefaultFont(pageFont());
    // The document's own header and footer (from its file) print with those of the page setup.
    const QTextDocument *text = doc.Text1->document();
    const QString header = RtfParts::withPageText(PageCodes::ExpandPageCodes(s.HeaderText, caption, now), text, true);
    doc.rtfTmp->setText(PageCodes::ComposedText(
        header,
        doc.Text1->Text(),
        RtfParts::withPageText(PageCodes::ExpandPageCodes(s.FooterText, caption, now), text, false)));
    // The document's page breaks start new pages in print and preview too.
    const QString headerLines = TextPositions::toDocumentText(header + QStringLiteral("\r\n\r\n"));
    PageBreaks::carry(text, doc.rtfTmp->document(),
                      int(headerLines.size() + headerLines.count(QChar::ParagraphSeparator)));
}

bool printText(Workspace &workspace, Notepad &doc)
{
    composeText(workspace, doc);
    CommonDialog &cd = workspace.commonDialog();
    cd.Flags = 264;
    cd.CancelError = true;
    // The dialog opens on the page setup's orientation, which lives on the printer; its own
    // last value would turn the printer back.
    cd.Orientation = Services::printer().Orientation() == PrinterService::Landscape ? CommonDialog::Landscape
                                                                                     : CommonDialog::Portrait;
    if (!cd.ShowPrinter(&Services::printer().printer()))
        return false;
    const PageSettings &s = PageSettings::instance();
    const Outcome out = PrintDocumentPages(*doc.rtfTmp, PageSettings::twips(s.LeftMargin), PageSettings::twips(s.TopMargin),
                                           PageSettings::twips(s.RightMargin), PageSettings::twips(s.BottomMargin));
    if (!out.error.isEmpty())
        Services::prompts().message(failureMessage(out.error), Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Critical);
    return out.printed;
}

Outcome PrintDocumentPages(RichTextBox &control, int left, int top, int right, int bottom)
{
    Outcome out;
    QPrinter &printer = Services::printer().printer();
    printer.setFullPage(false);
    if (const QString why = cannotStart(printer); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    // The preview follows the same plan, so both break pages alike.
    const QList<PagePlan::Page> plan = PagePlan::make(control, printer, {left, top, right, bottom});
    // Each page goes on the paper its section asks for where the printer takes it; the
    // printer keeps the page setup's paper for the next job.
    const QPageLayout own = printer.pageLayout();
    auto paperFor = [&printer](const PagePlan::Page &page) {
        if (!printer.pageLayout().isEquivalentTo(page.layout))
            printer.setPageLayout(page.layout);
    };
    paperFor(plan.first());
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.setPageLayout(own);
        out.error = QStringLiteral("The printer did not accept the job.");
        return out;
    }
    FormatRange fr;
    fr.hdc = &painter;
    fr.hdcTarget = &printer;
    fr.cpMax = -1;
    for (const PagePlan::Page &page : plan) {
        if (out.pages > 0) {
            paperFor(page);
            if (!printer.newPage()) {
                out.error = QStringLiteral("The printer did not accept a new page.");
                break;
            }
        }
        fr.rc = page.rc;
        fr.rcPage = page.rcPage;
        fr.cpMin = page.start;
        control.formatRange(true, &fr);
        ++out.pages;
        out.pageStarts.append(page.start);
    }
    const bool ended = painter.end();
    control.formatRange(false, nullptr);
    printer.setPageLayout(own);
    if (out.error.isEmpty() && (!ended || printer.printerState() == QPrinter::Error))
        out.error = QStringLiteral("The printer reported an error while finishing the job.");
    out.printed = out.error.isEmpty();
    return out;
}

} // namespace DocumentPrint
