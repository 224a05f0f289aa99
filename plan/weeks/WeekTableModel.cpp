/*
 * Serves a Qt view a window of consecutive rows of a WeekRows: rowCount is capped at window_, and
 * window row r shows absolute row offset_ + r. setRows swaps the source under a model reset.
 * setWindowRows grows or shrinks the window at its end with insert and remove notifications, then
 * re-clamps the offset through setOffset. setOffset keeps the row count and only reports every
 * shown cell and vertical header as changed. data and headerData map each index to its absolute
 * row and mark the plan's goal row in bold on kGoalWeekColour, with a description naming the goal
 * day.
 */
#include "plan/weeks/WeekTableModel.h"

#include "plan/PlanLook.h"
#include "report/PlanTexts.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>
#include <utility>

namespace vorek {

WeekTableModel::WeekTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// A reset rather than row signals, since the source, its row count and its column count may all
// change; the offset returns to 0 inside the reset.
void WeekTableModel::setRows(std::shared_ptr<const WeekRows> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    offset_ = 0;
    endResetModel();
}

void WeekTableModel::setWindowRows(int count) {
    count = std::max(count, 1);
    if (count == window_)
        return;
    // Rows come and go at the end, so that the views keep the rest (their selection, and the
    // accessible interfaces of their cells).
    const int shown = rowCount();
    // Example: a plan of 100 rows with 10 shown and count 25 gives wanted 25, so rows 10 to 24 are
    // inserted; a plan of 5 rows gives wanted 5 for any count of 5 or more.
    const int wanted = static_cast<int>(std::min<std::int64_t>(totalRows(), count));
    if (wanted > shown) {
        beginInsertRows({}, shown, wanted - 1);
        // window_ changes between begin and end, so rowCount already gives the new count when the
        // views are told.
        window_ = count;
        endInsertRows();
    } else if (wanted < shown) {
        beginRemoveRows({}, wanted, shown - 1);
        window_ = count;
        endRemoveRows();
    } else {
        // The row count stays (a plan shorter than both windows): only the field changes, with no
        // signal.
        window_ = count;
    }
    // A longer window at the end of the plan starts earlier.
    setOffset(offset_);
}

std::int64_t WeekTableModel::largestOffset() const {
    // Example: 100 rows and a window of 30 give 70, so the last window shows rows 70 to 99; a plan
    // shorter than the window gives 0.
    return std::max<std::int64_t>(totalRows() - window_, 0);
}

void WeekTableModel::setOffset(std::int64_t offset) {
    // Clamped before the comparison, so a request past either end that clamps to the current
    // offset does nothing.
    offset = std::clamp<std::int64_t>(offset, 0, largestOffset());
    if (offset == offset_)
        return;
    offset_ = offset;
    const int rows = rowCount();
    // No rows shown: index(-1, …) would be invalid, and nothing needs repainting.
    if (rows == 0)
        return;
    // The same window rows now show other absolute rows, so all their cells are reported changed
    // instead of reset, and the views keep their per-row state.
    emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

int WeekTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(std::min<std::int64_t>(totalRows(), window_));
}

int WeekTableModel::columnCount(const QModelIndex& parent) const {
    // The events' column only where some act: the table stays as narrow as it can, for the
    // accessibility layer's count of cells at the largest plans.
    return parent.isValid() ? 0 : rows_ ? rows_->ColumnCount() : WeekRows::kColumnCount;
}

QVariant WeekTableModel::data(const QModelIndex& index, int role) const {
    // Indices past the window's current size, or with no rows set, get no data.
    if (!rows_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const std::int64_t absolute = absoluteRow(index.row());
    const bool events = index.column() == WeekRows::kEventsColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The events column takes its text from EventsText in the Russian locale; every other
        // column from WeekRows::Cell by its column number.
        return events ? rows_->EventsText(rows_->At(absolute), RussianLocale())
                      : WeekRows::Cell(rows_->At(absolute), index.column());
    case Qt::TextAlignmentRole:
        // Column 0 centred, the events column left, the other columns right.
        return QVariant::fromValue(index.column() == 0 ? Qt::AlignCenter
                                   : events            ? Qt::AlignLeft | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (absolute == rows_->GoalRow()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        if (absolute == rows_->GoalRow())
            return QBrush(kGoalWeekColour);
        return {};
    case Qt::ForegroundRole:
        if (absolute == rows_->GoalRow())
            return QBrush(Qt::black);
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // Only the events column's tooltip is broken into one event per line at "; "; its
        // accessible description goes on to the goal check below.
        if (events && role == Qt::ToolTipRole)
            return rows_->EventsText(rows_->At(absolute), RussianLocale())
                .replace(QStringLiteral("; "), QStringLiteral("\n"));
        if (absolute == rows_->GoalRow()) {
            // The goal day comes from the plan's outcome when there is a plan, otherwise from the
            // path.
            const DayNumber goalDay =
                rows_->Plan() != nullptr ? rows_->Plan()->Outcome().Day : rows_->Path().GoalDay();
            return QStringLiteral("На этой неделе цель достигнута: день %1 (%2)")
                .arg(goalDay)
                .arg(DateText(goalDay));
        }
        return {};
    default:
        return {};
    }
}

QVariant WeekTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // On one line: the view breaks it for the screen alone (screen readers take a table's column
    // descriptions from this role too).
    if (orientation == Qt::Horizontal)
        return WeekRows::Header(section);
    // No vertical header text with no rows, or for a section outside the window.
    if (!rows_ || section < 0 || section >= rowCount())
        return {};
    const std::int64_t absolute = absoluteRow(section);
    // Rows are numbered from 1: absolute row 0 shows as "1", and the goal row gets " цель" after
    // its number.
    const QString number = NumberText(absolute + 1);
    return absolute == rows_->GoalRow() ? number + QStringLiteral(" цель") : number;
}

} // namespace vorek
