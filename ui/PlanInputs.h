#pragma once
// What one successful calculation of the main window hands to the plan: the inputs it used and
// the answers it showed.

#include "Calendar.h"
#include "Projection.h"
#include "Search.h"

#include <cstdint>

namespace vorek {

struct PlanInputs {
    std::int32_t Treasuries = 0;
    double WeekFactor = 1.0;
    Money Income = 1;
    DayNumber Today = 1;
    Money Balance = 0;
    Money Goal = 0;
    DayNumber BaseDay = 1; // the reach day shown in the main window
    SearchOutcome Outcome = SearchOutcome::NoSaving;
    Money Answer = 0; // the least balance that gains a week; meaningful when Outcome is Found
    friend bool operator==(const PlanInputs&, const PlanInputs&) = default;
};

} // namespace vorek
