/*
 * Builds the program-table window: a 4-by-4 grid whose first row names the states and first column
 * the symbols, with each command in the cell where its state and symbol cross.
 */
#include "UnMT.h"

#include "Application.h"

TFList::TFList(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Программа МТ (в виде таблицы)"));
    setFixedSize(305, 111);
    setFont(Application::windowFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    StringGrid1 = new CellGrid(4, 4, 64, 24, this);
    StringGrid1->setGeometry(0, 0, 305, 111);
    StringGrid1->setFixedCells(1, 1);
    StringGrid1->setCellColor(palette().color(QPalette::Base)); // the window colour
    StringGrid1->setAccessibleName(QStringLiteral("Программа МТ"));
    StringGrid1->setAccessibleDescription(
        QStringLiteral("Состояния по столбцам, символы по строкам, в ячейках команды"));

    FormCreate();
}

void TFList::FormCreate()
{
    move(400, 300);
    // Column by column; column 3 and row 3 stay empty.
    const char *const program[3][3] = {
        {"!", "1", "0"},
        {"Q1", "1LQ2", ""},
        {"Q2", "", "1STOP"},
    };
    for (int column = 0; column < 3; ++column) {
        // The array is indexed [column][row], so 1LQ2 lands in column 1 (Q1), row 1 (symbol 1),
        // and 1STOP lands in column 2 (Q2), row 2 (symbol 0).
        for (int row = 0; row < 3; ++row)
            StringGrid1->setCell(column, row, QString::fromLatin1(program[column][row]));
    }
}
