#pragma once
#include "support/TestEnv.h"

#include <QStringList>
#include <memory>

class MDIForm1;
class Notepad;
class RichTextBox;

// A frame started as the program starts it, with scripted prompts and temporary settings.
// Test classes inherit it and call init/cleanup from their own slots of the same name.
class FrameFixture {
public:
    FrameFixture();
    ~FrameFixture();

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<MDIForm1> frame;

    void setUpEnv();
    void tearDown();
    // Starts the frame with `documents` untitled documents open.
    MDIForm1 &start(int documents = 1);
    // The same with one document, which it returns.
    Notepad *startDocument();
    static void select(RichTextBox *t, int start, int length);
    // A fresh environment and frame with the page settings of a new run; the first document.
    Notepad *startWithFreshPageSettings();
    // Closed windows go away at the next turn of the event loop.
    static void flush();
    QStringList tabTexts() const;
    QString tabText(const Notepad *doc) const;
};
