#pragma once
// The plan week by week, computed row by row on demand from a balance path: nothing is stored per
// week, so a plan of 3 * 10^8 weeks costs no more than one of three.

#include "calc/BalancePath.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace vorek {

struct WeekRow {
    DayNumber FirstDay;           // today for the first row, a week start for every other one
    Balance AfterStart;           // the balance at the end of FirstDay
    std::optional<Balance> Added; // what the week start added beyond the income; none on row 0
    Balance AtWeekEnd;            // the balance at the end of the week's last day
    bool HoldsGoalDay;            // the goal is first reached within this row's days
    friend bool operator==(const WeekRow&, const WeekRow&) = default;
};

// The word that marks the goal's week in the files.
inline const QString kGoalWeekMark = QStringLiteral("цель");

class WeekRows {
public:
    static constexpr int kColumnCount = 5;

    // The rows from the week of path.FirstDay() to the week of path.GoalDay().
    explicit WeekRows(std::shared_ptr<const BalancePath> path);

    std::int64_t Count() const { return count_; }
    // 0 <= index < Count().
    WeekRow At(std::int64_t index) const;
    // The row whose week holds the goal day: always the last one.
    std::int64_t GoalRow() const { return count_ - 1; }
    const BalancePath& Path() const { return *path_; }

    static QString Header(int column);
    // The text of one cell as the table shows it, its numbers grouped in threes (NumberText); the
    // clipboard and the CSV file take plain digits and the date as three numbers (AppendCsvRow).
    static QString Cell(const WeekRow& row, int column);
    // Every column's header, and every cell of a row, as Header and Cell give them.
    static QStringList Headers();
    static QStringList Cells(const WeekRow& row);

private:
    std::shared_ptr<const BalancePath> path_;
    std::int64_t count_;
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
