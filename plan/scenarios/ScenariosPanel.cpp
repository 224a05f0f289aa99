/*
 * Mirrors a ScenarioList without owning it. showScenarios() copies the list's scenarios, drawn
 * flags, shown index and results, then fill() rebuilds every column from those copies; fill() runs
 * again from the same copies on each change of the date field. User actions never touch the list:
 * they emit requests (show, draw, copy, rename, remove) for the owner to carry out, and the owner
 * then calls showScenarios() again. followCurrent() ties the name field and the buttons to the
 * selected column and asks for that column to be shown.
 */
#include "plan/scenarios/ScenariosPanel.h"

#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/scenarios/ShownPlan.h"
#include "platform/Application.h"
#include "report/PlanTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace vorek {
namespace {

// The comparison's rows, a column a scenario: side by side.
constexpr int kDrawnRow = 0;
// fill() rewrites this row's header with the typed date; kRows keeps the plain label to go back
// to.
constexpr int kBalanceRow = 3;
// The order must match the cells cellsOf() returns, row for row; rows 4 and 5 get their tooltips
// by index in the constructor.
const QStringList kRows{QStringLiteral("На графике"),        QStringLiteral("Дата цели"),
                        QStringLiteral("Разница с первым"),  QStringLiteral("На счёте к дате"),
                        QStringLiteral("Пополнено до цели"), QStringLiteral("Снято до цели")};

// The object name lets the button be found by name, for example with findChild.
QPushButton* Button(const char* name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Grouped digits from NumberText, with the dollar sign after, as the balance row writes them too.
QString Dollars(UInt128 amount) {
    return NumberText(amount) + QStringLiteral(" $");
}

} // namespace

ScenariosPanel::ScenariosPanel(QWidget* parent)
    : QWidget(parent)
    , table_(new SmallTable(QStringLiteral("Сценарии"), {}))
    , name_(new QLineEdit)
    , rename_(Button("ScenarioRenameB", QStringLiteral("Переи&меновать")))
    , copy_(Button("ScenarioCopyB", QStringLiteral("Коп&ировать показанный")))
    , remove_(Button("ScenarioRemoveB", QStringLiteral("Уда&лить")))
    , date_(new QLineEdit)
    , problem_(
          new AnswerLabel(QStringLiteral("ScenarioProblemL"), QStringLiteral("Почему не вышло"))) {
    table_->setObjectName(QStringLiteral("ScenariosV"));
    // A column is a scenario, so selection takes whole columns, one at a time.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setRowCount(static_cast<int>(kRows.size()));
    table_->setVerticalHeaderLabels(kRows);
    table_->verticalHeader()->show();
    // Rows 4 and 5 of kRows are «Пополнено до цели» and «Снято до цели».
    table_->verticalHeaderItem(4)->setToolTip(
        QStringLiteral("Что события сценария внесли на счёт до дня цели включительно"));
    table_->verticalHeaderItem(5)->setToolTip(
        QStringLiteral("Что сняли события и стоили покупки до дня цели включительно"));
    table_->showAllRows();
    // Lets eventFilter() take Ctrl+C and Delete before the table handles them.
    table_->installEventFilter(this);
    name_->setObjectName(QStringLiteral("ScenarioNameE"));
    name_->setAccessibleName(QStringLiteral("Имя выбранного сценария"));
    // Longer than the name limit, so a name that is too long, or one with blanks around it, still
    // reaches the rename request whole instead of being cut off by the field.
    name_->setMaxLength(kLongestScenarioName + 10);
    copy_->setAccessibleName(QStringLiteral("Копировать показанный сценарий"));
    rename_->setAccessibleName(QStringLiteral("Переименовать выбранный сценарий"));
    remove_->setAccessibleName(QStringLiteral("Удалить выбранный сценарий"));
    date_->setObjectName(QStringLiteral("ScenarioDateE"));
    date_->setAccessibleName(QStringLiteral("Дата, на которую сравнить счёт, месяц/неделя/день"));
    date_->setPlaceholderText(QStringLiteral("м/н/д"));
    QPalette red = problem_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    problem_->setPalette(red);
    // Stays hidden until showProblem() is given a text.
    problem_->hide();

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Имя:"));
    nameLabel->setBuddy(name_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(rename_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* dateRow = new QHBoxLayout;
    auto* dateLabel = new QLabel(QStringLiteral("Счёт к дате, м/н/д:"));
    dateLabel->setBuddy(date_);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(date_);
    dateRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(dateRow);
    layout->addWidget(table_, 1);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    layout->addWidget(problem_);
    setTabOrder(date_, table_);
    setTabOrder(table_, name_);
    setTabOrder(name_, rename_);
    setTabOrder(rename_, copy_);
    setTabOrder(copy_, remove_);

    // Moving the current cell, by key or by click, updates the name field and may ask for that
    // column's scenario to be shown.
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this] { RunHandler([&] { followCurrent(); }); });
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        RunHandler([&] {
            // Only the tick row reports. Ticks set by fill() never arrive here, because fill()
            // blocks the table's signals while it builds.
            if (item->row() == kDrawnRow && item->column() < static_cast<int>(drawn_.size()))
                emit drawnChanged(static_cast<std::size_t>(item->column()),
                                  item->checkState() == Qt::Checked);
        });
    });
    // Copies the scenario that is shown, not the column selected.
    connect(copy_, &QPushButton::clicked, this, &ScenariosPanel::copyRequested);
    // The button and Enter in the field share one handler. The text is sent as typed, and checking
    // it is left to whoever handles the request.
    const auto rename = [this] {
        RunHandler([&] {
            if (const std::optional<std::size_t> row = current())
                emit renameRequested(*row, name_->text());
        });
    };
    connect(rename_, &QPushButton::clicked, this, rename);
    connect(name_, &QLineEdit::returnPressed, this, rename);
    // followCurrent() disables this button for «Как есть», so it never asks for kMain.
    connect(remove_, &QPushButton::clicked, this, [this] {
        RunHandler([&] {
            if (const std::optional<std::size_t> row = current())
                emit removeRequested(*row);
        });
    });
    // Each keystroke in the date field recomputes every cell from the kept copies; nothing is
    // asked of the owner.
    connect(date_, &QLineEdit::textChanged, this, [this] { RunHandler([&] { fill(); }); });
}

// The results are kept as given, not recomputed. If there are fewer results than scenarios, fill()
// shows only as many columns as both have.
void ScenariosPanel::showScenarios(
    const ScenarioList& list, const std::vector<std::shared_ptr<const ScenarioResult>>& results) {
    scenarios_ = list.all();
    drawn_.clear();
    for (std::size_t i = 0; i < list.count(); ++i)
        drawn_.push_back(list.drawn(i));
    shown_ = list.shown();
    results_ = results;
    // Copy is disabled once the list is full, since the list refuses a copy past its limit.
    copy_->setEnabled(!list.full());
    fill();
}

// Blanks around the date are ignored; ReadMonthWeekDay decides what reads as a date.
std::optional<DayNumber> ScenariosPanel::date() const {
    return ReadMonthWeekDay(date_->text().trimmed());
}

// One cell for each row of kRows, in order. The caller keeps i below both the scenarios' and the
// results' sizes.
QStringList ScenariosPanel::cellsOf(std::size_t i) const {
    const ScenarioResult& result = *results_[i];
    const PlanPath& path = *result.Path;
    const ReachOutcome& reach = path.Outcome();
    QString balance = QStringLiteral("—");
    // The typed day is tested against the path's first day first, then against an empty or ended
    // path; only a day within the path reads a balance.
    if (const std::optional<DayNumber> day = date()) {
        if (*day < path.FirstDay())
            balance = QStringLiteral("раньше начала, %1").arg(MonthWeekDayText(path.FirstDay()));
        else if (path.Empty() || *day > path.LastDay())
            balance =
                path.Empty()
                    ? QStringLiteral("пути нет: событие сегодня не выйдет")
                    : QStringLiteral("путь кончился %1").arg(MonthWeekDayText(path.LastDay()));
        else
            balance = NumberText(path.BalanceOn(*day)) + QStringLiteral(" $");
    }
    // The difference is always taken against column 0, «Как есть», so that column shows a dash.
    // The money rows show dashes when Moved is empty, which is when the goal is not reached.
    return {i == shown_ ? QStringLiteral("показан") : QString(),
            ReachText(reach, result.Of.Events, std::nullopt, RussianLocale()),
            i == 0 ? QStringLiteral("—") : DifferenceText(reach, results_[0]->Path->Outcome()),
            balance,
            result.Moved ? Dollars(result.Moved->Deposited) : QStringLiteral("—"),
            result.Moved ? Dollars(result.Moved->TakenOut()) : QStringLiteral("—")};
}

void ScenariosPanel::fill() {
    const QString typed = date_->text().trimmed();
    const std::optional<DayNumber> day = date();
    table_->verticalHeaderItem(kBalanceRow)
        ->setText(day ? QStringLiteral("На счёте %1").arg(MonthWeekDayText(*day))
                      : kRows[kBalanceRow]);
    // A message appears only when something is typed and it does not read as a date; an empty
    // field clears it.
    showProblem(typed.isEmpty() || day
                    ? QString()
                    : QStringLiteral("Такой даты нет: %1.").arg(kMonthWeekDayRule));
    // Blocked so that setItem and setCheckState emit neither itemChanged, which would report ticks
    // as the user's, nor currentCellChanged. fit is destroyed before quiet, so the columns are
    // fitted on every exit while signals are still blocked.
    const QSignalBlocker quiet(table_);
    const auto fit = qScopeGuard([this] { table_->fitColumns(); });
    const std::size_t count = std::min(scenarios_.size(), results_.size());
    table_->setColumnCount(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const bool shown = i == shown_;
        const auto column = static_cast<int>(i);
        auto* header = new QTableWidgetItem(scenarios_[i].Name);
        QFont font = header->font();
        font.setBold(shown);
        header->setFont(font);
        table_->setHorizontalHeaderItem(column, header);
        const QStringList cells = cellsOf(i);
        for (int row = 0; row < cells.size(); ++row)
            table_->setItem(row, column, SmallTable::Cell(cells[row], shown));
        // This item always exists, because the loop above has just set row 0 for this column.
        QTableWidgetItem* drawn = table_->item(kDrawnRow, column);
        // The one shown is always drawn.
        drawn->setFlags(shown ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The shown column's tick is forced on whatever drawn_ says, and without
        // ItemIsUserCheckable it cannot be cleared.
        drawn->setCheckState(shown || drawn_[i] ? Qt::Checked : Qt::Unchecked);
    }
    // Signals are still blocked, so followCurrent() is called by hand. It sees the block and
    // queues no show request, which means fill() cannot loop back into itself.
    table_->setCurrentCell(kDrawnRow, static_cast<int>(shown_));
    followCurrent();
}

// None when no column is current (Qt then gives -1) or when the column is past the kept scenarios.
std::optional<std::size_t> ScenariosPanel::current() const {
    const int column = table_->currentColumn();
    if (column < 0 || column >= static_cast<int>(scenarios_.size()))
        return std::nullopt;
    return static_cast<std::size_t>(column);
}

void ScenariosPanel::followCurrent() {
    const std::optional<std::size_t> row = current();
    // «Как есть» keeps its name and its place, so the field and both buttons are disabled for it.
    const bool own = row && *row != ScenarioList::kMain;
    rename_->setEnabled(own);
    remove_->setEnabled(own);
    name_->setEnabled(own);
    // The field keeps what is typed into it until another scenario, or another name, comes.
    if (row && (*row != nameRow_ || scenarios_[*row].Name != nameShown_)) {
        nameRow_ = *row;
        nameShown_ = scenarios_[*row].Name;
        name_->setText(nameShown_);
    }
    // Once the table has done with the key or the click: showing another scenario fills it anew.
    if (row && *row != shown_ && !table_->signalsBlocked())
        QMetaObject::invokeMethod(
            this, [this, index = *row] { emit showRequested(index); }, Qt::QueuedConnection);
}

// problem() relies on the label being visible only while it holds text.
void ScenariosPanel::showProblem(const QString& text) {
    problem_->setAnswer(text);
    problem_->setVisible(!text.isEmpty());
}

// Reads the label's text only while the label is visible.
QString ScenariosPanel::problem() const {
    return problem_->isHidden() ? QString() : problem_->text();
}

// Read back from the table's items, so it matches the screen, including the balance row's dated
// header. Headers start with an empty cell above the row labels, and no row is bold.
TextTable ScenariosPanel::textTable() const {
    TextTable table;
    table.Title = QStringLiteral("Сценарии");
    table.Headers << QString();
    for (int column = 0; column < table_->columnCount(); ++column)
        table.Headers << table_->horizontalHeaderItem(column)->text();
    // The tick of the chart has no place on paper.
    for (int row = kDrawnRow + 1; row < table_->rowCount(); ++row) {
        QStringList cells{table_->verticalHeaderItem(row)->text()};
        for (int column = 0; column < table_->columnCount(); ++column)
            cells << table_->item(row, column)->text();
        table.Rows << cells;
        table.Bold << false;
    }
    return table;
}

// The header line is joined by tabs as it stands; only the rows go through PlainDigits. Every
// line, the last one included, ends in a newline.
QString ScenariosPanel::comparisonText() const {
    const TextTable table = textTable();
    QStringList lines{table.Headers.join(u'\t')};
    for (const QStringList& row : table.Rows)
        lines << PlainDigits(row.join(u'\t'));
    return lines.join(u'\n') + u'\n';
}

bool ScenariosPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the table are taken here; everything else goes on to QWidget.
    if (watched != table_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The columns are the scenarios: Ctrl+C copies the comparison whole.
    if (key->matches(QKeySequence::Copy)) {
        RunHandler([&] { QApplication::clipboard()->setText(comparisonText()); });
        // Returning true keeps the table from copying its own selection.
        return true;
    }
    // Delete asks to remove the selected column unless it is «Как есть». The key is consumed
    // either way.
    if (key->key() == Qt::Key_Delete) {
        RunHandler([&] {
            if (const std::optional<std::size_t> row = current();
                row && *row != ScenarioList::kMain)
                emit removeRequested(*row);
        });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorek
