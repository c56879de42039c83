// Thousands of random user actions at the real windows, with what must always
// hold checked after each one. The seed is printed; TMDEMO_SEED=<seed>
// replays a run exactly, TMDEMO_ACTIONS sets how many actions it plays.
#include "TestSupport.h"
#include "UnMT.h"
#include "kommands.h"

#include <QMdiArea>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QToolButton>

class tst_monkey : public QObject
{
    Q_OBJECT

    int m_stepsRun = 0;
    // Snapshot of the program table taken right after start; no random action may change it.
    QStringList m_program;

    // Reads the 4×4 table row by row, with columns inner, so the list order is row 0 columns 0–3,
    // then row 1, and so on.
    static QStringList ProgramTable()
    {
        QStringList cells;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column)
                cells << FList->StringGrid1->cell(column, row);
        }
        return cells;
    }

    // Returns an empty string when every rule holds, otherwise a description of the first rule
    // found broken.
    QString checkInvariants() const
    {
        // Every step the test caused or saw must show up in StepCount: step clicks, forced ticks
        // and real timer ticks.
        if (StepCount != m_stepsRun)
            return QStringLiteral("StepCount %1, steps run %2").arg(StepCount).arg(m_stepsRun);
        // The visible tape must equal the stored cells from HeadPos-13 to HeadPos+13.
        if (View() != TapeCells(HeadPos - 13, HeadPos + 13))
            return QStringLiteral("tape view %1 is not the store around the head").arg(View());
        // Index 0 is the start, 1 is after one step and 2 is after two or more; the tables hold
        // the halted state from then on. For example, 5 steps run gives look 2.
        const int look = qMin(m_stepsRun, 2);
        const QString captions[] = {Caption("Q1"), Caption("Q2"), Caption("Q0 (Остановка)")};
        const QString tapes[] = {"_0111_", "_0111_", "_1111_"};
        const int heads[] = {2, 1, 1};
        if (FMT->Label1->caption() != captions[look])
            return QStringLiteral("caption %1").arg(FMT->Label1->caption());
        if (TapeCells(0, 5) != tapes[look] || HeadPos != heads[look])
            return QStringLiteral("tape %1, head %2").arg(TapeCells(0, 5)).arg(HeadPos);
        // Radio button 1 is set only after one step and radio button 2 only from the second step
        // on; at the start neither is set.
        if (Form1->RadioButton1->isChecked() != (look == 1) || Form1->RadioButton2->isChecked() != (look == 2))
            return QStringLiteral("marks");
        const QColor silver(192, 192, 192), white(255, 255, 255);
        // Only the label of the last command run is silver; all others stay white.
        if (Background(Form1->Label3) != (look == 1 ? silver : white) || Background(Form1->Label4) != (look == 2 ? silver : white))
            return QStringLiteral("command label colours");
        if (ProgramTable() != m_program)
            return QStringLiteral("program table changed");
        // Resize attempts must leave every window at its fixed size.
        if (FMain->size() != QSize(599, 363) || FMT->client()->size() != QSize(567, 141)
            || Form1->client()->size() != QSize(567, 64) || FList->size() != QSize(305, 111))
            return QStringLiteral("a window changed its size");
        // Close attempts must leave both child windows shown in the workspace.
        if (!FMT->isVisible() || !Form1->isVisible() || FMain->Workspace->subWindowList().size() != 2)
            return QStringLiteral("a child window closed");
        return QString();
    }

private slots:
    void randomActions()
    {
        // The seed is printed before any action, so a failing run can be replayed with
        // TMDEMO_SEED.
        const quint32 seed = qEnvironmentVariableIsSet("TMDEMO_SEED") ? qEnvironmentVariableIntValue("TMDEMO_SEED")
                                                                      : QRandomGenerator::global()->generate();
        const int actions = qEnvironmentVariableIsSet("TMDEMO_ACTIONS") ? qEnvironmentVariableIntValue("TMDEMO_ACTIONS")
                                                                        : 3000;
        qInfo("seed %u (replay with TMDEMO_SEED=%u)", seed, seed);
        QRandomGenerator random(seed);

        QVERIFY(StartProgram());
        // The snapshot is taken after StartProgram, so it holds the loaded program.
        m_program = ProgramTable();
        // Real ticks may come whenever the event loop runs: count them.
        connect(FMain->Timer1, &QTimer::timeout, this, [this] { ++m_stepsRun; });

        const QList<QWidget *> windows = {FMain, FMT, Form1, FList};
        const QList<CellGrid *> grids = {FMT->StringGrid1, FList->StringGrid1};
        const QList<Qt::Key> keys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_1, Qt::Key_Delete};
        for (int action = 0; action < actions; ++action) {
            // Each of the 12 action kinds is equally likely.
            const int kind = random.bounded(12);
            switch (kind) {
            case 0:
                QTest::mouseClick(FMain->SpeedButton7, Qt::LeftButton);
                break;
            case 1:
                QTest::mouseClick(FMain->SpeedButton6, Qt::LeftButton);
                break;
            case 2:
                // A click on this button runs one step at once, so it is counted before the click.
                ++m_stepsRun;
                QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
                break;
            case 3:
                QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
                break;
            case 4: // a tick, as the running timer gives it
                // Forces a tick only while the timer runs, as a real tick would come, and counts
                // it first.
                if (FMain->Timer1->isActive()) {
                    ++m_stepsRun;
                    FMain->Timer1Timer(FMain->Timer1);
                }
                break;
            case 5: { // drag a child window by its title bar
                QMdiSubWindow *child = random.bounded(2) ? static_cast<QMdiSubWindow *>(FMT) : Form1;
                // Half the width across and 8 pixels down places the press on the title bar.
                const QPoint grip(child->width() / 2, 8);
                QTest::mousePress(child, Qt::LeftButton, {}, grip);
                // bounded's upper end is exclusive, so each offset lies in -40..40.
                QTest::mouseMove(child, grip + QPoint(random.bounded(-40, 41), random.bounded(-40, 41)));
                QTest::mouseRelease(child, Qt::LeftButton, {}, grip);
                break;
            }
            case 6: // try to close any window but the frame
                // Index 1..3 picks FMT, Form1 or FList, never FMain.
                windows.at(1 + random.bounded(3))->close();
                break;
            case 7:
                // After closing all subwindows, Ctrl+F4 is sent to whichever child is still
                // active.
                FMain->Workspace->closeAllSubWindows();
                if (QMdiSubWindow *active = FMain->Workspace->activeSubWindow())
                    QTest::keyClick(active, Qt::Key_F4, Qt::ControlModifier);
                break;
            case 8: // try to resize any window
                // Width falls in 50..899 and height in 50..699.
                windows.at(random.bounded(4))->resize(random.bounded(50, 900), random.bounded(50, 700));
                break;
            case 9: { // click a grid cell
                CellGrid *grid = grids.at(random.bounded(2));
                // The point lies within the grid widget's size but is sent to the viewport.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  QPoint(random.bounded(grid->width()), random.bounded(grid->height())));
                break;
            }
            case 10:
                QTest::keyClick(grids.at(random.bounded(2)), keys.at(random.bounded(keys.size())));
                break;
            case 11:
                // Lets real timer ticks and posted events run; the lambda connected to the timeout
                // counts those ticks.
                QApplication::processEvents();
                break;
            }
            // The message carries the action, its kind and the seed for replay.
            const QString broken = checkInvariants();
            if (!broken.isEmpty())
                QFAIL(qPrintable(QStringLiteral("action %1 (kind %2), seed %3: %4").arg(action).arg(kind).arg(seed).arg(broken)));
        }
        qInfo("%d actions, %d steps run", actions, m_stepsRun);
        DestroyForms();
    }
};

TMDEMO_TEST_MAIN(tst_monkey)
#include "tst_monkey.moc"
