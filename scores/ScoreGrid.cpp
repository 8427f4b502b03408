/*
 * Keeps a table of strings in one flat vector, row after row, and leaves the drawing of each cell
 * to a callback. SetCell stores a text and requests a repaint of that cell; paintEvent later fills
 * the background and runs the callback for the cells that lie within the widget. The callback can
 * fetch the text through Cell. Until a callback is set, only the background appears.
 */
#include "ScoreGrid.h"

#include <QPainter>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace zelvik {

// cells_ takes its size from colWidths_, as the parameter has been moved from by then; colWidths_
// must therefore stay declared before cells_.
ScoreGrid::ScoreGrid(QWidget* parent, std::vector<int> colWidths, int rowCount, int rowHeight)
    : QWidget(parent),
      colWidths_(std::move(colWidths)),
      rowCount_(rowCount),
      rowHeight_(rowHeight),
      cells_(colWidths_.size() * static_cast<std::size_t>(rowCount))
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int ScoreGrid::ColWidth(int col) const
{
    return colWidths_.at(static_cast<std::size_t>(col));
}

QRect ScoreGrid::CellRect(int col, int row) const
{
    // Comes first because at() throws on a bad column before the iterator arithmetic below can use
    // it. With widths 101 and 204 and rows of 16, column 2 of row 1 starts at (305, 16).
    const int width = ColWidth(col);
    const int left = std::accumulate(colWidths_.begin(), colWidths_.begin() + col, 0);
    return QRect(left, row * rowHeight_, width, rowHeight_);
}

std::size_t ScoreGrid::Index(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= rowCount_) {
        throw std::out_of_range("grid cell out of range");
    }
    // With four columns, column 2 of row 1 is element 6.
    return static_cast<std::size_t>(row) * colWidths_.size() + static_cast<std::size_t>(col);
}

QString ScoreGrid::Cell(int col, int row) const
{
    return cells_[Index(col, row)];
}

void ScoreGrid::SetCell(int col, int row, const QString& text)
{
    cells_[Index(col, row)] = text;
    update(CellRect(col, row));
}

void ScoreGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Below the last row the grid shows its background colour.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!drawCell_) {
        return;
    }
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            const QRect cell = CellRect(col, row);
            if (!cell.intersects(rect())) {
                continue;
            }
            // A text longer than its cell stops at the cell's edge.
            painter.save();
            painter.setClipRect(cell);
            drawCell_(painter, col, row, cell);
            painter.restore();
        }
    }
}

}  // namespace zelvik
