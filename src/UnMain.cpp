/*
 * Holds the Turing machine as program-wide data and builds the main window that drives it. A step
 * reads the symbol under the head and looks up its command in FList's grid by the current state.
 * It carries the command out character by character, then marks and announces the result. Start
 * and stop only switch the 600 ms timer, each tick of which is one step. ShowTape and the lookups
 * reach into FMT and FList, so CreateForms must have made those windows before they run.
 */
#include "UnMain.h"

#include "Announcer.h"
#include "Application.h"
#include "Background.h"
#include "CellGrid.h"
#include "PaintWatcher.h"
#include "Pictures.h"
#include "SpeedButton.h"
#include "Timer.h"
#include "UnMT.h"
#include "UnPanel.h"
#include "kommands.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QStringList>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// ---------------------------------------------------------------------------
// The machine

TapeStore Tape;
qint32 HeadPos = 0;
QString CurState;
qint32 StepCount = 0;

TFMain *FMain = nullptr;
TFMT *FMT = nullptr;
TFList *FList = nullptr;
TForm1 *Form1 = nullptr;

namespace {
const qint64 TapeHalf = 1000; // the store starts as cells -1000 to 1000
const int ViewHalf = 13;      // the tape view shows 13 cells either side of the head
} // namespace

TapeStore::TapeStore()
    : m_cells(2 * TapeHalf + 1)
    , m_first(-TapeHalf)
{
}

// Adds blank cells one at a time, at the front (lowering m_first) or at the back, until index is
// stored, then returns the cell at offset index - m_first. Example: reach(-1002) on a fresh store
// (-1000 to 1000) adds two cells in front and returns offset 0.
QString &TapeStore::reach(qint64 index)
{
    while (index < m_first) {
        m_cells.emplace_front();
        --m_first;
    }
    while (index > last())
        m_cells.emplace_back();
    return m_cells[std::size_t(index - m_first)];
}

// Reads without growing the store: any index outside first() to last() gives an empty string, the
// blank symbol.
QString TapeStore::at(qint64 index) const
{
    if (index < m_first || index > last())
        return QString();
    return m_cells[std::size_t(index - m_first)];
}

// Sets the starting configuration: state Q1, a fresh store, 0111 in cells 1 to 4 and the head on
// cell 2, the first 1. The view is not redrawn here, since TFMain's constructor calls this before
// FMT exists.
void ResetMachine()
{
    StepCount = 0;
    CurState = QStringLiteral("Q1");
    Tape = TapeStore();
    const QString word = QStringLiteral("0111");
    for (int i = 0; i < word.size(); ++i)
        Tape[i + 1] = word.at(i);
    HeadPos = 2;
}

QString ReadCell(qint64 index)
{
    return Tape.at(index);
}

void MoveLeft()
{
    --HeadPos;
    Tape.reach(HeadPos); // the store always reaches the head
    ShowTape();
}

void MoveRight()
{
    ++HeadPos;
    Tape.reach(HeadPos);
    ShowTape();
}

void ShowTape()
{
    // The view has 2 * 13 + 1 = 27 columns with the head in column 13; with HeadPos 2, columns 0
    // to 26 show cells -11 to 15.
    const qint64 leftmost = qint64(HeadPos) - ViewHalf;
    for (int column = 0; column <= 2 * ViewHalf; ++column)
        FMT->StringGrid1->setCell(column, 0, Tape.at(leftmost + column));
}

// Searches row 0 from column 1, as column 0 holds the symbols, and gives 0 when no header matches.
// With the table as built, Q1 gives 1 and Q2 gives 2.
int FindStateColumn(const QString &name)
{
    const CellGrid *table = FList->StringGrid1;
    int found = 0;
    for (int column = 1; column < table->columnCount(); ++column) {
        if (table->cell(column, 0) == name)
            found = column; // no break: the last match wins
    }
    return found;
}

// Gives an empty string when no row's symbol matches or the cell is blank. Example: state Q1 and
// symbol 1 give row 1 of column 1, the command 1LQ2.
QString FindCommand(const QString &symbol)
{
    const CellGrid *table = FList->StringGrid1;
    QString command;
    for (int row = 1; row < table->rowCount(); ++row) {
        if (table->cell(0, row) == symbol)
            command = table->cell(FindStateColumn(CurState), row); // no break: the last match wins
    }
    return command;
}

QString StateCaption(const QString &stateName)
{
    // Character 13 separates the heading from the state name; AnnounceStep turns it into a space
    // before speaking.
    return QStringLiteral("Текущее состояние:") + QChar(13) + stateName;
}

// ---------------------------------------------------------------------------
// The main window

TFMain::TFMain()
{
    setWindowTitle(QStringLiteral("Раздел 2.3. Пример 2. Начальная конфигурация = '0111'."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(599, 363);
    move(322, 141);
    setFont(Application::windowFont());

    Workspace = new QMdiArea(this);
    Workspace->setBackground(palette().button());
    setCentralWidget(Workspace);

    StartMT = new QAction(this);
    PauseMT = new QAction(this);
    StepMT = new QAction(this);
    connect(StartMT, &QAction::triggered, this, reportErrors([this] { StartMTExecute(StartMT); }));
    connect(PauseMT, &QAction::triggered, this, reportErrors([this] { PauseMTExecute(PauseMT); }));
    connect(StepMT, &QAction::triggered, this, reportErrors([this] { StepMTExecute(StepMT); }));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setFixedHeight(29);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // Each button's left edge is the previous one's left plus its width: 0 + 72 = 72, 72 + 75 =
    // 147, 147 + 80 = 227.
    SpeedButton7 = addSpeedButton(0, 72, QStringLiteral("Старт"), QStringLiteral("start"),
                                  QStringLiteral("Шаг машины каждые 600 мс"));
    SpeedButton6 = addSpeedButton(72, 75, QStringLiteral("Стоп"), QStringLiteral("stop"),
                                  QStringLiteral("Остановить шаги по таймеру"));
    SpeedButton5 = addSpeedButton(147, 80, QStringLiteral("Пошагово"), QStringLiteral("step"),
                                  QStringLiteral("Выполнить один шаг машины"));
    SpeedButton1 = addSpeedButton(227, 198, QStringLiteral("Программа МТ (в виде таблицы)"), QStringLiteral("table"),
                                  QStringLiteral("Показать программу машины в виде таблицы"));
    connect(SpeedButton7, &QToolButton::clicked, StartMT, &QAction::trigger);
    connect(SpeedButton6, &QToolButton::clicked, PauseMT, &QAction::trigger);
    connect(SpeedButton5, &QToolButton::clicked, StepMT, &QAction::trigger);
    connect(SpeedButton1, &QToolButton::clicked, this, reportErrors([this] { SpeedButton1Click(SpeedButton1); }));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(19);
    setStatusBar(StatusBar1);
    // Three panels side by side with no gaps, so placed by hand: the status
    // bar's own layout would space them.
    int left = 0;
    for (const int width : {150, 300, 50}) {
        auto *panel = new QLabel(StatusBar1); // a panel of text, not a window, for screen readers
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(left, 0, width, 19);
        left += width;
    }

    StepAnnouncer = new Announcer(StatusBar1);

    Timer1 = new Timer(600, this);
    connect(Timer1, &QTimer::timeout, this, reportErrors([this] { Timer1Timer(Timer1); }));

    connect(new PaintWatcher(Workspace->viewport()), &PaintWatcher::painted, this, reportErrors([this] { FormPaint(); }));

    FormCreate();
}

QToolButton *TFMain::addSpeedButton(int left, int width, const QString &caption, const QString &picture,
                                    const QString &description)
{
    auto *button = new SpeedButton(ToolBar1);
    button->setText(caption); // also what a screen reader reads
    button->setAccessibleDescription(description);
    // The tool-bar pictures see through olive; the table picture through white.
    button->setIcon(PictureIcon(picture, picture == QLatin1String("table") ? QColor(Qt::white) : QColor(128, 128, 0)));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setGeometry(left, 2, width, 22);
    return button;
}

void TFMain::FormCreate()
{
    ResetMachine();
}

void TFMain::FormPaint()
{
    ShowTape();
}

void TFMain::StartMTExecute(QObject *)
{
    Timer1->setEnabled(true);
}

void TFMain::PauseMTExecute(QObject *)
{
    Timer1->setEnabled(false);
}

void TFMain::Timer1Timer(QObject *)
{
    // Nothing stops the timer when the machine halts. After 1STOP the head cell holds 1 in state
    // Q2, whose cell for that symbol is blank, so later ticks only raise StepCount.
    StepMTExecute(SpeedButton7);
}

void TFMain::SpeedButton1Click(QObject *)
{
    FList->show();
    FList->raise();
    FList->activateWindow();
}

void TFMain::StepMTExecute(QObject *)
{
    ++StepCount;
    // The marks follow the count of steps, not the command found.
    if (StepCount == 1) {
        // Step 1 marks the first command and greys its text; step 2 moves the mark and the grey to
        // the second; later steps leave both as they are.
        Form1->RadioButton1->setChecked(true);
        SetBackground(Form1->Label3, QColor(192, 192, 192));
    } else if (StepCount == 2) {
        Form1->RadioButton2->setChecked(true);
        SetBackground(Form1->Label3, QColor(255, 255, 255));
        SetBackground(Form1->Label4, QColor(192, 192, 192));
    }

    // A blank cell reads as an empty string, which matches no symbol row, so the command is empty
    // and nothing executes.
    const QString symbol = ReadCell(HeadPos);
    QString command = FindCommand(symbol);
    const QString stop = QStringLiteral("STOP");
    const QString writeOneAndStop = QStringLiteral("1STOP");
    // Executes the command one character per pass: L and R move the head, Q ends the command, and
    // any other character is written under the head. The loop also stops once what remains is STOP
    // or 1STOP, which are handled below. Trace of 1LQ2 from the start: write 1 on cell 2, move
    // left onto cell 1 (0), set state Q2.
    while (!command.isEmpty() && command != stop && command != writeOneAndStop) {
        const QChar first = command.at(0);
        if (first == QLatin1Char('L')) {
            MoveLeft();
            command.remove(0, 1);
        } else if (first == QLatin1Char('Q')) {
            // The whole rest of the command, Q included, becomes the state name, so it must equal
            // a header of the table exactly.
            CurState = command;
            FMT->Label1->setCaption(StateCaption(CurState));
            command.clear();
        } else if (first == QLatin1Char('R')) {
            MoveRight();
            command.remove(0, 1);
        } else {
            Tape[HeadPos] = QString(first);
            command.remove(0, 1);
            ShowTape();
        }
    }
    const QString halted = StateCaption(QStringLiteral("Q0 (Остановка)"));
    if (command == stop)
        FMT->Label1->setCaption(halted);
    // Writes 1 under the head and sets only view column 13, the head cell, instead of redrawing
    // the whole view. CurState keeps its value; only the caption shows Q0.
    if (command == writeOneAndStop) {
        Tape[HeadPos] = QStringLiteral("1");
        FMT->StringGrid1->setCell(ViewHalf, 0, QStringLiteral("1"));
        FMT->Label1->setCaption(halted);
    }
    AnnounceStep();
}

void TFMain::AnnounceStep()
{
    // The new state and the command marked, said once: a step that changes
    // neither says nothing.
    QString line = FMT->Label1->caption();
    line.replace(QChar(13), QLatin1Char(' '));
    const QLabel *marked = Form1->RadioButton2->isChecked() ? Form1->Label4
                         : Form1->RadioButton1->isChecked() ? Form1->Label3
                                                            : nullptr;
    if (marked)
        line += QStringLiteral(". Выполнена команда ") + marked->text();
    // Speaks only a line that differs from the last one spoken, so ticks after the halt, which
    // repeat the same state and mark, stay silent.
    if (line != m_announced) {
        m_announced = line;
        StepAnnouncer->announce(line, TapeSaid());
    }
}

QString TFMain::TapeSaid() const
{
    // The written part of the tape view, cell by cell, and the head cell in
    // the middle of the view.
    const CellGrid *view = FMT->StringGrid1;
    // With no written cell, first stays past the end and last stays at -1, so the loop below adds
    // nothing and the tape is said with the blank word.
    int first = view->columnCount(), last = -1;
    for (int column = 0; column < view->columnCount(); ++column) {
        if (!view->cell(column, 0).isEmpty()) {
            first = std::min(first, column);
            last = column;
        }
    }
    const auto said = [view](int column) {
        const QString text = view->cell(column, 0);
        return text.isEmpty() ? QStringLiteral("пусто") : text;
    };
    QStringList cells;
    for (int column = first; column <= last; ++column)
        cells << said(column);
    return QStringLiteral("Под головкой: %1. Лента: %2")
        .arg(said(ViewHalf), cells.isEmpty() ? QStringLiteral("пусто") : cells.join(QLatin1Char(' ')));
}

// ---------------------------------------------------------------------------
// Start-up

void CreateForms()
{
    // FMain comes first, as the other windows live in its workspace or belong to it. FList gets
    // FMain as its owner but is a window of its own, hidden until SpeedButton1 shows it.
    FMain = new TFMain;
    FMT = new TFMT(FMain->Workspace);
    FMT->show();
    FList = new TFList(FMain);
    Form1 = new TForm1(FMain->Workspace);
    Form1->show();
    FMain->Workspace->setActiveSubWindow(Form1);
}

void DestroyForms()
{
    delete FMain; // owns the other three
    FMain = nullptr;
    FMT = nullptr;
    FList = nullptr;
    Form1 = nullptr;
}
