/*
 * Fills both plan tables from one Calculation: WeeksEarlier gives the earlier rows, each treasury
 * step gives a reach day, and LeastTreasuriesBy runs only when a day a week earlier exists.
 */
#include "command/PlanTables.h"

#include <limits>

namespace vorek {

PlanTables MakePlanTables(const Calculation& c) {
    PlanTables tables;
    tables.Earlier =
        WeeksEarlier(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor, kMostWeeksEarlier);
    for (const int step : kTreasurySteps) {
        // Widened so that 2147483647 + 5 cannot overflow; a count of 0 with step -1 gives -1 and
        // is skipped.
        const std::int64_t count = std::int64_t{c.Treasuries} + step;
        if (count < 0 || count > std::numeric_limits<std::int32_t>::max())
            continue;
        const auto treasuries = static_cast<std::int32_t>(count);
        tables.Treasuries.push_back(
            {treasuries, ReachDayWithTreasuries(treasuries, c.Income, c.Balance, c.Goal, c.Today),
             step == 0});
    }
    tables.WeekEarlierDay = WeeksBefore(c.BaseDay, c.Today);
    if (tables.WeekEarlierDay)
        tables.LeastTreasuries =
            LeastTreasuriesBy(c.Income, c.Balance, c.Goal, c.Today, *tables.WeekEarlierDay);
    return tables;
}

} // namespace vorek
