#pragma once
// The answers the plan gives after the reach day, as numbers: «Раньше на недели» and
// «Сокровищницы». The plan window words them, the exports and the command line write them.

#include "calc/Calendar.h"
#include "calc/Projection.h"
#include "calc/WhatIf.h"
#include "command/Calculation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vorek {

// The most rows «Раньше на недели» has.
inline constexpr int kMostWeeksEarlier = 8;
// The treasury counts «Сокровищницы» compares, relative to the count typed.
inline constexpr int kTreasurySteps[] = {-1, 0, 1, 2, 5};

struct TreasuryRow {
    std::int32_t Count;
    DayNumber ReachDay;
    bool Typed; // the count of the calculation
    friend bool operator==(const TreasuryRow&, const TreasuryRow&) = default;
};

struct PlanTables {
    // Rows for 1, 2, ... weeks before the reach day, as long as the target is not before today.
    std::vector<EarlierRow> Earlier;
    // The counts of kTreasurySteps that lie in 0..2147483647, each with its reach day.
    std::vector<TreasuryRow> Treasuries;
    // The day a week before the reach day; none when the goal is less than a week away, so that
    // a week earlier would be before today.
    std::optional<DayNumber> WeekEarlierDay;
    // The least treasury count that reaches the goal by WeekEarlierDay with the balance typed;
    // none when no count does or there is no such day.
    std::optional<std::int32_t> LeastTreasuries;

    bool GoalWithinAWeek() const { return !WeekEarlierDay; }
    friend bool operator==(const PlanTables&, const PlanTables&) = default;
};

// Both tables for a successful calculation. Throws what the calculation throws for inputs it
// rejects (none that the fields let through).
PlanTables MakePlanTables(const Calculation& calculation);

} // namespace vorek
