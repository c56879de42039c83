// Measurements for ./bench, one per run of this program:
//   bench startup      start-up of tmdemo until its windows have settled: the
//                      loop's turn after the last paint of start-up
//   bench bare         the same for a bare QMainWindow in a plain
//                      QApplication (the floor)
//   bench bare-text    a bare QMainWindow showing one line of text: the floor
//                      for any window with text, which pays for the fonts
//   bench step         one working step (the example's first two, each time
//                      from the start) plus the repaint it causes, and a step
//                      of the halted machine, in microseconds
//   bench pace         the timer's intervals over 50 ticks
//   bench cpu-running  CPU time over 10 s with the timer running
// (The idle figure is read by ./bench from outside the program itself, since
// anything measuring from inside wakes the process it measures.)
// Each prints "name value" lines; ./bench runs them repeatedly and takes medians.
#include "Application.h"
#include "Background.h"
#include "CellGrid.h"
#include "PaintWatcher.h"
#include "Pictures.h"
#include "Timer.h"
#include "UnMain.h"
#include "UnPanel.h"
#include "kommands.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QRadioButton>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

qint64 MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Start-up is timed from the exec of this program: it runs itself again with
// the time of that exec in its environment. (The kernel's own start time of a
// process counts in ticks of 10 ms, too coarse for these figures.)
void ExecTimed(char *argv[])
{
    if (qEnvironmentVariableIsSet("TMDEMO_BENCH_EXEC_NS"))
        return;
    qputenv("TMDEMO_BENCH_EXEC_NS", QByteArray::number(MonotonicNs()));
    execv("/proc/self/exe", argv);
    std::perror("tmdemo-bench: exec");
    std::exit(1);
}

// Milliseconds since the exec of this program.
double SinceProcessStart()
{
    return (MonotonicNs() - qgetenv("TMDEMO_BENCH_EXEC_NS").toLongLong()) / 1e6;
}

long PeakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double CpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Start-up ends when the window has settled: at the turn of the event loop
// after the last paint of any widget, where no paint follows within 500 ms of
// the first. A repaint that start-up causes counts, as the user waits for it.
class StartupClock : public QObject
{
public:
    StartupClock() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (!std::exchange(m_timing, true))
                QTimer::singleShot(500, qApp, [this] {
                    std::printf("startup_ms %.2f\npeak_rss_kb %ld\n", m_settled, PeakRssKb());
                    QCoreApplication::exit(0);
                });
            QMetaObject::invokeMethod(this, [this] { m_settled = SinceProcessStart(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_timing = false;
    double m_settled = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (what == "startup" || what == "bare" || what == "bare-text")
        ExecTimed(argv);
    if (what == "bare" || what == "bare-text") {
        QApplication application(argc, argv);
        QMainWindow window;
        window.resize(599, 363);
        if (what == "bare-text")
            window.setCentralWidget(new QLabel(QStringLiteral("Текущее состояние:")));
        StartupClock clock;
        window.show();
        return application.exec();
    }

    Application application(argc, argv);
    application.setWindowIcon(PictureIcon(QStringLiteral("car"))); // as main() starts the program
    CreateForms();
    if (what == "startup") {
        StartupClock clock;
        FMain->show();
        return application.exec();
    }
    FMain->show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents();

    if (what == "step") {
        // The two steps that do work, each from the initial configuration
        // as the windows show it at start, and a step of the halted machine,
        // which changes nothing on screen.
        const auto backToStart = [] {
            ResetMachine();
            ShowTape();
            FMT->Label1->setCaption(StateCaption(QStringLiteral("Q1")));
            for (QRadioButton *mark : {Form1->RadioButton1, Form1->RadioButton2}) {
                mark->setAutoExclusive(false);
                mark->setChecked(false);
                mark->setAutoExclusive(true);
            }
            SetBackground(Form1->Label3, Qt::white);
            SetBackground(Form1->Label4, Qt::white);
            FMT->repaint();
            Form1->repaint();
        };
        const auto timedStep = [] {
            QElapsedTimer clock;
            clock.start();
            FMain->StepMTExecute(nullptr);
            FMT->repaint();
            Form1->repaint();
            return clock.nsecsElapsed() / 1000.0;
        };
        std::vector<double> working, halted;
        for (int round = 0; round < 500; ++round) {
            backToStart();
            working.push_back(timedStep());
            working.push_back(timedStep());
            halted.push_back(timedStep());
        }
        std::sort(working.begin(), working.end());
        std::sort(halted.begin(), halted.end());
        std::printf("step_us %.2f\nstep_halted_us %.2f\n", working[working.size() / 2], halted[halted.size() / 2]);
    } else if (what == "pace") {
        std::vector<double> intervals;
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QObject::connect(FMain->Timer1, &QTimer::timeout, FMain, [&] {
            const qint64 now = clock.nsecsElapsed();
            intervals.push_back((now - last) / 1e6);
            last = now;
            if (intervals.size() == 50)
                QCoreApplication::exit(0);
        });
        FMain->StartMTExecute(nullptr);
        application.exec();
        double sum = 0;
        std::vector<double> deviations;
        for (double interval : intervals) {
            sum += interval;
            deviations.push_back(std::abs(interval - 600.0));
        }
        std::sort(deviations.begin(), deviations.end());
        std::printf("pace_mean_ms %.3f\npace_p90_dev_ms %.3f\n", sum / intervals.size(),
                    deviations[deviations.size() * 9 / 10]);
    } else if (what == "cpu-running") {
        FMain->StartMTExecute(nullptr);
        const double before = CpuMs();
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(0); });
        application.exec();
        std::printf("cpu_running_percent %.3f\n", (CpuMs() - before) / 10000.0 * 100.0);
    }
    DestroyForms();
    return 0;
}
