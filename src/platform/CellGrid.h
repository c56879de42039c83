// A grid of text cells addressed (column, row), as the machine reads and
// writes them, drawn flat with its text 2 pixels in from the cell's corner and
// optional fixed (header) cells in the first rows and columns.
#pragma once

#include <QTableWidget>

class CellGrid : public QTableWidget
{
    Q_OBJECT

public:
    // cellWidth and cellHeight are the cells' inner size; the 1-pixel line
    // to the right and below each cell comes on top.
    CellGrid(int columns, int rows, int cellWidth, int cellHeight, QWidget *parent);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);

    // The first `columns` columns and `rows` rows are headers: button face,
    // black lines, and the current cell never goes there. Screen readers
    // read the first row's and column's texts as the other cells' headers.
    void setFixedCells(int columns, int rows);
    int fixedColumns() const { return m_fixedColumns; }
    int fixedRows() const { return m_fixedRows; }

    // Background of the ordinary cells and of the area past the last cell.
    void setCellColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_drawn = false; // since it was last shown
    int m_fixedColumns = 0;
    int m_fixedRows = 0;
};
