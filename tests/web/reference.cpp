// The frame as the Linux program draws it, for the browser test to compare
// the page with: at the start and after two steps, as start.png and halt.png,
// and where the four buttons lie in the frame, as buttons.json.
// Usage: web_reference OUTPUT-DIR (run offscreen)
#include "Application.h"
#include "UnMain.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_reference OUTPUT-DIR\n");
        return 2;
    }
    Application::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QDir output(QString::fromLocal8Bit(argv[1]));
    CreateForms();
    FMain->show();
    if (!QTest::qWaitForWindowExposed(FMain))
        return 1;
    QTest::qWait(200); // the first repaint fills the tape
    bool saved = FMain->grab().save(output.filePath(QStringLiteral("start.png")));
    FMain->StepMT->trigger();
    FMain->StepMT->trigger();
    QTest::qWait(200);
    saved = saved && FMain->grab().save(output.filePath(QStringLiteral("halt.png")));

    QJsonObject buttons;
    for (QToolButton *button : {FMain->SpeedButton7, FMain->SpeedButton6, FMain->SpeedButton5, FMain->SpeedButton1}) {
        const QPoint centre = button->mapTo(FMain, button->rect().center());
        buttons.insert(button->text(), QJsonObject{{QStringLiteral("x"), centre.x()}, {QStringLiteral("y"), centre.y()}});
    }
    QFile file(output.filePath(QStringLiteral("buttons.json")));
    saved = saved && file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(buttons).toJson()) > 0;
    DestroyForms();
    return saved ? 0 : 1;
}
