#include "report/WeekRows.h"

#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "report/PlanTexts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vorek {
namespace {

constexpr const char* kNoWeekStart = "—";

// What a week start added beyond the income: with events, beyond what the day's events brought
// too, which is no growth.
Balance Growth(const BalancePath& path, const BalancePath::WeekStartStep& step) {
    return step.After - step.Before - path.Income();
}
Balance Growth(const PlanPath&, const PlanPath::WeekStartStep& step) {
    return step.After - step.AfterEvents - step.Income;
}

// The last day of the week from `first` that the path holds: a plan with events may end within
// it, the day before an event that cannot happen.
DayNumber LastDayIn(const BalancePath&, DayNumber first) {
    return LastDayOfWeek(first);
}
DayNumber LastDayIn(const PlanPath& path, DayNumber first) {
    return std::min(LastDayOfWeek(first), path.LastDay());
}

template <class Path> WeekRow RowOf(const Path& path, std::int64_t index) {
    WeekRow row{};
    if (index == 0) {
        // The first row starts today, whose balance is the one typed: no week start applies to it.
        row.FirstDay = path.FirstDay();
        row.AfterStart = path.BalanceOn(row.FirstDay);
    } else {
        const auto step = path.WeekStartAt(index - 1);
        row.FirstDay = step.Day;
        row.AfterStart = step.After;
        row.Added = Growth(path, step);
    }
    row.AtWeekEnd = path.BalanceOn(LastDayIn(path, row.FirstDay));
    return row;
}

} // namespace

WeekRows::WeekRows(std::shared_ptr<const BalancePath> path)
    : path_(std::move(path))
    , count_(1 + path_->WeekStartCount()) {}

WeekRows::WeekRows(std::shared_ptr<const PlanPath> path)
    : plan_(std::move(path))
    , count_(plan_->Empty() ? 0 : 1 + plan_->WeekStartCount())
    , reached_(plan_->Outcome().Reached())
    , failure_(plan_->Outcome().Failure ? plan_->Outcome().Failure : plan_->TailFailure()) {
    // A plan whose events all lie outside the rows has none to show, but one whose weeks end at a
    // failure names it.
    hasEvents_ =
        failure_.has_value() ||
        (!plan_->Empty() && !plan_->EventsBetween(plan_->FirstDay(), plan_->LastDay()).empty());
}

const BalancePath& WeekRows::Path() const {
    if (!path_)
        throw std::logic_error("the rows of a plan with events have no balance path");
    return *path_;
}

WeekRow WeekRows::At(std::int64_t index) const {
    WeekRow row = plan_ ? RowOf(*plan_, index) : RowOf(*path_, index);
    row.HoldsGoalDay = reached_ && index == count_ - 1;
    if (hasEvents_)
        row.Events = plan_->EventsBetween(row.FirstDay, LastDayIn(*plan_, row.FirstDay));
    return row;
}

QString WeekRows::Header(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("Начало недели");
    case 1:
        return QStringLiteral("День");
    case 2:
        return QStringLiteral("Баланс после начала недели");
    case 3:
        return QStringLiteral("Прибавка сверх дохода");
    case 4:
        return QStringLiteral("Баланс в конце недели");
    case kEventsColumn:
        return kEventsHeader;
    default:
        return {};
    }
}

QString WeekRows::EventsText(const WeekRow& row, const QLocale& locale) const {
    if (!plan_ || row.Events.empty())
        return {};
    const std::vector<Event>& events = plan_->Plan().Events();
    const DayNumber last = LastDayIn(*plan_, row.FirstDay);
    QStringList lines;
    for (const std::size_t index : row.Events) {
        const Event& event = events[index];
        // The day it acts on within the row: a repeat's first one there.
        const DayNumber day = FirstOccurrenceFrom(event, row.FirstDay).value_or(row.FirstDay);
        lines << MonthWeekDayText(std::min(day, last)) + QStringLiteral(": ") +
                     EventActionText(event, locale);
    }
    return lines.join(QStringLiteral("; "));
}

QString WeekRows::FailureText(const QLocale& locale) const {
    if (!failure_)
        return {};
    return vorek::FailureText(*failure_, plan_->Plan().Events()[failure_->Event], locale);
}

QString WeekRows::Cell(const WeekRow& row, int column) {
    switch (column) {
    case 0:
        return DateText(row.FirstDay);
    case 1:
        return NumberText(row.FirstDay);
    case 2:
        return NumberText(row.AfterStart);
    case 3:
        return row.Added ? NumberText(*row.Added) : QString::fromUtf8(kNoWeekStart);
    case 4:
        return NumberText(row.AtWeekEnd);
    default:
        return {};
    }
}

WeekCut CutWeeks(const WeekRows& rows, std::int64_t lines) {
    const std::int64_t total = rows.Count();
    if (total <= lines)
        return {total, 0};
    const std::int64_t first = lines - 2;
    return {first, total - 1 - first};
}

QString LeftOutLine(std::int64_t leftOut, const QString& whole) {
    return QStringLiteral("… пропущено недель: %1; %2 даёт «Сохранить CSV…»")
        .arg(RussianLocale().toString(leftOut), whole);
}

QStringList WeekRows::Headers() {
    QStringList headers;
    for (int column = 0; column < kColumnCount; ++column)
        headers << Header(column);
    return headers;
}

QStringList WeekRows::Cells(const WeekRow& row) {
    QStringList cells;
    for (int column = 0; column < kColumnCount; ++column)
        cells << Cell(row, column);
    return cells;
}

} // namespace vorek
