#pragma once
// The weekly table: a QTableView over a WeekTableModel window, with a scroll bar of its own that
// spans every row of the plan. The selection is one run of whole rows, kept in absolute row
// numbers, so that it survives scrolling; Ctrl+C copies it under a header as the CSV file's lines,
// with tabs between the fields.

#include "plan/weeks/WeekTableModel.h"

#include <QTableView>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QScrollBar;

namespace vorek {

class WeekTableView : public QTableView {
    Q_OBJECT
public:
    WeekTableView(WeekTableModel* model, QScrollBar* bar, QWidget* parent = nullptr);

    // The selected rows, first and last, absolute; equal for one row.
    std::int64_t selectionFirst() const { return std::min(anchor_, current_); }
    std::int64_t selectionLast() const { return std::max(anchor_, current_); }
    std::int64_t currentRow() const { return current_; }

    // Makes row the current one and the only selected row (or extends the selection to it),
    // scrolling as little as needed to show it.
    void moveTo(std::int64_t row, bool extend);
    void selectAllRows();
    // Puts the selected rows on the clipboard; false, after an error box, when they are too many.
    bool copySelection();

    // Called after the model got new rows: back to the first row, columns fitted to the plan.
    void showNewRows();

    static constexpr std::int64_t kMostRowsToCopy = 1'000'000;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Runs on every resize and whenever Qt lays the items out, which it does inside questions
    // about them (a screen reader's "where is this cell?"): the rows in sight are fitted later,
    // from the event loop, since changing them deletes the accessible interfaces of their cells.
    void updateGeometries() override;

private:
    void fitWindowLater();
    // The rows in sight as many as the viewport holds, and the last column to its edge.
    void fitWindow();
    // The widest text of each column in this plan: its header, the rows in sight, and the plan's
    // largest numbers; the vertical header as wide as the last row's number.
    void measureColumns();
    // The last column as wide as what the others leave of the viewport, and never narrower than
    // its texts.
    void fillWidth();
    void updateBar();
    void showSelection();
    std::int64_t rowAtY(int y) const;

    WeekTableModel* model_;
    QScrollBar* bar_;
    std::int64_t anchor_ = 0;
    std::int64_t current_ = 0;
    int column_ = 0;
    bool fitPending_ = false;
    std::array<int, WeekRows::kColumnCount + 1> widest_{};
};

class WeekTable : public QWidget {
    Q_OBJECT
public:
    explicit WeekTable(QWidget* parent = nullptr);

    // Shows these rows, from the first; null shows an empty table.
    void setRows(std::shared_ptr<const WeekRows> rows);

    WeekTableView* view() const { return view_; }

private:
    WeekTableModel* model_;
    QScrollBar* bar_;
    WeekTableView* view_;
};

} // namespace vorek
