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
    const int result = application.exec();
    DestroyForms();
    return result;
}
