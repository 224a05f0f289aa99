#include "plan/weeks/WeekTable.h"

#include "plan/PlanLook.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/RussianPlural.h"
#include "report/CsvExport.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <utility>

namespace vorek {
namespace {

// The events' column at most this wide when its texts are wider.
constexpr int kEventsWidth = 360;

// A QScrollBar holds an int; beyond that the bar moves in steps of several rows.
std::int64_t RowsPerBarStep(std::int64_t largestOffset) {
    const std::int64_t limit = std::numeric_limits<int>::max();
    return largestOffset <= limit ? 1 : (largestOffset + limit - 1) / limit;
}

// "Баланс после начала недели" as "Баланс после\nначала недели": the first space past a third of
// the text becomes a line break.
QString OnTwoLines(QString text) {
    if (const qsizetype space = text.indexOf(u' ', text.size() / 3); space > 0)
        text[space] = u'\n';
    return text;
}

// The column headers on two lines, so that the columns are as narrow as their numbers. Only the
// screen sees the break: the model's texts stay on one line for screen readers, the clipboard
// and the file.
class TwoLineHeader : public QHeaderView {
public:
    explicit TwoLineHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text = OnTwoLines(option->text);
    }
    // As QHeaderView measures a section (in bold, which it may be drawn in), for its text on two
    // lines.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        QFont bold = font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        option.text = OnTwoLines(
            model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

WeekTableView::WeekTableView(WeekTableModel* model, QScrollBar* bar, QWidget* parent)
    : QTableView(parent)
    , model_(model)
    , bar_(bar) {
    setHorizontalHeader(new TwoLineHeader(this));
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight(fontMetrics()));
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // The last column takes the width the others leave (fitColumns): a stretched last section
    // would shrink below its numbers when the others leave too little.
    horizontalHeader()->setStretchLastSection(false);
    // A header click would select through Qt's own selection, which knows only the rows in sight.
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
        RunHandler([&] {
            model_->setOffset(value * RowsPerBarStep(model_->largestOffset()));
            showSelection();
        });
    });
}

void WeekTableView::showNewRows() {
    anchor_ = current_ = 0;
    column_ = 0;
    updateBar();
    measureColumns();
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnWidth(column, widest_[static_cast<std::size_t>(column)]);
    fillWidth();
    showSelection();
}

void WeekTableView::measureColumns() {
    const WeekRows* rows = model_->rows();
    // The plan's widest numbers are in its last row, the goal's, which is drawn in bold.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int column = 0; column < model_->columnCount(); ++column) {
        int width =
            std::max(horizontalHeader()->sectionSizeHint(column), sizeHintForColumn(column));
        if (rows != nullptr && rows->Count() > 0 && column < WeekRows::kColumnCount)
            width = std::max(width, metrics.horizontalAdvance(
                                        WeekRows::Cell(rows->At(rows->Count() - 1), column)) +
                                        16);
        // A week of many events shows the first of them, and all of them in its tooltip.
        if (column == WeekRows::kEventsColumn)
            width = std::min(width, kEventsWidth);
        widest_[static_cast<std::size_t>(column)] = width;
    }
    if (rows != nullptr) {
        const QString widest = NumberText(rows->Count()) + QStringLiteral(" цель");
        verticalHeader()->setMinimumWidth(
            verticalHeader()->fontMetrics().horizontalAdvance(widest) + 16);
    }
}

void WeekTableView::fillWidth() {
    const int last = model_->columnCount() - 1;
    int others = 0;
    for (int column = 0; column < last; ++column)
        others += columnWidth(column);
    const int wanted =
        std::max(widest_[static_cast<std::size_t>(last)], viewport()->width() - others);
    if (columnWidth(last) != wanted)
        setColumnWidth(last, wanted);
}

void WeekTableView::updateBar() {
    const std::int64_t largest = model_->largestOffset();
    const std::int64_t step = RowsPerBarStep(largest);
    const QSignalBlocker block(bar_);
    bar_->setRange(0, static_cast<int>((largest + step - 1) / step));
    bar_->setPageStep(std::max(1, model_->windowRows()));
    bar_->setSingleStep(1);
    bar_->setValue(static_cast<int>((model_->offset() + step - 1) / step));
    bar_->setEnabled(largest > 0);
}

void WeekTableView::fitWindow() {
    fillWidth();
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    const int fit = std::max(1, viewport()->height() / rowHeight);
    if (fit == model_->windowRows())
        return;
    // Keeps the current row in sight when the window shrinks.
    const std::int64_t offset = model_->offset();
    model_->setWindowRows(fit);
    model_->setOffset(offset);
    updateBar();
    moveTo(current_, true);
}

void WeekTableView::updateGeometries() {
    QTableView::updateGeometries();
    // The horizontal scroll bar comes and goes with the column widths and takes height.
    RunHandler([&] { fitWindowLater(); });
}

void WeekTableView::fitWindowLater() {
    if (std::exchange(fitPending_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            RunHandler([&] {
                fitPending_ = false;
                fitWindow();
            });
        },
        Qt::QueuedConnection);
}

void WeekTableView::showSelection() {
    QItemSelectionModel* selection = selectionModel();
    const int shown = model_->rowCount();
    if (selection == nullptr || shown == 0)
        return;
    const std::int64_t offset = model_->offset();
    const std::int64_t first = std::max(selectionFirst(), offset);
    const std::int64_t last = std::min(selectionLast(), offset + shown - 1);
    QItemSelection rows;
    if (first <= last)
        rows.select(model_->index(static_cast<int>(first - offset), 0),
                    model_->index(static_cast<int>(last - offset), model_->columnCount() - 1));
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    if (current_ >= offset && current_ < offset + shown)
        selection->setCurrentIndex(model_->index(static_cast<int>(current_ - offset), column_),
                                   QItemSelectionModel::NoUpdate);
}

void WeekTableView::moveTo(std::int64_t row, bool extend) {
    const std::int64_t total = model_->totalRows();
    if (total == 0)
        return;
    current_ = std::clamp<std::int64_t>(row, 0, total - 1);
    if (!extend)
        anchor_ = current_;
    const std::int64_t offset = model_->offset();
    const int shown = model_->rowCount();
    std::int64_t wanted = offset;
    if (current_ < offset)
        wanted = current_;
    else if (current_ >= offset + shown)
        wanted = current_ - shown + 1;
    if (wanted != offset) {
        model_->setOffset(wanted);
        updateBar();
    }
    showSelection();
}

void WeekTableView::selectAllRows() {
    if (model_->totalRows() == 0)
        return;
    anchor_ = 0;
    moveTo(model_->totalRows() - 1, true);
}

bool WeekTableView::copySelection() {
    const WeekRows* rows = model_->rows();
    if (rows == nullptr || rows->Count() == 0)
        return false;
    const std::int64_t count = selectionLast() - selectionFirst() + 1;
    if (count > kMostRowsToCopy) {
        ShowErrorBox(this,
                     RussianPlural(count, QStringLiteral("Выделена %1 строка"),
                                   QStringLiteral("Выделено %1 строки"),
                                   QStringLiteral("Выделено %1 строк"))
                             .arg(RussianLocale().toString(count)) +
                         QStringLiteral(": это слишком много для буфера обмена. Сохраните их "
                                        "кнопкой «Сохранить CSV…»."),
                     kPlanTitle);
        return false;
    }
    // The CSV file's lines, with tabs: a spreadsheet pastes the date as three numbers, not as a
    // calendar date of its own, and leaves empty what does not apply.
    QByteArray text = CsvHeader(*rows, '\t').toUtf8() + '\n';
    for (std::int64_t row = selectionFirst(); row <= selectionLast(); ++row)
        AppendCsvRow(text, *rows, rows->At(row), '\t');
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    return true;
}

void WeekTableView::keyPressEvent(QKeyEvent* event) {
    RunHandler([&] {
        if (event->matches(QKeySequence::Copy)) {
            copySelection();
            return;
        }
        if (event->matches(QKeySequence::SelectAll)) {
            selectAllRows();
            return;
        }
        const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
        const std::int64_t page = std::max(1, model_->rowCount());
        switch (event->key()) {
        case Qt::Key_Up:
            moveTo(current_ - 1, extend);
            return;
        case Qt::Key_Down:
            moveTo(current_ + 1, extend);
            return;
        case Qt::Key_PageUp:
            moveTo(current_ - page, extend);
            return;
        case Qt::Key_PageDown:
            moveTo(current_ + page, extend);
            return;
        case Qt::Key_Home:
            moveTo(0, extend);
            return;
        case Qt::Key_End:
            moveTo(model_->totalRows() - 1, extend);
            return;
        default:
            QTableView::keyPressEvent(event);
            // Left and right move the current column; the rows stay as they were.
            column_ = std::max(0, currentIndex().column());
            showSelection();
        }
    });
}

std::int64_t WeekTableView::rowAtY(int y) const {
    const int shown = model_->rowCount();
    if (shown == 0)
        return -1;
    int row = rowAt(y);
    if (row < 0)
        row = y < 0 ? 0 : shown - 1;
    return model_->absoluteRow(row);
}

void WeekTableView::mousePressEvent(QMouseEvent* event) {
    RunHandler([&] {
        setFocus(Qt::MouseFocusReason);
        const QPoint at = event->position().toPoint();
        const std::int64_t row = rowAtY(at.y());
        if (row < 0)
            return;
        if (const int column = columnAt(at.x()); column >= 0)
            column_ = column;
        moveTo(row, event->modifiers().testFlag(Qt::ShiftModifier));
    });
}

void WeekTableView::mouseMoveEvent(QMouseEvent* event) {
    RunHandler([&] {
        if (!event->buttons().testFlag(Qt::LeftButton))
            return;
        const int y = event->position().toPoint().y();
        std::int64_t row = rowAtY(y);
        // Dragging past the top or the bottom scrolls a row at a time.
        if (y < 0)
            row = current_ - 1;
        else if (y >= viewport()->height())
            row = current_ + 1;
        if (row >= 0)
            moveTo(row, true);
    });
}

void WeekTableView::mouseReleaseEvent(QMouseEvent*) {}

void WeekTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void WeekTableView::wheelEvent(QWheelEvent* event) {
    QCoreApplication::sendEvent(bar_, event);
}

WeekTable::WeekTable(QWidget* parent)
    : QWidget(parent)
    , model_(new WeekTableModel(this))
    , bar_(new QScrollBar(Qt::Vertical, this))
    , view_(new WeekTableView(model_, bar_, this)) {
    bar_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(bar_);
    // No focus proxy to the view: the window's Tab order is set on the view, and a container
    // with a proxy keeps its own place in the Tab chain, from which Tab would come back to the
    // view and skip the parts before it.
}

void WeekTable::setRows(std::shared_ptr<const WeekRows> rows) {
    model_->setRows(std::move(rows));
    view_->showNewRows();
}

} // namespace vorek
