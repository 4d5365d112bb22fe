#pragma once
#include "BenchSupport.h"
#include "app/MDIForm1.h"
#include "core/UndoHistory.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <chrono>
#include <memory>

// A shown frame with scripted prompts, for the large-document benchmarks, and the files they open.
namespace LargeDocs {

// One paragraph of `chars` characters without a line break: words that wrap at blanks, or
// (as an encrypted text is) digits with no blank at all.
inline QString oneLine(qsizetype chars, bool blanks = false)
{
    QString t = BenchSupport::repeatedLines(blanks ? QStringLiteral("lorem ipsum dolor sit amet consectetur elit ")
                                                   : QStringLiteral("0123456789ABCDEF"),
                                            chars);
    t.truncate(chars);
    return t;
}

// Ordinary prose lines with CR LF breaks.
inline QString prose(qsizetype chars)
{
    QString t = BenchSupport::repeatedLines(
        QStringLiteral("A line of ordinary prose, long enough to wrap now and then in a window.\r\n"), chars);
    t.truncate(chars);
    return t;
}

// Prose in paragraphs of one to nine sentences (about 320 characters on average), most of which
// wrap in a maximised window, so that their heights are estimated until laid out.
inline QString wrappingProse(qsizetype chars)
{
    static const QString sentences[] = {
        QStringLiteral("The river turned west below the mill and ran on through meadows. "),
        QStringLiteral("Nobody in the village remembered who had built the bridge. "),
        QStringLiteral("In winter the ice held for weeks, and children crossed it on their way to school, "
                       "their breath white in the air. "),
        QStringLiteral("She wrote everything down. "),
        QStringLiteral("A long letter came in spring, full of news about the harvest, the new roof and "
                       "the neighbours' quarrel over the well. "),
    };
    QString t;
    t.reserve(chars + 1024);
    quint32 seed = 12345;
    while (t.size() < chars) {
        seed = seed * 1103515245u + 12345u;
        const int count = 1 + int((seed >> 16) % 9);
        for (int i = 0; i < count; ++i)
            t += sentences[(seed >> (i % 16)) % 5];
        t += QStringLiteral("\r\n");
    }
    t.truncate(chars);
    return t;
}

inline QString writeFile(const TestEnv &env, const QString &name, const QString &text)
{
    const QString path = env.path(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

// Kilobytes of the process: resident now and at its peak.
inline qint64 procStatusKb(const char *field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return 0;
}

struct Frame {
    TestEnv env;
    std::unique_ptr<MDIForm1> frame = std::make_unique<MDIForm1>();
    Frame()
    {
        frame->Form_Load();
        frame->resize(1000, 800);
        frame->show();
        settle();
    }
    ~Frame()
    {
        for (Notepad *d : frame->documents())
            d->setChangedMarker(Notepad::NotChanged);
        frame.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Until the windows have nothing left to do: posted events handled, every document's
    // layout as far as it goes on its own, and the frame painted.
    void settle()
    {
        QApplication::processEvents();
        for (Notepad *d : frame->documents())
            d->Text1->document()->documentLayout()->documentSize();
        frame->grab();
        QApplication::processEvents();
    }
    Notepad *open(const QString &path)
    {
        Notepad *d = frame->NewDocument(path);
        settle();
        return d;
    }
    void closeAll()
    {
        for (Notepad *d : frame->documents())
            d->setChangedMarker(Notepad::NotChanged);
        frame->CloseAll();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One typed character and what it sets off up to the next paint.
inline void typeOne(RichTextBox *t, char16_t ch = u'x')
{
    const QString s(QChar{ch});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, s);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, s);
    QApplication::sendEvent(t, &press);
    QApplication::sendEvent(t, &release);
    QApplication::processEvents();
}

// The history's own work, for a variant that leaves it out.
inline void trackHistory(Notepad *d, bool on) { const_cast<UndoHistory &>(d->history()).setTrackChanges(on); }

inline double secondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace LargeDocs
