/*
 * Builds the calculate command's Calculation along one shared path. RunCalculation reads field
 * texts through ReadFields, WhatIfCalculation builds the same state from numbers, and
 * CalculationOf turns numbers into texts for RunCalculation. Answer then projects the reach day
 * and runs the week-saving search from it. SearchState carries the balance and goal in and the
 * search's trial amount out.
 */
#include "command/Calculation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vorek {
namespace {

// The command's answers for the inputs in `result`, whose balance and goal `state` holds: the
// reach day, then the week-saving search with `pump`; `beforeSearch` runs between the two.
void Answer(Calculation& result, SearchState& state, const Pump& pump,
            const std::function<void()>& beforeSearch) {
    // The search starts from the reach day, so this comes before FindDecWeekGold and before
    // beforeSearch, which shows it.
    result.BaseDay =
        ReachDay(result.Income, result.Balance, result.Goal, result.Today, result.WeekFactor);
    if (beforeSearch)
        beforeSearch();
    result.Outcome = FindDecWeekGold(state, result.Income, result.Today, result.WeekFactor,
                                     result.BaseDay, pump);
    result.Answer = state.TrialMoney;
}

} // namespace

CalculationRun RunCalculation(FieldTexts texts, SearchState& state, const Pump& pump,
                              const BeforeSearch& beforeSearch) {
    CalculationRun run;
    // ReadFields rewrites zero texts in place, so the texts move into run only afterwards; the
    // rewrites survive even when reading fails.
    const std::optional<FieldValues> read = ReadFields(texts, state);
    run.Texts = std::move(texts);
    if (!read)
        return run;

    // Balance and Goal come from state, where ReadFields left them, not from FieldValues.
    Calculation result{.Treasuries = read->Treasuries,
                       .WeekFactor = read->WeekFactor,
                       .Income = read->DayIncome,
                       .Today = read->Today,
                       .Balance = state.StartMoney,
                       .Goal = state.NeedSum};
    // The callback gets no outcome, so the panels show the counting text while the search runs.
    Answer(result, state, pump, [&] {
        if (beforeSearch)
            beforeSearch(run.Texts, MakeResultTexts(result.BaseDay, std::nullopt, state));
    });
    run.Shown = MakeResultTexts(result.BaseDay, result.Outcome, state);
    // Cleared only after MakeResultTexts has worded the cancel, so that run reports it and the
    // next one starts clear.
    if (result.Outcome == SearchOutcome::Cancelled)
        state.Aborted = false;
    run.Result = result;
    return run;
}

WhatIfValues ValuesOf(const Calculation& calculation) {
    return {.Treasuries = calculation.Treasuries,
            .Income = static_cast<std::int32_t>(calculation.Income),
            .Balance = static_cast<std::int32_t>(calculation.Balance),
            .Goal = static_cast<std::int32_t>(calculation.Goal)};
}

Calculation WhatIfCalculation(DayNumber today, const WhatIfValues& values) {
    // The checks come before any cast, so a negative value throws instead of reaching the
    // calculation.
    if (values.Treasuries < 0 || values.Income < 0 || values.Balance < 0 || values.Goal < 0)
        throw std::invalid_argument("WhatIfCalculation: a negative value");
    SearchState state{.StartMoney = static_cast<Money>(values.Balance),
                      .NeedSum = static_cast<Money>(values.Goal)};
    Calculation result{.Treasuries = values.Treasuries,
                       .WeekFactor = WeekFactor(values.Treasuries),
                       .Income = static_cast<Money>(std::max(values.Income, 1)),
                       .Today = today,
                       .Balance = state.StartMoney,
                       .Goal = state.NeedSum};
    // No pump and no beforeSearch, so the search runs to its end without handling events.
    Answer(result, state, [] {}, {});
    return result;
}

Calculation CalculationOf(std::int32_t treasuries, std::int32_t income, std::int32_t month,
                          std::int32_t week, std::int32_t day, std::int32_t balance,
                          std::int32_t goal) {
    const auto text = [](std::int32_t value) { return QString::number(value); };
    SearchState state;
    // The numbers go through the same text reading as the window, so a zero income, month, week or
    // day becomes 1 there too.
    const CalculationRun run = RunCalculation({.RampartsE = text(treasuries),
                                               .DayMoneyE = text(income),
                                               .MonthE = text(month),
                                               .WeekE = text(week),
                                               .DayE = text(day),
                                               .MoneyE = text(balance),
                                               .SumE = text(goal)},
                                              state, [] {});
    // No Result means a text did not read, such as a negative treasury count.
    if (!run.Result)
        throw std::invalid_argument("CalculationOf: a value the fields refuse");
    return *run.Result;
}

} // namespace vorek
