// Types into a frame as the program builds it, waits until the autosave has written both
// documents, says "ready" and waits to be killed. Arguments: the recovery folder and a saved
// RTF file to open. CORVINA_AUTOSAVE_MS sets the autosave's interval and pause.
#include "app/MDIForm1.h"
#include "core/RecoveryStore.h"
#include "document/AutoSaver.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvina");
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    TestEnv env;
    RecoveryStore::setDefaultFolder(args[1]);
    auto *frame = new MDIForm1;
    frame->Form_Load({args[2]});
    Notepad *saved = frame->activeDocument();
    Notepad *untitled = frame->NewDocument(QString());
    QSet<int> written;
    QObject::connect(&frame->autoSaver(), &AutoSaver::written, [&](int number, bool ok) {
        if (ok)
            written.insert(number);
        if (written.contains(saved->number()) && written.contains(untitled->number())) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    // The saved document: a bold word added at its end.
    RichTextBox *t = saved->Text1;
    t->setSelStart(t->Text().size());
    QTest::keyClicks(t, " and ");
    t->setSelBold(true);
    QTest::keyClicks(t, "more");
    // The untitled one: a line, then an italic word, the caret left after "Lost".
    t = untitled->Text1;
    QTest::keyClicks(t, "Lost words");
    QTest::keyClick(t, Qt::Key_Return);
    t->setSelItalic(true);
    QTest::keyClicks(t, "found");
    t->setSelStart(4);
    return app.exec();
}
