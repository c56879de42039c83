// The main window: start-up, the run controls and their timer, the child
// windows that cannot be closed, and the error box for a failing handler.
#include "TestSupport.h"
#include "UnMT.h"
#include "kommands.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <stdexcept>

namespace {

struct Look {
    int steps;
    qint32 headPos;
    QString state, view, caption;
    bool mark1, mark2;
    bool operator==(const Look &) const = default;
};

Look Seen()
{
    return {StepCount,
            HeadPos,
            CurState,
            View(),
            FMT->Label1->caption(),
            Form1->RadioButton1->isChecked(),
            Form1->RadioButton2->isChecked()};
}

// Watches the error boxes while it lives: runs `opened` on each new box,
// keeps it open while `keepOpen` holds, runs `closing` and closes it, and
// counts the most boxes open at once. A box runs its own event loop, so what
// must happen while it is open happens here, in the poll. A box waits for
// what it waits for, however slowly a loaded machine runs the timers, but
// closes after MaxOpenMs whatever `keepOpen` says: then the test's own check
// fails rather than hangs.
class ErrorBoxWatch
{
public:
    static constexpr qint64 MaxOpenMs = 10000;

    explicit ErrorBoxWatch(std::function<void(QMessageBox *)> opened,
                           std::function<bool()> keepOpen = [] { return false; },
                           std::function<void()> closing = [] {})
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, opened, keepOpen, closing] {
            QHash<QMessageBox *, qint64> stillOpen;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                    stillOpen.insert(box, m_open.value(box, -1));
            }
            m_mostAtOnce = std::max(m_mostAtOnce, int(stillOpen.size()));
            m_open = stillOpen;
            for (auto it = m_open.begin(); it != m_open.end(); ++it) {
                if (it.value() < 0) {
                    it.value() = m_clock.elapsed();
                    ++m_seen;
                    opened(it.key());
                } else if (!keepOpen() || m_clock.elapsed() - it.value() >= MaxOpenMs) {
                    closing();
                    it.key()->close();
                }
            }
        });
        m_clock.start();
        m_poll.start(10);
    }
    int seen() const { return m_seen; }
    int mostAtOnce() const { return m_mostAtOnce; }

private:
    QTimer m_poll;
    QElapsedTimer m_clock;
    QHash<QMessageBox *, qint64> m_open; // when each was first seen
    int m_seen = 0;
    int m_mostAtOnce = 0;
};

} // namespace

class tst_mainwindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartProgram()); }
    void cleanup()
    {
        DestroyForms();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void startUp()
    {
        DestroyForms();
        CreateForms();
        // Before the first repaint of the workspace the tape view is empty,
        // though the caption already shows Q1.
        QCOMPARE(View(), QString(27, QLatin1Char('_')));
        QCOMPARE(FMT->Label1->caption(), Caption("Q1"));
        QVERIFY(FList->isHidden());
        QCOMPARE(FMain->Workspace->subWindowList(QMdiArea::StackingOrder).last(), Form1);
        QCOMPARE(FMain->Workspace->activeSubWindow(), Form1);
        FMain->show();
        QTRY_COMPARE(View(), QStringLiteral("____________0111___________"));
        QCOMPARE(FMain->windowTitle(), QStringLiteral("Раздел 2.3. Пример 2. Начальная конфигурация = '0111'."));
    }

    void buttonsAndCaptions()
    {
        const QList<QToolButton *> buttons = {FMain->SpeedButton7, FMain->SpeedButton6, FMain->SpeedButton5,
                                              FMain->SpeedButton1};
        const QStringList captions = {"Старт", "Стоп", "Пошагово", "Программа МТ (в виде таблицы)"};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            QVERIFY(!buttons[i]->icon().isNull());
            // The caption fits beside the picture, with a margin either side.
            const int needed = ToolButtonWidthNeeded(buttons[i]);
            QVERIFY2(needed <= buttons[i]->width(), qPrintable(QStringLiteral("%1: %2 > %3").arg(captions[i]).arg(needed).arg(buttons[i]->width())));
        }
        for (QAction *action : {FMain->StartMT, FMain->PauseMT, FMain->StepMT}) {
            QVERIFY(action->isEnabled());
            QVERIFY(action->text().isEmpty());
            QVERIFY(action->shortcut().isEmpty());
        }
    }

    void startRunsTwoStepsIn1200ms()
    {
        QElapsedTimer clock;
        QList<qint64> ticks;
        connect(FMain->Timer1, &QTimer::timeout, this, [&] { ticks << clock.elapsed(); });
        clock.start();
        QTest::mouseClick(FMain->SpeedButton7, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(StepCount, 2, 5000);
        FMain->PauseMTExecute(nullptr);
        QCOMPARE(ticks.size(), 2);
        QVERIFY2(ticks[0] >= 599 && ticks[1] >= 1199, qPrintable(QStringLiteral("%1 %2").arg(ticks[0]).arg(ticks[1])));
        // A coarse timer would shift the whole run by up to 30 ms either way
        // (5 % of the period), by an amount no single run can tell from
        // noise; only a precise timer keeps the steps to the millisecond.
        QCOMPARE(FMain->Timer1->timerType(), Qt::PreciseTimer);
        const Look timed = Seen();

        DestroyForms();
        CreateForms();
        FMain->show();
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QTRY_COMPARE(Seen(), timed);
        QCOMPARE(FMT->Label1->caption(), Caption("Q0 (Остановка)"));
    }

    // Tab and Shift+Tab reach the four buttons in their order, the tape and
    // the command-set window (which becomes the active one), and come round
    // again; Space and Enter press the focused button, which shows a focus
    // frame; a click does not move the focus.
    void keyboardReachesEverything()
    {
        FMain->activateWindow();
        QTRY_VERIFY(FMain->isActiveWindow());
        const QList<QWidget *> order = {FMain->SpeedButton7, FMain->SpeedButton6, FMain->SpeedButton5,
                                        FMain->SpeedButton1, FMT->StringGrid1,    Form1->client()};
        FMain->SpeedButton7->setFocus(Qt::TabFocusReason);
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
        }
        for (int i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        FMT->StringGrid1->setFocus(Qt::TabFocusReason);
        QCOMPARE(FMain->Workspace->activeSubWindow(), FMT);
        QTest::keyClick(FMT->StringGrid1, Qt::Key_Tab);
        QCOMPARE(FMain->Workspace->activeSubWindow(), Form1);

        // The focus frame shows whether or not the window remembers a Tab.
        const QImage unfocused = FMain->SpeedButton5->grab().toImage();
        FMain->SpeedButton5->setFocus(Qt::TabFocusReason);
        QVERIFY(FMain->SpeedButton5->grab().toImage() != unfocused);
        FMain->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QVERIFY(FMain->SpeedButton5->grab().toImage() != unfocused);
        QTest::keyClick(FMain->SpeedButton5, Qt::Key_Space);
        QCOMPARE(StepCount, 1);
        QTest::keyClick(FMain->SpeedButton5, Qt::Key_Return);
        QTRY_COMPARE(StepCount, 2);
        QTest::keyClick(FMain->SpeedButton5, Qt::Key_Enter);
        QTRY_COMPARE(StepCount, 3);

        Form1->client()->setFocus();
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(StepCount, 4);
        QCOMPARE(QApplication::focusWidget(), Form1->client());
    }

    void startAgainKeepsThePeriod()
    {
        QTest::mouseClick(FMain->SpeedButton7, Qt::LeftButton);
        QTest::qWait(250);
        const int remaining = FMain->Timer1->remainingTime();
        QTest::mouseClick(FMain->SpeedButton7, Qt::LeftButton);
        QVERIFY(FMain->Timer1->isActive());
        QVERIFY2(FMain->Timer1->remainingTime() <= remaining, "a second Старт restarted the period");
        QCOMPARE(FMain->Timer1->interval(), 600);
    }

    void stopStops()
    {
        QTest::mouseClick(FMain->SpeedButton7, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(StepCount, 1, 5000);
        QTest::mouseClick(FMain->SpeedButton6, Qt::LeftButton);
        QVERIFY(!FMain->Timer1->isActive());
        QTest::qWait(800);
        QCOMPARE(StepCount, 1);
        // Stop when stopped changes nothing; Step still works.
        QTest::mouseClick(FMain->SpeedButton6, Qt::LeftButton);
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(StepCount, 2);
        QVERIFY(!FMain->Timer1->isActive());
    }

    void stepWhileRunning()
    {
        QTest::mouseClick(FMain->SpeedButton7, Qt::LeftButton);
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(StepCount, 1);
        QCOMPARE(CurState, QStringLiteral("Q2"));
        QVERIFY(FMain->Timer1->isActive());
        // The timer goes on past the halt: steps only count from then on.
        QTRY_COMPARE_WITH_TIMEOUT(StepCount, 3, 5000);
        QVERIFY(FMain->Timer1->isActive());
        QCOMPARE(View(), QStringLiteral("_____________1111__________"));
    }

    void idleWhenStopped()
    {
        int paints = 0;
        PaintWatcher watcher(FMain->Workspace->viewport());
        watcher.setParent(nullptr); // gone with this test, and its counter with it
        connect(&watcher, &PaintWatcher::painted, this, [&] { ++paints; });
        QTest::qWait(200);
        paints = 0;
        QTest::qWait(1000);
        QCOMPARE(paints, 0);
    }

    void workspaceRepaintRedrawsTheTape()
    {
        FMT->StringGrid1->setCell(0, 0, QStringLiteral("?"));
        FMT->move(40, 30); // dragging the tape window repaints the workspace
        QTRY_COMPARE(View(), QStringLiteral("____________0111___________"));
    }

    void childWindowsCannotBeClosed()
    {
        QVERIFY(!FMT->close());
        QVERIFY(!Form1->close());
        FMain->Workspace->closeAllSubWindows();
        FMain->Workspace->setActiveSubWindow(Form1);
        QTest::keyClick(Form1, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyClick(FMT, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(FMain->Workspace->subWindowList().size(), 2);
        QVERIFY(FMT->isVisible());
        QVERIFY(Form1->isVisible());
        QVERIFY(FMT->systemMenu() == nullptr);
        QVERIFY(Form1->systemMenu() == nullptr);
        QVERIFY(!(FMT->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
    }

    void tableWindowShownAndHidden()
    {
        QVERIFY(FList->isHidden());
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
        QVERIFY(FList->isVisible());
        QVERIFY(FList->isWindow());
        QTRY_COMPARE(QApplication::activeWindow(), FList);
        QVERIFY(FList->close());
        QVERIFY(FList->isHidden());
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
        QVERIFY(FList->isVisible());
        // Already open behind the frame, it comes to the front as the active window.
        FMain->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), FMain);
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), FList);
    }

    void errorBox_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full stop appended") << "Что-то не так" << "Что-то не так.";
        QTest::newRow("ends in a full stop") << "Ошибка." << "Ошибка.";
        QTest::newRow("ends in !") << "Ошибка!" << "Ошибка!";
        QTest::newRow("ends in a space") << "x " << "x ";
        QTest::newRow("ends in /") << "a/" << "a/.";
        QTest::newRow("empty") << "" << "";
    }
    void errorBox()
    {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(Application::errorText(error), shown);

        // A handler that fails on the first step: the box shows, the program goes on.
        connect(FMain->StepMT, &QAction::triggered, this, reportErrors([error] {
            if (StepCount == 1)
                throw std::runtime_error(error.toStdString());
        }));
        ErrorBoxWatch watch([&](QMessageBox *box) {
            QCOMPARE(box->text(), shown);
            QCOMPARE(box->windowTitle(), static_cast<Application *>(qApp)->title());
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->parentWidget(), FMain); // over the frame, in front of it, no task-bar entry
        });
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QTRY_COMPARE(watch.seen(), 1);
        QCOMPARE(StepCount, 1);
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(StepCount, 2);
        QCOMPARE(FMT->Label1->caption(), Caption("Q0 (Остановка)"));
    }

    // A box that goes with its window while open leaves the next failure
    // its own box.
    void errorBoxAfterItsWindowWent()
    {
        const auto boxSaying = [](const QString &text) -> QMessageBox * {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (box && box->isVisible() && box->text() == text)
                    return box;
            }
            return nullptr;
        };
        reportErrors([] { throw std::runtime_error("первый"); })();
        QTRY_VERIFY(boxSaying(QStringLiteral("первый.")));
        DestroyForms(); // the box with it
        QVERIFY(StartProgram());
        reportErrors([] { throw std::runtime_error("второй"); })();
        QTRY_VERIFY(boxSaying(QStringLiteral("второй.")));
        boxSaying(QStringLiteral("второй."))->close();
    }

    void timerKeepsTickingAfterAnError()
    {
        bool thrown = false;
        connect(FMain->Timer1, &QTimer::timeout, this, reportErrors([&] {
            if (!thrown) {
                thrown = true;
                throw std::runtime_error("сбой");
            }
        }));
        // The box is modal, yet the timer steps the machine while it is open:
        // the box waits for two more steps.
        int stepsAtOpen = -1, stepsAtClose = -1;
        ErrorBoxWatch watch([&](QMessageBox *box) {
            QCOMPARE(box->text(), QStringLiteral("сбой."));
            stepsAtOpen = StepCount;
        },
                            [&] { return StepCount < stepsAtOpen + 2; }, [&] { stepsAtClose = StepCount; });
        FMain->StartMTExecute(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(stepsAtClose >= 0, 2 * ErrorBoxWatch::MaxOpenMs);
        QVERIFY2(stepsAtClose >= stepsAtOpen + 2, qPrintable(QStringLiteral("%1 -> %2").arg(stepsAtOpen).arg(stepsAtClose)));
        QVERIFY(FMain->Timer1->isActive());
        QCOMPARE(watch.seen(), 1);
    }

    // A handler that fails on every tick opens one box, not a box inside the
    // last one each tick.
    void oneErrorBoxAtATime()
    {
        connect(FMain->Timer1, &QTimer::timeout, this, reportErrors([] { throw std::runtime_error("сбой"); }));
        // The box waits for three more ticks, each of them failing.
        ErrorBoxWatch watch([](QMessageBox *) {}, [] { return StepCount < 4; }, [] { FMain->PauseMTExecute(nullptr); });
        FMain->StartMTExecute(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(watch.seen() >= 1 && !FMain->Timer1->isActive(), 2 * ErrorBoxWatch::MaxOpenMs);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(watch.mostAtOnce(), 1);
        QVERIFY(StepCount >= 4); // three or more ticks failed while the box was open
    }

    void title_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "tmdemo" << "tmdemo";
        QTest::newRow("path") << "/usr/bin/tmdemo" << "tmdemo";
        QTest::newRow("extension, mixed case") << "TMDemo.bin" << "Tmdemo";
        QTest::newRow("first full stop") << "./Tm.Demo.x" << "Tm";
        QTest::newRow("Cyrillic") << "МашинаТьюринга" << "Машинатьюринга";
        QTest::newRow("lower first letter kept") << "tMDEMO" << "tmdemo";
        QTest::newRow("nothing before the full stop") << ".tmdemo" << "";
    }
    void title()
    {
        QFETCH(QString, fileName);
        QTEST(Application::titleFromFileName(fileName), "title");
    }

#ifdef Q_OS_UNIX
    // A Wayland-only platform without Debian's qt6-wayland is reported in
    // one line, naming the package, instead of Qt's abort.
    // Whether the Wayland plug-in is there is read from what the plug-ins
    // declare, whatever their files are called.
    void platformProblem_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("plugin");    // the stand-in plug-in's file name, or none
        QTest::addColumn<QString>("plainFile"); // an empty file that is no plug-in, or none
        QTest::addColumn<bool>("problem");
        QTest::newRow("wayland, Qt 6.4 and 6.8 name") << "wayland" << "libqwayland-generic.so" << "" << false;
        QTest::newRow("wayland, Qt 6.11 name") << "wayland" << "libqwayland.so" << "" << false;
        QTest::newRow("wayland, a future name") << "wayland" << "libqwl-next.so" << "" << false;
        QTest::newRow("wayland-egl") << "wayland-egl" << "libqwayland.so" << "" << false;
        QTest::newRow("wayland with an option") << "wayland:nodecorations" << "libqwayland.so" << "" << false;
        QTest::newRow("a key no plug-in declares") << "wayland-brcm" << "libqwayland.so" << "" << true;
        QTest::newRow("a file that is no plug-in") << "wayland" << "" << "libqwayland-generic.so" << true;
        QTest::newRow("no plug-in") << "wayland" << "" << "" << true;
        QTest::newRow("wayland with an option, no plug-in") << "wayland:nodecorations" << "" << "" << true;
        QTest::newRow("wayland, then xcb") << "wayland;xcb" << "" << "" << false;
        QTest::newRow("xcb") << "xcb" << "" << "" << false;
    }
    void platformProblem()
    {
        QFETCH(QString, platform);
        QFETCH(QString, plugin);
        QFETCH(QString, plainFile);
        QTemporaryDir plugins;
        QVERIFY(QDir(plugins.path()).mkpath(QStringLiteral("platforms")));
        if (!plugin.isEmpty())
            QVERIFY(QFile::copy(QStringLiteral(TMDEMO_FAKE_WAYLAND_PLUGIN), plugins.filePath(QStringLiteral("platforms/") + plugin)));
        if (!plainFile.isEmpty()) {
            QFile file(plugins.filePath(QStringLiteral("platforms/") + plainFile));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString problem = Application::platformProblem(platform, {QStringLiteral("/nonexistent"), plugins.path()});
        QTEST(!problem.isEmpty(), "problem");
        if (!problem.isEmpty())
            QVERIFY(problem.contains(QLatin1String("qt6-wayland")) && !problem.contains(QLatin1Char('\n')));
    }
#endif

    // Last, since it runs and ends the application's event loop.
    void closingTheFrameEndsTheProgram()
    {
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton); // the table window is open
        QTimer::singleShot(0, FMain, [] { FMain->close(); });
        bool timedOut = false;
        QTimer::singleShot(5000, qApp, [&] {
            timedOut = true;
            QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!timedOut);
    }
};

TMDEMO_TEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
