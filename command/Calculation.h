#pragma once
// What one press of «Ну и сколько дней нам копать?» computes, with no widget: the seven field
// texts read, the reach day, the week-saving search, and the texts of the result panels. The main
// window shows what it gives; the plan and the command line take the same values.

#include "calc/Calendar.h"
#include "calc/Projection.h"
#include "calc/Search.h"
#include "command/FieldReading.h"
#include "command/ResultTexts.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vorek {

// One successful calculation: the inputs as it read them (after the rewrites of zero fields) and
// its answers.
struct Calculation {
    std::int32_t Treasuries = 0;
    double WeekFactor = 1.0;
    Money Income = 1;
    DayNumber Today = 1;
    Money Balance = 0;
    Money Goal = 0;
    DayNumber BaseDay = 1; // the reach day
    SearchOutcome Outcome = SearchOutcome::NoSaving;
    Money Answer = 0; // the least balance that gains a week; meaningful when Outcome is Found
    friend bool operator==(const Calculation&, const Calculation&) = default;
};

struct CalculationRun {
    // The field texts afterwards: a zero income or date part reads "1", also when a later field
    // failed.
    FieldTexts Texts;
    // None when a field did not read; the window then shows its message box.
    std::optional<Calculation> Result;
    // The result panels' final texts; meaningful only with a Result.
    ResultTexts Shown;
};

// Called once the reach day is known and before the search pumps events, with the field texts
// rewritten and the result panels' texts while the search runs.
using BeforeSearch = std::function<void(const FieldTexts& texts, const ResultTexts& counting)>;

// The calculate command on field texts: reads them into `state` (ReadFields), projects the reach
// day, runs the week-saving search with `pump` (FindDecWeekGold) and words the outcome. A cancel
// that reached the search through `pump` is reported once: Aborted is false again afterwards.
// Throws only what the calculation throws for inputs the reading lets through (none today).
CalculationRun RunCalculation(FieldTexts texts, SearchState& state, const Pump& pump,
                              const BeforeSearch& beforeSearch = {});

// The four inputs a what-if changes; the date stays that of the calculation it starts from.
struct WhatIfValues {
    std::int32_t Treasuries = 0;
    std::int32_t Income = 1;
    std::int32_t Balance = 0;
    std::int32_t Goal = 0;
    friend bool operator==(const WhatIfValues&, const WhatIfValues&) = default;
};

// The inputs of a calculation as a what-if starts from them.
WhatIfValues ValuesOf(const Calculation& calculation);

// What the calculate command gives on day `today` for these values, as if they were typed into
// its fields with the date fields giving `today`: an income of 0 counts as 1, and the search runs
// without pumping events, so that nothing cancels it. Throws std::invalid_argument for a negative
// value, which no field lets through.
Calculation WhatIfCalculation(DayNumber today, const WhatIfValues& values);

// The calculation of typed values, as if the seven fields held their decimal texts: for tests,
// benchmarks and tools that start from numbers. The search is not cancelled.
Calculation CalculationOf(std::int32_t treasuries, std::int32_t income, std::int32_t month,
                          std::int32_t week, std::int32_t day, std::int32_t balance,
                          std::int32_t goal);

} // namespace vorek
