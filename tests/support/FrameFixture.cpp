#include "support/FrameFixture.h"

#include "core/PageSettings.h"

#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"

#include <QApplication>
#include <QTabBar>

FrameFixture::FrameFixture() = default;
FrameFixture::~FrameFixture() = default;

void FrameFixture::setUpEnv() { env = std::make_unique<TestEnv>(); }

void FrameFixture::tearDown()
{
    frame.reset();
    flush();
    env.reset();
}

MDIForm1 &FrameFixture::start(int documents)
{
    frame = std::make_unique<MDIForm1>();
    frame->Form_Load();
    for (int i = 1; i < documents; ++i)
        frame->NewDocument({});
    return *frame;
}

Notepad *FrameFixture::startDocument() { return start().activeDocument(); }

void FrameFixture::select(RichTextBox *t, int start, int length)
{
    t->setSelStart(start);
    t->setSelLength(length);
}

Notepad *FrameFixture::startWithFreshPageSettings()
{
    setUpEnv();
    PageSettings::instance() = PageSettings();
    return startDocument();
}

void FrameFixture::flush()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList FrameFixture::tabTexts() const
{
    QStringList out;
    for (int i = 0; i < frame->TabStrip1()->count(); ++i)
        out << frame->TabStrip1()->tabText(i);
    return out;
}

QString FrameFixture::tabText(const Notepad *doc) const
{
    for (int i = 0; i < frame->TabStrip1()->count(); ++i)
        if (frame->TabStrip1()->tabData(i).toInt() == doc->number())
            return frame->TabStrip1()->tabText(i);
    return {};
}
