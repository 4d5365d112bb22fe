#pragma once
#include <QString>
#include <memory>

class QPrinter;

// The process's one printer, `Printer`: a high-resolution QPrinter, Qt's PDF printer when no
// printer is installed. Lengths are twips (1440 per inch). Tests install a scripted fake.
class PrinterService {
public:
    enum { Portrait = 1, Landscape = 2 };
    static inline const QString PdfDeviceName = QStringLiteral("Print to PDF");

    PrinterService();
    virtual ~PrinterService();

    // Created on first use, so a program that never prints never asks CUPS.
    QPrinter &printer();

    // The page size's paper code (A4 9, Letter 1); 0 when the page size has none.
    virtual int PaperSize();
    int Orientation();
    // Turns the page: Width and Height swap.
    void setOrientation(int orientation);
    // The whole sheet.
    int Width();
    int Height();
    // The printable area and where it starts on the sheet.
    int ScaleWidth();
    int ScaleHeight();
    int PhysicalOffsetX();
    int PhysicalOffsetY();
    QString DeviceName();

protected:
    // Makes the printer; the fake prints to a PDF file of its own.
    virtual std::unique_ptr<QPrinter> createPrinter();

private:
    std::unique_ptr<QPrinter> m_printer;
};
