#pragma once
// The rules of the calculation stated as plainly as possible: one loop step per day and one
// candidate balance at a time, with the week start in native 80-bit long double where the CPU has
// it. Slow on purpose; the fast calculation must agree with it on every input.

#include "calc/Search.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace oracle {

using vorek::DayNumber;
using vorek::Money;

// Day by day from `day`: every following day adds the income, except a week start (day mod 7 = 1,
// floored) that sets the balance to truncate(balance * factor + income) in long double (on CPUs
// without the x87 format, vorek::WeekStart, which the tests hold to that format's results).
DayNumber ReachDayLiteral(Money income, Money balance, Money goal, DayNumber day, double factor);

// Tries StartMoney, StartMoney + 1, ... up to NeedSum, calling pump before each try.
vorek::SearchOutcome FindDecWeekGoldLiteral(vorek::SearchState& state, Money income, DayNumber day,
                                            double factor, DayNumber baseDay,
                                            const vorek::Pump& pump);

// Tries the starting balances 0, 1, 2, ... and returns the first whose ReachDayLiteral is on or
// before targetDay; nullopt when targetDay is before `day`.
std::optional<Money> LeastBalanceByLiteral(Money income, Money goal, DayNumber day, double factor,
                                           DayNumber targetDay);

// Tries the treasury counts 0, 1, 2, ... and returns the first whose ReachDayLiteral is on or
// before targetDay. From the count 10 * goal on, the factor is above the goal: every week start
// from a positive balance reaches the goal at once and one from 0 gives the income whatever the
// factor, so no larger count changes the projection and the tries stop there.
std::optional<std::int32_t> LeastTreasuriesByLiteral(Money income, Money balance, Money goal,
                                                     DayNumber day, DayNumber targetDay);

// Tries the daily incomes 1, 2, 3, ... and returns the first whose ReachDayLiteral is on or before
// targetDay. An income of at least the goal reaches it the day after today, so no income beyond
// max(goal, 1) can be the first and the tries stop there (or at 2147483647, the largest income).
std::optional<Money> LeastIncomeByLiteral(Money balance, Money goal, DayNumber day, double factor,
                                          DayNumber targetDay);

// The balance at the end of every day from `day` to lastDay, day by day as ReachDayLiteral
// steps: element i is the balance on day + i.
std::vector<std::uint64_t> BalancesLiteral(Money income, Money balance, DayNumber day,
                                           double factor, DayNumber lastDay);

} // namespace oracle
