// A fixed text grid without headings, lines or scroll bars whose owner draws
// every cell. It takes the focus but keeps no selection: the owner would
// draw a selected row like any other anyway. Keys go on to the dialog.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace zelvik {

class ScoreGrid : public QWidget {
public:
    // Draws the cell at col, row into rect, which lies in the grid's coordinates.
    using DrawCell = std::function<void(QPainter& painter, int col, int row, const QRect& rect)>;

    ScoreGrid(QWidget* parent, std::vector<int> colWidths, int rowCount, int rowHeight);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return rowCount_; }
    int ColWidth(int col) const;
    int RowHeight() const { return rowHeight_; }
    // Cells lie side by side from the grid's top-left corner, with no gap.
    QRect CellRect(int col, int row) const;

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    void SetDrawCell(DrawCell drawCell) { drawCell_ = std::move(drawCell); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::size_t Index(int col, int row) const;

    std::vector<int> colWidths_;
    int rowCount_;
    int rowHeight_;
    std::vector<QString> cells_;
    DrawCell drawCell_;
};

}  // namespace zelvik
