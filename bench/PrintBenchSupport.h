#pragma once
#include "BenchSupport.h"
#include "app/MDIForm1.h"
#include "core/PageSettings.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

// A frame with one document of about 300 printed pages, printing into a temporary PDF.
struct LongDocument {
    TestEnv env;
    std::unique_ptr<MDIForm1> frame;
    Notepad *doc = nullptr;

    LongDocument()
    {
        PageSettings::instance() = PageSettings();
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load();
        doc = frame->activeDocument();
        // About fifty lines a page at 12 points with 25 mm margins.
        doc->Text1->setText(BenchSupport::repeatedLines(
            QStringLiteral("A line of ordinary prose that fits on one printed line of the page.\r\n"),
            300 * 49 * 69));
        // The window lays its text out a piece at a time when idle; finish that first, as it
        // would have finished long before anyone opens a preview.
        QTextDocument *text = doc->Text1->document();
        text->documentLayout()->blockBoundingRect(text->lastBlock());
        // Whatever else a new text sets off in idle time (address marking) ends as well.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};
