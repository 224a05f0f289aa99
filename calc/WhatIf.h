#pragma once
// The questions a saver asks after the reach day: how much money at the start reaches the goal by
// an earlier day, how many weeks can be cut that way, and what more treasuries would change. Each
// answer comes from one backward pass over the weeks, never from repeated projections.

#include "calc/Calendar.h"
#include "calc/Projection.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace vorek {

// The least b with WeekStart(b, income, factor) >= target, or nullopt when even b = 2^32 - 1
// falls short. WeekStart never decreases as b grows, so this is its exact inverse.
// Needs a finite factor in [1, 2^31).
std::optional<Balance> LeastWeekStartBalance(Balance target, Money income, double factor);

// The least starting balance on `day` whose projection reaches `goal` on or before `targetDay`,
// or 2^32 when targetDay is before `day` (then no balance does; from `day` on, the goal itself
// always does). A goal of 0 gives 0. Throws std::invalid_argument for the inputs ReachDay rejects.
Balance LeastBalanceOrNone(Money income, Money goal, DayNumber day, double factor,
                           DayNumber targetDay);

// LeastBalanceOrNone with nullopt for none. Inline, so that the optional stays in registers: a
// returned std::optional<std::uint32_t> goes through memory, which costs more than the whole
// answer with a factor of 1.
inline std::optional<Money> LeastBalanceBy(Money income, Money goal, DayNumber day, double factor,
                                           DayNumber targetDay) {
    const Balance least = LeastBalanceOrNone(income, goal, day, factor, targetDay);
    if (least > std::numeric_limits<Money>::max()) {
        return std::nullopt;
    }
    return static_cast<Money>(least);
}

// One row of "so many weeks earlier": reaching the goal by `TargetDay` = reach day - 7 * weeks
// needs `Need` at the start, `Missing` more than the balance the user has.
struct EarlierRow {
    int Weeks;
    DayNumber TargetDay;
    Money Need;
    Money Missing;
    friend bool operator==(const EarlierRow&, const EarlierRow&) = default;
};

// Rows for 1, 2, ... up to maxWeeks weeks before the reach day of `balance`, ending at the first
// week count that no balance up to 2^32 - 1 can make. Row 1 is the week-saving search's answer.
std::vector<EarlierRow> WeeksEarlier(Money income, Money balance, Money goal, DayNumber day,
                                     double factor, int maxWeeks);

// The largest daily income and treasury count a field takes (an income of 0 counts as 1).
inline constexpr Money kMostIncome = 2147483647;
inline constexpr std::int32_t kMostTreasuries = std::numeric_limits<std::int32_t>::max();

// The least daily income in 1..kMostIncome with which `balance` reaches `goal` on or before
// `targetDay`, or nullopt when none does (targetDay before `day`, or today itself with the goal not
// yet reached, or not even kMostIncome a day). 1 when the goal is already reached. Every step of
// the projection is monotone in the income: with a factor of 1 the answer is closed-form, above 1
// a few ReachDay checks around an estimate find it. Throws std::invalid_argument for a factor
// ReachDay rejects.
std::optional<Money> LeastIncomeBy(Money balance, Money goal, DayNumber day, double factor,
                                   DayNumber targetDay);

// The reach day with `treasuries` treasuries: ReachDay with WeekFactor(treasuries).
DayNumber ReachDayWithTreasuries(std::int32_t treasuries, Money income, Money balance, Money goal,
                                 DayNumber day);

// The least treasury count in 0..kMostTreasuries with which `balance` reaches `goal` on or before
// `targetDay`, or nullopt when none does. The reach day never gets later as the count grows, so
// the counts are bisected.
std::optional<std::int32_t> LeastTreasuriesBy(Money income, Money balance, Money goal,
                                              DayNumber day, DayNumber targetDay);

} // namespace vorek
