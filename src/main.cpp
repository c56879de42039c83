#include "Application.h"
#include "DisplayCheck.h"
#include "Pictures.h"
#include "UnMain.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const QString problem = Application::choosePlatform();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "tmdemo: %s.\n", qPrintable(problem));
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
