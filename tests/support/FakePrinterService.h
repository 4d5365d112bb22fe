#pragma once
#include "platform/PrinterService.h"

#include <optional>

// A printer for tests: Qt's PDF printer writing to `outputFile`, A4 unless told otherwise.
// `paperSize` set to 0 plays a machine with no printer.
class FakePrinterService : public PrinterService {
public:
    QString outputFile;
    std::optional<int> paperSize;

    int PaperSize() override { return paperSize ? *paperSize : PrinterService::PaperSize(); }

protected:
    std::unique_ptr<QPrinter> createPrinter() override;
};
