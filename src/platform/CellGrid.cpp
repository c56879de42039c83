#include "CellGrid.h"

#include "PaintWatcher.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

// Draws every cell the way the machine's grids look: a flat background, the
// text as one line 2 pixels in from the top-left corner, and the cell's own
// line on its right and bottom edge (silver, black around header cells).
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(CellGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool fixed = index.column() < m_grid->fixedColumns() || index.row() < m_grid->fixedRows();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = m_grid->palette();
        const QPalette::ColorGroup group = m_grid->hasFocus() ? QPalette::Active : QPalette::Inactive;
        // The cell's edges snapped to whole device pixels and its lines a
        // whole number of them wide (one at 125 % and 150 %, two at 200 %),
        // so that no line comes out doubled; cells may differ by a device
        // pixel instead.
        const QTransform toDevice = painter->deviceTransform();
        const QTransform fromDevice = toDevice.inverted();
        const auto snapped = [&](QPointF point) {
            const QPointF device = toDevice.map(point);
            return fromDevice.map(QPointF(std::round(device.x()), std::round(device.y())));
        };
        const QPointF topLeft = snapped(option.rect.topLeft());
        const QPointF bottomRight = snapped(QPointF(option.rect.x() + option.rect.width(),
                                                    option.rect.y() + option.rect.height()));
        const qreal lineWidth = std::max(1.0, std::floor(toDevice.m11()));
        const QSizeF pixel = fromDevice.mapRect(QRectF(0, 0, lineWidth, lineWidth)).size();
        const QRectF cell(topLeft, bottomRight);
        const QRectF inner = cell.adjusted(0, 0, -pixel.width(), -pixel.height());

        QColor background = palette.color(QPalette::Base);
        QColor text = palette.color(QPalette::Text);
        if (fixed) {
            background = palette.color(QPalette::Button);
            text = palette.color(QPalette::ButtonText);
        } else if (selected) {
            background = palette.color(group, QPalette::Highlight);
            text = palette.color(group, QPalette::HighlightedText);
        }
        painter->save();
        painter->fillRect(inner, background);
        const QColor lineColour = fixed ? QColor(Qt::black) : QColor(192, 192, 192);
        painter->fillRect(QRectF(inner.right(), cell.top(), pixel.width(), cell.height()), lineColour);
        painter->fillRect(QRectF(cell.left(), inner.bottom(), cell.width(), pixel.height()), lineColour);
        painter->setPen(text);
        painter->setFont(option.font);
        painter->setClipRect(inner);
        const QRectF textRect = QRectF(option.rect).adjusted(2, 2, -1, -1);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    CellGrid *m_grid;
};

} // namespace

CellGrid::CellGrid(int columns, int rows, int cellWidth, int cellHeight, QWidget *parent)
    : QTableWidget(parent)
{
    setItemDelegate(new CellDelegate(this));
    setShowGrid(false); // each cell draws its own line
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(cellWidth + 1);
    verticalHeader()->setDefaultSectionSize(cellHeight + 1);
    // The cells come after the headers are hidden: a visible header measures
    // the text of every section it has for its size.
    setRowCount(rows);
    setColumnCount(columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            setItem(row, column, new QTableWidgetItem(QString()));
    }
    // The hidden headers are what a screen reader reads as a cell's column
    // and row headers: blank, rather than Qt's numbers, until fixed cells
    // give them their texts.
    setHorizontalHeaderLabels(QStringList(columns, QString()));
    setVerticalHeaderLabels(QStringList(rows, QString()));
    setCurrentCell(0, 0);
}

QString CellGrid::cell(int column, int row) const
{
    const QTableWidgetItem *cellItem = item(row, column);
    return cellItem ? cellItem->text() : QString();
}

void CellGrid::setCell(int column, int row, const QString &text)
{
    QTableWidgetItem *cellItem = item(row, column);
    if (!cellItem || cellItem->text() == text) // screen readers hear only cells that changed
        return;
    if (row == 0 && m_fixedRows > 0)
        horizontalHeaderItem(column)->setText(text);
    if (column == 0 && m_fixedColumns > 0)
        verticalHeaderItem(row)->setText(text);
    if (!m_drawn && isVisible() && PaintWatcher::paintsAncestorOf(this)) {
        // Written while an ancestor paints the frame that first shows this
        // grid: Qt draws the grid after its ancestor in that same frame, with
        // the new text, so the item view's own repaint request would only
        // cost a second frame.
        const QSignalBlocker quiet(model());
        cellItem->setText(text);
    } else {
        cellItem->setText(text);
    }
    // Qt announces nothing for a new cell text: tell screen readers here.
    if (QAccessible::isActive()) {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
        QAccessibleInterface *cellInterface = table && table->tableInterface()
                                                  ? table->tableInterface()->cellAt(row, column)
                                                  : nullptr;
        if (cellInterface) {
            QAccessibleEvent event(table, QAccessible::NameChanged);
            event.setChild(table->indexOfChild(cellInterface));
            QAccessible::updateAccessibility(&event);
        }
    }
}

void CellGrid::paintEvent(QPaintEvent *event)
{
    m_drawn = true;
    QTableWidget::paintEvent(event);
}

void CellGrid::hideEvent(QHideEvent *event)
{
    m_drawn = false;
    QTableWidget::hideEvent(event);
}

void CellGrid::setFixedCells(int columns, int rows)
{
    m_fixedColumns = columns;
    m_fixedRows = rows;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const bool fixed = column < columns || row < rows;
            item(row, column)->setFlags(fixed ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    setCurrentCell(rows, columns);
}

void CellGrid::setCellColor(const QColor &color)
{
    QPalette cellPalette = palette();
    cellPalette.setColor(QPalette::Base, color);
    setPalette(cellPalette);
}
