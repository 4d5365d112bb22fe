#pragma once
#include <QColor>
#include <QString>
#include <optional>

class QPrinter;

// The frame's one shared file, font, colour and print dialog. It keeps the values of its last
// use, so a caller that sets only the title sees the previous file name and filter.
class CommonDialog {
public:
    enum Orientation { Portrait = 1, Landscape = 2 };

    QString FileName;
    QString Filter;        // "Text (*.txt)|*.txt|All (*.*)|*.*" form, as callers write it
    int FilterIndex = 1;   // 1-based: the filter a file dialog shows first, and the one chosen
    QString DialogTitle;
    QString InitDir;
    int Flags = 0;
    bool CancelError = false;
    bool PrinterDefault = true;   // the printer chosen becomes the one printed on

    QString FontName = QStringLiteral("Times New Roman");
    double FontSize = 12;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    QColor Color = Qt::black;
    int Orientation = Portrait;

    // Each returns false when the user cancels; the kept values change only on acceptance.
    bool ShowOpen();
    bool ShowSave();
    bool ShowFont();
    bool ShowColor();
    bool ShowPrinter(QPrinter *printer);
    bool ShowPrinterSetup(QPrinter *printer);

    // "Desc|*.a;*.b|Desc2|*.c" into the Qt filter form "Desc (*.a *.b);;Desc2 (*.c)".
    static QString qtFilter(const QString &filter);
    // The patterns of the 1-based entry `index` of a filter in the "|" form ("*.rtf;*.txt").
    static QString filterPatterns(const QString &filter, int index);

private:
    std::optional<QString> showFileDialog(bool save);
};
