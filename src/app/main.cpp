#include "app/Intro.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvina");
    QApplication::setOrganizationName("Corvina");
    QApplication::setWindowIcon(QIcon(":/icons/corvina.svg"));
    // The splash closes before the frame shows; the run ends when the frame goes.
    QApplication::setQuitOnLastWindowClosed(false);
    Intro intro;
    intro.show();
    return app.exec();
}
