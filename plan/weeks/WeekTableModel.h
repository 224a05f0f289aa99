#pragma once
// The weekly table's model: a window of consecutive rows of a WeekRows, as many as the view shows
// at once, starting at an offset that the view's scroll bar moves. A plan can have 3 * 10^8
// weeks, more than a Qt view can take as rows without storing something per row (its header
// keeps a record per section), so the view only ever sees the rows on the screen.

#include "report/WeekRows.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>

namespace vorek {

class WeekTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WeekTableModel(QObject* parent = nullptr);

    // Shows the rows from the first one; null shows none.
    void setRows(std::shared_ptr<const WeekRows> rows);
    const WeekRows* rows() const { return rows_.get(); }
    std::int64_t totalRows() const { return rows_ ? rows_->Count() : 0; }

    // How many rows the window holds at most (at least 1): rows are inserted or removed at its end
    // (no reset), and the offset moves back where the plan ends sooner.
    void setWindowRows(int count);
    int windowRows() const { return window_; }

    // The absolute row shown first; clamped so that the window stays full where it can.
    void setOffset(std::int64_t offset);
    std::int64_t offset() const { return offset_; }
    std::int64_t largestOffset() const;
    std::int64_t absoluteRow(int windowRow) const { return offset_ + windowRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const WeekRows> rows_;
    int window_ = 1;
    std::int64_t offset_ = 0;
};

} // namespace vorek
