#include "Application.h"
#include "DisplayCheck.h"
#include "Pictures.h"
#include "UnMain.h"

int main(int argc, char *argv[])
{
    const QString problem = Application::choosePlatform();
    if (!problem.isEmpty()) {
        DisplayCheck::say(problem);
        return 1;
    }
    DisplayCheck opening;
    Application application(argc, argv);
    opening.done();
    application.setWindowIcon(PictureIcon(QStringLiteral("car")));
    CreateForms();
    FMain->show();
    // The shown windows' deferred polish and layout now, before the first
    // frame: the first frame the windowing system asks for is then complete,
    // rather than drawn and at once drawn again (in the browser, some 50 ms
    // later in sight). The hidden table window's wait for the event loop.
    QCoreApplication::sendPostedEvents(FMain);
    for (QWidget *widget : FMain->findChildren<QWidget *>()) {
        if (widget->isVisible())
            QCoreApplication::sendPostedEvents(widget);
    }
    const int result = application.exec();
    DestroyForms();
    return result;
}
