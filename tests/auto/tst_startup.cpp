// The program started as a user starts it, where it cannot show its windows:
// one line on stderr that says what is wrong and what to do, and status 1,
// never Qt's abort. Where both X11 and Wayland are named (XWayland), it
// chooses X11, whose windows it can place. Where the display opens, what Qt
// said while opening it still reaches the user.
#include "Application.h"

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the program as the user starts it, with `environment`. Where it
// cannot be started, the test function fails, or is skipped under an emulator
// that cannot start a process from the test (Debian 12's qemu-user 7.2
// refuses the clone() QProcess forks with).
#ifdef TMDEMO_EMULATOR
#define START_PROGRAM(program, environment)                                                                            \
    do {                                                                                                               \
        (program).setProcessEnvironment(environment);                                                                  \
        QStringList command = QStringLiteral(TMDEMO_EMULATOR).split(QLatin1Char(' '));                                 \
        command << QStringLiteral(TMDEMO_PROGRAM);                                                                     \
        (program).start(command.takeFirst(), command);                                                                 \
        if (!(program).waitForStarted(30000))                                                                          \
            QSKIP(qPrintable(QStringLiteral("this emulator cannot start a process from the test: ")                   \
                             + (program).errorString()));                                                              \
    } while (false)
#else
#define START_PROGRAM(program, environment)                                                                            \
    do {                                                                                                               \
        (program).setProcessEnvironment(environment);                                                                  \
        (program).start(QStringLiteral(TMDEMO_PROGRAM), QStringList());                                                \
        QVERIFY2((program).waitForStarted(30000), qPrintable((program).errorString()));                               \
    } while (false)
#endif

class tst_startup : public QObject
{
    Q_OBJECT

private:
    // An X display number with no server behind it.
    static QString FreeDisplay()
    {
        QFile sockets(QStringLiteral("/proc/net/unix"));
        const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
        for (int number = 987; number < 1087; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (!listening.contains(socket.toUtf8()) && !QFile::exists(socket)
                && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                return QStringLiteral(":%1").arg(number);
        }
        return QString();
    }

private slots:
    void noDisplayThere_data()
    {
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QString>("said"); // what the line must say
        QTest::newRow("X server not there") << true << false << "DISPLAY";
        QTest::newRow("Wayland socket not there") << false << true << "WAYLAND_DISPLAY";
        QTest::newRow("both named: X11 chosen") << true << true << "DISPLAY names: no X server";
        QTest::newRow("no display at all") << false << false << "no display to show the windows on";
    }
    void noDisplayThere()
    {
        QFETCH(bool, x11);
        QFETCH(bool, wayland);
        QFETCH(QString, said);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (x11) {
            const QString display = FreeDisplay();
            if (display.isEmpty())
                QSKIP("every X display number tried here has a server");
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        if (wayland) {
            if (!Application::platformProblem(QStringLiteral("wayland"), {QLibraryInfo::path(QLibraryInfo::PluginsPath)}).isEmpty())
                QSKIP("Qt's Wayland plug-in is not installed (Debian's qt6-wayland)");
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tmdemo-no-such-socket"));
        }

        QProcess program;
        START_PROGRAM(program, environment);
        QVERIFY(program.waitForFinished(30000));
        const QString error = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no abort, no core dump
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(error.startsWith(QLatin1String("tmdemo: ")) && !error.contains(QLatin1Char('\n')),
                 qPrintable(QStringLiteral("not one line: ") + error));
        QVERIFY2(error.contains(said), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("einstall")), qPrintable(error));
    }

    // Qt's warnings while the display opens are held back, in case it does
    // not open; once it has, they go out: a user who set a scale variable
    // wrongly learns why it has no effect.
    void warningsWhileOpeningPassedOn()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"), QStringLiteral("Nonsense"));

        QProcess program;
        START_PROGRAM(program, environment);
        QByteArray error;
        const bool said = QTest::qWaitFor(
            [&] {
                error += program.readAllStandardError();
                return error.contains("Unknown scale factor rounding policy: Nonsense")
                    || program.state() == QProcess::NotRunning;
            },
            30000);
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(30000);
        QVERIFY2(running, qPrintable(QStringLiteral("the program ended: ") + QString::fromLocal8Bit(error)));
        QVERIFY2(said && error.contains("Unknown scale factor rounding policy: Nonsense"),
                 qPrintable(QStringLiteral("Qt's warning did not reach stderr within 30 s; it said: ")
                            + QString::fromLocal8Bit(error)));
    }
};

QTEST_GUILESS_MAIN(tst_startup)
#include "tst_startup.moc"
