#include "support/FakePrinterService.h"

#include <QPageSize>
#include <QPrinter>

std::unique_ptr<QPrinter> FakePrinterService::createPrinter()
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(outputFile);
    p->setPageSize(QPageSize(QPageSize::A4));
    return p;
}
