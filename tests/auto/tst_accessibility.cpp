// What a screen reader gets, read through Qt's QAccessible interface: names,
// roles, table cells and checked states, and the events a step raises.
#include "TestSupport.h"
#include "UnMT.h"
#include "kommands.h"

#include <QAccessible>
#include <QFrame>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

namespace {

struct Event {
    QAccessible::Event type;
    QObject *object;
    int child;
    QString announced; // what a screen reader is asked to say
};
QList<Event> Events;

void Record(QAccessibleEvent *event)
{
    QString announced;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        announced = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    // Before Qt 6.8: a notification object shown, its name the line.
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(event->object());
        if (shown && shown->role() == QAccessible::Notification)
            announced = shown->text(QAccessible::Name);
    }
    Events.append({event->type(), event->object(), event->child(), announced});
}

QStringList Announced()
{
    QStringList lines;
    for (const Event &event : Events) {
        if (!event.announced.isEmpty())
            lines << event.announced;
    }
    return lines;
}

QAccessibleInterface *Of(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString CellName(QObject *grid, int row, int column)
{
    QAccessibleInterface *cell = Of(grid)->tableInterface()->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

} // namespace

class tst_accessibility : public QObject
{
    Q_OBJECT

private slots:
    // Run by with-atspi.sh: on X11 with an accessibility bus, so that Qt's
    // AT-SPI bridge is active and passes events on, as on a desktop.
    void initTestCase()
    {
        QAccessible::installUpdateHandler(Record);
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }
    void init()
    {
        QVERIFY(StartProgram());
        Events.clear();
    }
    void cleanup() { DestroyForms(); }

    void namesAndRoles_data()
    {
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("Старт") << QAccessible::Button << "Старт";
        QTest::newRow("Стоп") << QAccessible::Button << "Стоп";
        QTest::newRow("Пошагово") << QAccessible::Button << "Пошагово";
        QTest::newRow("table button") << QAccessible::Button
                                      << "Программа МТ (в виде таблицы)";
        QTest::newRow("tape") << QAccessible::Table << "Лента";
        QTest::newRow("arrow") << QAccessible::Graphic << "Стрелка: головка машины";
        QTest::newRow("caption") << QAccessible::StaticText
                                 << "Текущее состояние:\nQ1";
        QTest::newRow("mark 1") << QAccessible::RadioButton
                                << "Команда q1 1 -> 1 L q2";
        QTest::newRow("mark 2") << QAccessible::RadioButton
                                << "Команда q2 0 -> 1 H q0";
        QTest::newRow("command 1") << QAccessible::StaticText << "q1 1 -> 1 L q2";
        QTest::newRow("program") << QAccessible::Table << "Программа МТ";
    }
    void namesAndRoles()
    {
        // The windows are made in init(), after the data: find the row's
        // control by its tag.
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        const QMap<QString, QObject *> controls = {
            {"Старт", FMain->SpeedButton7},       {"Стоп", FMain->SpeedButton6},
            {"Пошагово", FMain->SpeedButton5},    {"table button", FMain->SpeedButton1},
            {"tape", FMT->StringGrid1},            {"arrow", FMT->Image4},
            {"caption", FMT->Label1},              {"mark 1", Form1->RadioButton1},
            {"mark 2", Form1->RadioButton2},       {"command 1", Form1->Label3},
            {"program", FList->StringGrid1}};
        QAccessibleInterface *control = Of(controls.value(QString::fromUtf8(QTest::currentDataTag())));
        QVERIFY(control);
        QCOMPARE(control->role(), role);
        QCOMPARE(control->text(QAccessible::Name), name);
    }

    // Each step that changes something is said once, the new state and the
    // command marked, without moving the focus; a step that changes nothing
    // says nothing.
    void stepsAreAnnounced()
    {
        QWidget *focused = QApplication::focusWidget();
        FMain->StepMTExecute(nullptr);
        QCOMPARE(Announced(), QStringList {"Текущее состояние: Q2. Выполнена команда q1 1 -> 1 L q2"});
        Events.clear();
        FMain->StepMTExecute(nullptr);
        QCOMPARE(Announced(), QStringList {"Текущее состояние: Q0 (Остановка). Выполнена команда q2 0 -> 1 H q0"});
        Events.clear();
        FMain->StepMTExecute(nullptr);
        QCOMPARE(Announced(), QStringList());
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // A screen reader reviews the frame as one window: the child windows are
    // panes with their captions as names, the status panels plain panels,
    // and the command-set window's focused client area says its caption.
    void windowsAndPanels()
    {
        for (QWidget *child : {static_cast<QWidget *>(FMT), static_cast<QWidget *>(Form1)}) {
            QCOMPARE(Of(child)->role(), QAccessible::Pane);
            QCOMPARE(Of(child)->text(QAccessible::Name), child->windowTitle());
        }
        QCOMPARE(Of(Form1->client())->text(QAccessible::Name), QStringLiteral("Программа МТ (в виде набора команд)"));
        const QList<QFrame *> panels = FMain->StatusBar1->findChildren<QFrame *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(panels.size(), 3);
        for (QFrame *panel : panels) {
            const QAccessible::Role role = Of(panel)->role();
            QVERIFY2(role != QAccessible::Window && role != QAccessible::Border, qPrintable(QString::number(role)));
        }
    }

    // The program table's first row and column are read as the other cells'
    // column and row headers: states across, symbols down; the tape has no
    // numbered headers.
    void tableHeaders()
    {
        const auto headers = [](QObject *grid, int row, int column) {
            QAccessibleTableCellInterface *cell = Of(grid)->tableInterface()->cellAt(row, column)->tableCellInterface();
            QStringList names;
            for (const QList<QAccessibleInterface *> &side : {cell->columnHeaderCells(), cell->rowHeaderCells()}) {
                for (QAccessibleInterface *header : side) {
                    names << header->text(QAccessible::Name);
                    QAccessible::uniqueId(header); // registered, Qt frees it with the grid
                }
            }
            return names; // column header, then row header
        };
        QCOMPARE(headers(FList->StringGrid1, 1, 1), QStringList({"Q1", "1"}));
        QCOMPARE(headers(FList->StringGrid1, 2, 2), QStringList({"Q2", "0"}));
        for (const QString &name : headers(FMT->StringGrid1, 0, 13))
            QCOMPARE(name, QString());
    }

    void tablesExposeTheirCells()
    {
        QAccessibleTableInterface *tape = Of(FMT->StringGrid1)->tableInterface();
        QVERIFY(tape);
        QCOMPARE(tape->columnCount(), 27);
        QCOMPARE(tape->rowCount(), 1);
        QCOMPARE(CellName(FMT->StringGrid1, 0, 12), QStringLiteral("0"));
        QCOMPARE(CellName(FMT->StringGrid1, 0, 13), QStringLiteral("1"));
        QCOMPARE(tape->cellAt(0, 13)->text(QAccessible::Description), QStringLiteral("Ячейка под головкой"));
        QVERIFY(!Of(FMT->StringGrid1)->text(QAccessible::Description).isEmpty());

        QAccessibleTableInterface *program = Of(FList->StringGrid1)->tableInterface();
        QCOMPARE(program->columnCount(), 4);
        QCOMPARE(program->rowCount(), 4);
        QCOMPARE(CellName(FList->StringGrid1, 1, 1), QStringLiteral("1LQ2"));
        QCOMPARE(CellName(FList->StringGrid1, 2, 2), QStringLiteral("1STOP"));
        QCOMPARE(CellName(FList->StringGrid1, 0, 1), QStringLiteral("Q1"));
    }

    void aStepIsHeard()
    {
        QVERIFY(!Of(Form1->RadioButton1)->state().checked);
        FMain->StepMTExecute(nullptr);
        QVERIFY(Of(Form1->RadioButton1)->state().checked);

        const auto raised = [](QAccessible::Event type, QObject *object) {
            return std::count_if(Events.cbegin(), Events.cend(),
                                 [&](const Event &event) { return event.type == type && event.object == object; });
        };
        QVERIFY(raised(QAccessible::NameChanged, FMT->Label1) >= 1);
        QVERIFY(raised(QAccessible::StateChanged, Form1->RadioButton1) >= 1);
        // The tape shifted one cell right: each cell whose text changed is
        // announced (columns 12, 13 and 16), and no other.
        QList<int> cells;
        for (const Event &event : Events) {
            if (event.type == QAccessible::NameChanged && event.object == FMT->StringGrid1)
                cells << event.child;
        }
        QCOMPARE(cells.size(), 3);
        QAccessibleInterface *tape = Of(FMT->StringGrid1);
        QCOMPARE(tape->child(cells.first())->text(QAccessible::Name), QString());
        QSet<QString> names;
        for (int child : cells)
            names << tape->child(child)->text(QAccessible::Name);
        QCOMPARE(names, QSet<QString>({"", "0", "1"}));

        // The halt: the new 1 under the head, the caption and the second mark.
        Events.clear();
        FMain->StepMTExecute(nullptr);
        QVERIFY(raised(QAccessible::NameChanged, FMT->Label1) >= 1);
        QVERIFY(raised(QAccessible::StateChanged, Form1->RadioButton2) >= 1);
        QCOMPARE(raised(QAccessible::NameChanged, FMT->StringGrid1), 1);
        QCOMPARE(Of(FMT->Label1)->text(QAccessible::Name), QStringLiteral("Текущее состояние:\nQ0 (Остановка)"));
    }
};

TMDEMO_TEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
