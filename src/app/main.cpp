#include "app/CommandLine.h"
#include "app/Intro.h"
#include "app/SingleInstance.h"
#include "core/LargeBuffers.h"

#include <QApplication>

int main(int argc, char **argv)
{
    LargeBuffers::mapSeparately();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvina");
    QApplication::setOrganizationName("Corvina");
    QApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION));
    QApplication::setWindowIcon(QIcon(":/icons/corvina.svg"));
    QApplication::setDesktopFileName("corvina");
    const QList<QByteArray> files = CommandLine::files(app, argc, argv);
    // A program already running in this session takes the files and comes to the front.
    // What it did not take (none answered, or it refused) opens here.
    QList<QByteArray> left;
    if (SingleInstance::handOver(files, &left))
        return 0;
    SingleInstance instance;
    // Only the one program of the session looks at what earlier runs left to recover.
    const bool alone = instance.listen();
    // The splash closes before the frame shows; the run ends when the frame goes.
    QApplication::setQuitOnLastWindowClosed(false);
    Intro intro(left, alone);
    QObject::connect(&instance, &SingleInstance::filesReceived, &intro, &Intro::openFiles);
    intro.show();
    return app.exec();
}
