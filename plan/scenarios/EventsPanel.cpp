/*
 * Shows the events of one scenario in a table, with an EventEditor and buttons below it. Every
 * add, replace, remove or move builds a new list and passes it to change(). change() emits
 * eventsChanged and expects the owner to call showScenario back with the plan's failure. If no
 * call comes during the emit, change() redraws the list itself. showScenario skips the redraw when
 * nothing it shows has changed, so the selection and the typed fields survive steps that touch
 * neither. Selecting a row fills the editor from that event and enables the buttons by the row's
 * position. The Delete key in the table removes the selected event.
 */
#include "plan/scenarios/EventsPanel.h"

#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/scenarios/EventEditor.h"
#include "platform/Application.h"
#include "report/PlanTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <variant>

namespace vorek {
namespace {

// Grey marks an event before today, which the plan leaves out; red marks the event the plan fails
// on.
const QColor kLeftOutColour{128, 128, 128};
const QColor kFailureColour{200, 0, 0};

// The «Сколько» cell for each kind. A purchase of 3 at a price of 50, for example, shows 3, "×"
// and the money text of 50. The return after the switch covers a kind value outside the listed
// cases.
QString NumbersOf(const Event& e) {
    switch (e.Kind) {
    case EventKind::Deposit:
    case EventKind::Withdrawal:
        return MoneyText(e.Amount, RussianLocale());
    case EventKind::Income:
        return MoneyText(e.Amount, RussianLocale()) + QStringLiteral(" в день");
    case EventKind::Treasuries:
        return NumberText(e.Count);
    case EventKind::Purchase:
        return QStringLiteral("%1 × %2").arg(NumberText(e.Count),
                                             MoneyText(e.Amount, RussianLocale()));
    }
    return {};
}

// A one-time event shows only the repeat's name. A repeating one adds its last date, or «без
// конца» when it has none.
QString RepeatOf(const Event& e) {
    if (e.Every == Repeat::Once)
        return RepeatName(e.Every);
    return RepeatName(e.Every) + (e.Until ? QStringLiteral(" до %1").arg(MonthWeekDayText(*e.Until))
                                          : QStringLiteral(" без конца"));
}

QStringList CellsOf(const Event& e) {
    // The four cells follow the order of the table's four headings given in the constructor.
    return {MonthWeekDayText(e.Day), EventKindName(e.Kind), NumbersOf(e), RepeatOf(e)};
}

QPushButton* Button(const char* name, const QString& text, const QString& accessible) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

EventsPanel::EventsPanel(QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel)
    , table_(new SmallTable(QStringLiteral("События"),
                            {QStringLiteral("Дата"), QStringLiteral("Событие"),
                             QStringLiteral("Сколько"), QStringLiteral("Повтор")}))
    , editor_(new EventEditor)
    , add_(Button("EventAddB", QStringLiteral("Добавить"), QStringLiteral("Добавить событие")))
    , replace_(Button("EventReplaceB", QStringLiteral("&Заменить"),
                      QStringLiteral("Заменить выбранное событие")))
    , remove_(Button("EventRemoveB", QStringLiteral("&Удалить"),
                     QStringLiteral("Удалить выбранное событие")))
    , up_(Button("EventUpB", QStringLiteral("В&ыше"), QStringLiteral("Событие выше")))
    , down_(Button("EventDownB", QStringLiteral("Ни&же"), QStringLiteral("Событие ниже")))
    , problem_(new AnswerLabel(QStringLiteral("EventProblemL"),
                               QStringLiteral("Почему событие не принято"))) {
    table_->setObjectName(QStringLiteral("EventsV"));
    // With single selection, selected() only needs to read the first range.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Run before any row exists, so the empty table already takes the three-row height.
    fitTableHeight();
    // The filter catches the Delete key in the table; see eventFilter.
    table_->installEventFilter(this);
    title_->setWordWrap(true);
    // The reason label is red and hidden until readEditor or addEvent refuse something.
    QPalette red = problem_->palette();
    red.setColor(QPalette::WindowText, kFailureColour);
    problem_->setPalette(red);
    problem_->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add_, replace_, remove_, up_, down_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title_);
    layout->addWidget(table_, 1);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
    layout->addWidget(problem_);

    connect(add_, &QPushButton::clicked, this, [this] { RunHandler([&] { addEvent(); }); });
    // Enter in the editor adds a new event; it never replaces the selected one.
    connect(editor_, &EventEditor::submitted, this, [this] { RunHandler([&] { addEvent(); }); });
    connect(replace_, &QPushButton::clicked, this, [this] { RunHandler([&] { replaceEvent(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] { RunHandler([&] { removeEvent(); }); });
    connect(up_, &QPushButton::clicked, this, [this] { RunHandler([&] { moveEvent(-1); }); });
    connect(down_, &QPushButton::clicked, this, [this] { RunHandler([&] { moveEvent(1); }); });
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { RunHandler([&] { followSelection(); }); });
    setTabOrder(table_, editor_->tabStops().front());
    // Tab goes from the table through the editor's fields in the order they stand, then across the
    // buttons from left to right.
    QWidget* previous = table_;
    for (QWidget* stop :
         editor_->tabStops() + QList<QWidget*>{add_, replace_, remove_, up_, down_}) {
        setTabOrder(previous, stop);
        previous = stop;
    }
    // No rows exist yet, so this leaves replace, remove, up and down disabled and add enabled.
    followSelection();
}

void EventsPanel::showScenario(const Scenario& scenario,
                               const std::optional<EventFailure>& failure) {
    // Scenarios are told apart only by name.
    const bool same = scenario.Name == scenarioName_;
    // A what-if's step changes none of these: the table stays as it is.
    if (same && shown_ && scenario.Inputs.Today == today_ && scenario.Events == events_ &&
        failure == failure_)
        return;
    // A refusal message is cleared only on a switch to another scenario, so it stays visible while
    // the same scenario is shown again.
    if (!same)
        problem_->hide();
    scenarioName_ = scenario.Name;
    today_ = scenario.Inputs.Today;
    events_ = scenario.Events;
    failure_ = failure;
    shown_ = true;
    title_->setText(QStringLiteral("События сценария «%1», сегодня %2:")
                        .arg(scenario.Name, MonthWeekDayText(today_)));
    title_->setToolTip(QStringLiteral("Событие действует в начале своего дня. События раньше "
                                      "сегодняшнего дня в план не входят, повтор идёт с первого "
                                      "раза не раньше сегодня."));
    // A row queued by change() wins. Otherwise the current selection is kept within the same
    // scenario, and another scenario starts with no selection. After adding a fourth event to
    // three, for example, pending_ is 3 and the new row is selected.
    const std::optional<int> select = pending_ ? pending_ : same ? selected() : std::nullopt;
    pending_.reset();
    fillTable(select);
}

void EventsPanel::fillTable(std::optional<int> select) {
    {
        // The blocker stops itemSelectionChanged while rows are rebuilt, so the editor is not
        // refilled from passing selections. The guard fits the columns when the block ends, even
        // if an exception leaves it.
        const QSignalBlocker quiet(table_);
        const auto fit = qScopeGuard([this] { table_->fitColumns(); });
        table_->clearSelection();
        table_->setRowCount(0);
        for (std::size_t i = 0; i < events_.size(); ++i)
            addRow(i);
        // At most one note follows the rows: the hint for an empty list, or the failure's reason
        // when its index names one of the events.
        if (events_.empty())
            table_->addNote(QStringLiteral("Событий нет: впишите дату и что происходит, и нажмите "
                                           "«Добавить»."));
        else if (failure_ && failure_->Event < events_.size())
            table_->addNote(FailureText(*failure_, events_[failure_->Event], RussianLocale()));
        // Negative or out-of-range rows are ignored; removeEvent can pass -1 after the last event
        // is removed.
        if (select && *select >= 0 && *select < static_cast<int>(events_.size()))
            table_->selectRow(*select);
    }
    // Runs after the blocker is released, so followSelection refills the editor and the buttons
    // once, from the final selection.
    fitTableHeight();
    followSelection();
}

void EventsPanel::fitTableHeight() {
    // As tall as its rows, between a few and a screenful: the fields of one event follow right
    // below them, not a scroll away on a short screen, and a long list scrolls in the table.
    constexpr int kLeastRows = 3;
    constexpr int kMostRows = 8;
    // The row count is clamped between three and eight: two rows size the table as three, and
    // twenty size it as eight and scroll.
    const int rows = std::clamp(table_->rowCount(), kLeastRows, kMostRows);
    // Header, rows, both frame edges and a horizontal scrollbar's height, so a scrollbar never
    // covers the last row.
    const int height = table_->horizontalHeader()->sizeHint().height() +
                       rows * table_->verticalHeader()->defaultSectionSize() +
                       2 * table_->frameWidth() +
                       table_->horizontalScrollBar()->sizeHint().height();
    // Equal minimum and maximum fix the height at exactly that size.
    table_->setMinimumHeight(height);
    table_->setMaximumHeight(height);
}

void EventsPanel::addRow(std::size_t index) {
    const Event& e = events_[index];
    const int row = table_->rowCount();
    table_->insertRow(row);
    const QStringList cells = CellsOf(e);
    // An event is left out when FirstOccurrenceFrom finds no occurrence from today on, for example
    // a one-time event dated before today.
    const bool leftOut = !FirstOccurrenceFrom(e, today_);
    const bool failed = failure_ && failure_->Event == index;
    // Failure takes precedence over being left out, both in the tooltip and in the colour; every
    // cell of the row gets the same tooltip.
    const QString why =
        failed ? FailureText(*failure_, e, RussianLocale())
        : leftOut ? QStringLiteral("Раньше %1 — в план не входит").arg(MonthWeekDayText(today_))
                  : EventText(e, RussianLocale());
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setToolTip(why);
        if (failed || leftOut)
            item->setForeground(failed ? kFailureColour : kLeftOutColour);
        table_->setItem(row, column, item);
    }
}

std::optional<int> EventsPanel::selected() const {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    // Note rows come after the event rows, so a selected note counts as no selection.
    if (ranges.isEmpty() || ranges.front().topRow() >= static_cast<int>(events_.size()))
        return std::nullopt;
    return ranges.front().topRow();
}

void EventsPanel::followSelection() {
    const std::optional<int> row = selected();
    const int count = static_cast<int>(events_.size());
    replace_->setEnabled(row.has_value());
    remove_->setEnabled(row.has_value());
    // Up needs a row above and down a row below: with four events, row 0 cannot go up and row 3
    // cannot go down.
    up_->setEnabled(row && *row > 0);
    down_->setEnabled(row && *row + 1 < count);
    // Add depends only on the number of events, not on the selection.
    add_->setEnabled(events_.size() < kMostEvents);
    // Selecting a row overwrites whatever was typed. With no selection the fields keep their text.
    if (row)
        editor_->fill(events_[static_cast<std::size_t>(*row)]);
}

QString EventsPanel::problem() const {
    return problem_->isHidden() ? QString() : problem_->text();
}

std::optional<Event> EventsPanel::readEditor() {
    const std::variant<Event, EventEditor::Problem> read = editor_->read();
    if (const auto* problem = std::get_if<EventEditor::Problem>(&read)) {
        // The fields are not cleared, so the user corrects the focused field without retyping the
        // others.
        problem_->setAnswer(problem->Text);
        problem_->show();
        problem->Field->setFocus();
        return std::nullopt;
    }
    problem_->hide();
    return std::get<Event>(read);
}

void EventsPanel::change(std::vector<Event> events, int select) {
    // events_ is updated before the emit, so a slot calling events() already sees the new list.
    events_ = std::move(events);
    // Clearing shown_ before the emit makes a showScenario call from a slot pass its no-change
    // check and select pending_.
    pending_ = select;
    shown_ = false;
    emit eventsChanged(events_);
    // Nobody showed the scenario again: the list as it is now, with no failure known.
    if (!shown_) {
        shown_ = true;
        // Without a fresh plan no failure is known, so the old one is dropped rather than shown
        // against the changed list.
        failure_.reset();
        pending_.reset();
        fillTable(select);
    }
}

void EventsPanel::addEvent() {
    // The limit is checked before the fields are read, so a full list reports that instead of any
    // problem in the fields.
    if (events_.size() >= kMostEvents) {
        problem_->setAnswer(
            QStringLiteral("В сценарии уже %1 событий: больше не бывает.").arg(kMostEvents));
        problem_->show();
        return;
    }
    const std::optional<Event> event = readEditor();
    if (!event)
        return;
    std::vector<Event> events = events_;
    events.push_back(*event);
    // events_ still holds the old list here, so its size is the new event's row: with four events,
    // the new one lands on row 4 and is selected.
    change(std::move(events), static_cast<int>(events_.size()));
}

void EventsPanel::replaceEvent() {
    const std::optional<int> row = selected();
    if (!row)
        return;
    const std::optional<Event> event = readEditor();
    if (!event)
        return;
    std::vector<Event> events = events_;
    events[static_cast<std::size_t>(*row)] = *event;
    // The replaced event stays selected on the same row.
    change(std::move(events), *row);
}

void EventsPanel::removeEvent() {
    const std::optional<int> row = selected();
    if (!row)
        return;
    // Removing row 4 of five gives next 3, the new last row. Removing the only event gives -1,
    // which fillTable ignores.
    std::vector<Event> events = events_;
    events.erase(events.begin() + *row);
    // A refusal shown for the fields no longer applies once an event is removed.
    problem_->hide();
    // Counted before the list is handed on: the order of a call's arguments is the compiler's.
    const int next = std::min(*row, static_cast<int>(events.size()) - 1);
    change(std::move(events), next);
}

void EventsPanel::moveEvent(int by) {
    const std::optional<int> row = selected();
    // Moves past either end are ignored, even though followSelection already disables those
    // buttons.
    if (!row || *row + by < 0 || *row + by >= static_cast<int>(events_.size()))
        return;
    std::vector<Event> events = events_;
    std::swap(events[static_cast<std::size_t>(*row)], events[static_cast<std::size_t>(*row + by)]);
    // The selection follows the moved event to its new row.
    change(std::move(events), *row + by);
}

TextTable EventsPanel::textTable() const {
    return table_->textTable(QStringLiteral("События сценария «%1»").arg(scenarioName_));
}

bool EventsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RunHandler([&] { removeEvent(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorek
