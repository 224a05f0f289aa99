#pragma once
// The rules of the calculation stated as plainly as possible: one loop step per day and one
// candidate balance at a time, with the week start in native 80-bit long double where the CPU has
// it. Slow on purpose; the fast calculation must agree with it on every input.

#include "Search.h"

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

} // namespace oracle
