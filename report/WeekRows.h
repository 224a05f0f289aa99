#pragma once
// The plan week by week, computed row by row on demand from a balance path, or from the path of a
// plan with events: nothing is stored per week, so a plan of 3 * 10^8 weeks costs no more than one
// of three. With events, each week also names the events that act in it, and where an event cannot
// happen the weeks end before it (Failure()).

#include "calc/BalancePath.h"
#include "calc/PlanPath.h"

#include <QLocale>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorek {

struct WeekRow {
    DayNumber FirstDay;           // today for the first row, a week start for every other one
    Balance AfterStart;           // the balance at the end of FirstDay
    std::optional<Balance> Added; // what the week start added beyond the income; none on row 0
    Balance AtWeekEnd;            // the balance at the end of the week's last day in the plan
    bool HoldsGoalDay;            // the goal is first reached within this row's days
    // The events (indices in the plan's list) that act on the row's days, in the order they first
    // act; none without events.
    std::vector<std::size_t> Events = {};
    friend bool operator==(const WeekRow&, const WeekRow&) = default;
};

// The word that marks the goal's week in the files, and the header of the events column.
inline const QString kGoalWeekMark = QStringLiteral("цель");
inline const QString kEventsHeader = QStringLiteral("События");

class WeekRows {
public:
    // The columns of a plan without events; a plan with events has one more, its events
    // (kEventsColumn), last.
    static constexpr int kColumnCount = 5;
    static constexpr int kEventsColumn = kColumnCount;

    // The rows from the week of path.FirstDay() to the week of path.GoalDay().
    explicit WeekRows(std::shared_ptr<const BalancePath> path);
    // The rows from today's week to the goal's week; where the plan ends in an event that cannot
    // happen, to the week before it, which ends the day before (none when it fails today); where
    // the goal is never reached, as far as the path goes.
    explicit WeekRows(std::shared_ptr<const PlanPath> path);

    std::int64_t Count() const { return count_; }
    // 0 <= index < Count().
    WeekRow At(std::int64_t index) const;
    // The row whose week holds the goal day: always the last one when the goal is reached; -1
    // when it is not.
    std::int64_t GoalRow() const { return reached_ ? count_ - 1 : -1; }
    // The path without events; throws std::logic_error for rows of a plan with events, whose
    // path is Plan().
    const BalancePath& Path() const;
    // The plan's path, or null for rows of a BalancePath.
    const PlanPath* Plan() const { return plan_.get(); }
    // Some event acts within the rows (or fails right after them): the rows have their events
    // column.
    bool HasEvents() const { return hasEvents_; }
    int ColumnCount() const { return hasEvents_ ? kColumnCount + 1 : kColumnCount; }
    // The event that cannot happen right after the last row, the plan's reason to end there.
    const std::optional<EventFailure>& Failure() const { return failure_; }

    // The events column of a row: each event's day and what it does, «2/1/3: снятие 200 $», in
    // the order they act, joined by «; »; empty without.
    QString EventsText(const WeekRow& row, const QLocale& locale = QLocale::c()) const;
    // «2/3/1: на счёте 120 $, снять 200 $ нельзя» for Failure(), or empty.
    QString FailureText(const QLocale& locale = QLocale::c()) const;

    // The header of any column, kEventsColumn's included.
    static QString Header(int column);
    // The text of one cell below kColumnCount as the table shows it, its numbers grouped in threes
    // (NumberText); the clipboard and the CSV file take plain digits and the date as three numbers
    // (AppendCsvRow). The events column is EventsText's.
    static QString Cell(const WeekRow& row, int column);
    // Every column's header below kColumnCount, and every such cell of a row, as Header and Cell
    // give them.
    static QStringList Headers();
    static QStringList Cells(const WeekRow& row);

private:
    std::shared_ptr<const BalancePath> path_;
    std::shared_ptr<const PlanPath> plan_;
    std::int64_t count_;
    bool reached_ = true;
    bool hasEvents_ = false;
    std::optional<EventFailure> failure_;
};

// The weeks that a list of at most `lines` lines (3 or more) holds: every week where they fit; else
// the first ones, then the line that names how many are left out (LeftOutLine), then the goal's
// week.
struct WeekCut {
    std::int64_t First;   // the weeks listed from the first one; all of them when none is left out
    std::int64_t LeftOut; // the weeks between those and the goal's; 0 when none is
    // How many weeks the list holds: the first ones and, after a cut, the goal's.
    std::int64_t Listed() const { return LeftOut == 0 ? First : First + 1; }
};
WeekCut CutWeeks(const WeekRows& rows, std::int64_t lines);

// The line that stands for the weeks a cut leaves out, «… пропущено недель: 52; …», and says that
// «Сохранить CSV…» gives `whole` («весь план»).
QString LeftOutLine(std::int64_t leftOut, const QString& whole);

} // namespace vorek
