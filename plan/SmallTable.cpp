/*
 * A read-only QTableWidget of whole rows, built by appending: addRow adds cells, and addNote adds
 * one item spanning every column, which isNote recognises by its span. Layout runs as a chain.
 * fitColumns measures headers and cells; fillWidth stretches the last column and sizes the notes'
 * rows; fitHeight then locks the height to the rows, but only after showAllRows. resizeEvent
 * reruns fillWidth, so the layout follows the viewport. The same rows feed the Ctrl+C clipboard
 * text and the printable TextTable.
 */
#include "plan/SmallTable.h"

#include "plan/PlanLook.h"
#include "platform/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace vorek {
namespace {

// Beyond the width a cell's text asks for: the text is laid out in fractions of a pixel, and a
// line a fraction too long wraps and shows "…".
constexpr int kAir = 8;

} // namespace

SmallTable::SmallTable(const QString& name, const QStringList& headers, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent) {
    setAccessibleName(name);
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are selected whole and never edited, and Tab leaves the table instead of moving between
    // cells.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setWordWrap(true);
    // Interactive sections without a stretched last one leave every width to setColumnWidth here;
    // fillWidth does the stretching itself.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setDefaultSectionSize(RowHeight(fontMetrics()));
}

QTableWidgetItem* SmallTable::Cell(const QString& text, bool bold) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

void SmallTable::addRow(const QStringList& cells, bool bold) {
    const int row = rowCount();
    insertRow(row);
    // Cells beyond the column count are dropped; a short list leaves the rest of the row without
    // items.
    for (int column = 0; column < cells.size() && column < columnCount(); ++column)
        setItem(row, column, Cell(cells[column], bold));
}

void SmallTable::markRow(int row) {
    for (int column = 0; column < columnCount(); ++column) {
        // Columns without an item, left by a short addRow, are skipped.
        if (QTableWidgetItem* cell = item(row, column)) {
            cell->setBackground(kGoalWeekColour);
            cell->setForeground(Qt::black);
        }
    }
}

void SmallTable::addNote(const QString& text) {
    const int row = rowCount();
    insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setItem(row, 0, item);
    // The span is what makes the row a note for isNote. With a single column the span is 1, so
    // such a row counts as an ordinary one.
    setSpan(row, 0, 1, columnCount());
}

void SmallTable::fitColumns() {
    const int columns = columnCount();
    if (columns == 0)
        return;
    QList<int> widths(columns);
    for (int column = 0; column < columns; ++column) {
        // The header's hint is the floor, so no column is narrower than its title. Each cell adds
        // kAir to its hint: a hint of 57 pixels asks for 65.
        int width = horizontalHeader()->sectionSizeHint(column);
        // A note spans every column and wraps: it widens none of them.
        for (int row = 0; row < rowCount(); ++row)
            if (!isNote(row))
                width =
                    std::max(width, sizeHintForIndex(model()->index(row, column)).width() + kAir);
        widths[column] = width;
    }
    // The last column's measured width is its floor: fillWidth may widen it to the viewport's edge
    // but never narrows it below this.
    lastWidest_ = widths.back();
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, widths[column]);
    fillWidth();
}

void SmallTable::fillWidth() {
    const int columns = columnCount();
    if (columns == 0)
        return;
    int width = 0;
    for (int column = 0; column < columns - 1; ++column)
        width += columnWidth(column);
    // Columns of 100 and 120 in a 400-pixel viewport, with lastWidest_ 90, make the last column
    // max(90, 180) = 180. In a 250-pixel viewport it stays 90, and the table may scroll sideways.
    setColumnWidth(columns - 1, std::max(lastWidest_, viewport()->width() - width));
    width += columnWidth(columns - 1);

    // A note as high as its text wrapped to the whole width, and never lower than a row.
    const int textMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    for (int row = 0; row < rowCount(); ++row) {
        if (!isNote(row) || item(row, 0) == nullptr)
            continue;
        // The bounding box is 2^20 pixels tall, so the wrapped text is never cut off when it is
        // measured.
        const QRect text = QFontMetrics(item(row, 0)->font())
                               .boundingRect(QRect(0, 0, width - textMargin, 1 << 20),
                                             Qt::TextWordWrap, item(row, 0)->text());
        setRowHeight(row, std::max(RowHeight(fontMetrics()), text.height() + 8));
    }
    // It runs last because it sums the row heights just set.
    fitHeight();
}

void SmallTable::showAllRows() {
    // The flag is never cleared, so later fits and resizes keep the height in step with the rows.
    allRows_ = true;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitHeight();
}

void SmallTable::fitHeight() {
    if (!allRows_)
        return;
    int height = horizontalHeader()->height() + 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    // With the scroll bar's height added, no row hides behind it.
    if (horizontalScrollBar()->isVisible())
        height += horizontalScrollBar()->height();
    setFixedHeight(height);
}

QString SmallTable::selectedText() const {
    QStringList lines;
    QStringList headers;
    for (int column = 0; column < columnCount(); ++column)
        headers << model()->headerData(column, Qt::Horizontal).toString();
    lines << headers.join(u'\t');
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // Sorted so that the lines follow the table's order, whatever order the selection model
    // reports.
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        QStringList cells;
        // A note gives one field, its text, instead of empty fields for the columns it covers. A
        // missing item gives an empty field, so each ordinary line has as many fields as there are
        // columns.
        for (int column = 0; column < (isNote(row) ? 1 : columnCount()); ++column)
            cells << PlainDigits(item(row, column) != nullptr ? item(row, column)->text()
                                                              : QString());
        lines << cells.join(u'\t');
    }
    // The final newline ends the last line like the others.
    return lines.join(u'\n') + u'\n';
}

void SmallTable::keyPressEvent(QKeyEvent* event) {
    RunHandler([&] {
        // Copy is handled here and never passed on, even with nothing selected, so the base
        // class's own copy never runs.
        if (event->matches(QKeySequence::Copy)) {
            if (selectionModel()->hasSelection())
                QApplication::clipboard()->setText(selectedText());
            return;
        }
        QTableWidget::keyPressEvent(event);
    });
}

void SmallTable::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so the viewport has its new width before fillWidth reads it.
    QTableWidget::resizeEvent(event);
    RunHandler([&] { fillWidth(); });
}

TextTable SmallTable::textTable(const QString& title) const {
    TextTable table;
    table.Title = title;
    for (int column = 0; column < columnCount(); ++column)
        table.Headers << model()->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* first = item(row, 0);
        if (isNote(row)) {
            // Notes go to Notes, not Rows, so Bold stays aligned index for index with Rows.
            table.Notes << (first != nullptr ? first->text() : QString());
            continue;
        }
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column)
            cells << (item(row, column) != nullptr ? item(row, column)->text() : QString());
        table.Rows << cells;
        // A row counts as bold by its first cell's font, since addRow gives every cell the same
        // weight.
        table.Bold << (first != nullptr && first->font().bold());
    }
    return table;
}

} // namespace vorek
