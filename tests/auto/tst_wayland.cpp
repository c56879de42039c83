// The program as a native Wayland client, in a Wayland session without
// XWayland (with-weston.sh): it chooses Wayland itself, starts, two steps
// reach the halt, and the table window opens.
#include "TestSupport.h"
#include "UnMT.h"

#include <QToolButton>

class tst_wayland : public QObject
{
    Q_OBJECT

private slots:
    void nativeWaylandRun()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY(StartProgram());
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(CurState, QStringLiteral("Q2"));
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(FMT->Label1->caption(), Caption("Q0 (Остановка)"));
        QTRY_COMPARE(View(), QStringLiteral("_____________1111__________"));
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(FList));
        DestroyForms();
    }
};

// As main() starts the program: the platform is the program's own choice.
int main(int argc, char *argv[])
{
    const QString problem = Application::choosePlatform();
    if (!problem.isEmpty()) {
        qCritical("%s", qPrintable(problem));
        return 1;
    }
    Application app(argc, argv);
    tst_wayland test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
