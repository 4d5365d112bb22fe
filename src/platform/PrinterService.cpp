#include "platform/PrinterService.h"

#include <QPageLayout>
#include <QPrinter>
#include <cmath>

namespace {
int toTwips(qreal points) { return int(std::lround(points * 20)); }
}

PrinterService::PrinterService() = default;
PrinterService::~PrinterService() = default;

std::unique_ptr<QPrinter> PrinterService::createPrinter()
{
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

QPrinter &PrinterService::printer()
{
    if (!m_printer)
        m_printer = createPrinter();
    return *m_printer;
}

int PrinterService::PaperSize() { return printer().pageLayout().pageSize().windowsId(); }

int PrinterService::Orientation()
{
    return printer().pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

void PrinterService::setOrientation(int orientation)
{
    printer().setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int PrinterService::Width() { return toTwips(printer().pageLayout().fullRect(QPageLayout::Point).width()); }
int PrinterService::Height() { return toTwips(printer().pageLayout().fullRect(QPageLayout::Point).height()); }

int PrinterService::ScaleWidth()
{
    return toTwips(printer().pageLayout().paintRect(QPageLayout::Point).width());
}

int PrinterService::ScaleHeight()
{
    return toTwips(printer().pageLayout().paintRect(QPageLayout::Point).height());
}

int PrinterService::PhysicalOffsetX()
{
    return toTwips(printer().pageLayout().paintRect(QPageLayout::Point).left());
}

int PrinterService::PhysicalOffsetY()
{
    return toTwips(printer().pageLayout().paintRect(QPageLayout::Point).top());
}

QString PrinterService::DeviceName()
{
    QPrinter &p = printer();
    if (p.outputFormat() == QPrinter::PdfFormat || p.printerName().isEmpty())
        return PdfDeviceName;
    return p.printerName();
}
