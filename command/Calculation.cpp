#include "command/Calculation.h"

#include <stdexcept>
#include <utility>

namespace vorek {

CalculationRun RunCalculation(FieldTexts texts, SearchState& state, const Pump& pump,
                              const BeforeSearch& beforeSearch) {
    CalculationRun run;
    const std::optional<FieldValues> read = ReadFields(texts, state);
    run.Texts = std::move(texts);
    if (!read)
        return run;

    Calculation result{.Treasuries = read->Treasuries,
                       .WeekFactor = read->WeekFactor,
                       .Income = read->DayIncome,
                       .Today = read->Today,
                       .Balance = state.StartMoney,
                       .Goal = state.NeedSum};
    result.BaseDay =
        ReachDay(result.Income, result.Balance, result.Goal, result.Today, result.WeekFactor);
    if (beforeSearch)
        beforeSearch(run.Texts, MakeResultTexts(result.BaseDay, std::nullopt, state));
    result.Outcome = FindDecWeekGold(state, result.Income, result.Today, result.WeekFactor,
                                     result.BaseDay, pump);
    result.Answer = state.TrialMoney;
    run.Shown = MakeResultTexts(result.BaseDay, result.Outcome, state);
    if (result.Outcome == SearchOutcome::Cancelled)
        state.Aborted = false;
    run.Result = result;
    return run;
}

Calculation CalculationOf(std::int32_t treasuries, std::int32_t income, std::int32_t month,
                          std::int32_t week, std::int32_t day, std::int32_t balance,
                          std::int32_t goal) {
    const auto text = [](std::int32_t value) { return QString::number(value); };
    SearchState state;
    const CalculationRun run = RunCalculation({.RampartsE = text(treasuries),
                                               .DayMoneyE = text(income),
                                               .MonthE = text(month),
                                               .WeekE = text(week),
                                               .DayE = text(day),
                                               .MoneyE = text(balance),
                                               .SumE = text(goal)},
                                              state, [] {});
    if (!run.Result)
        throw std::invalid_argument("CalculationOf: a value the fields refuse");
    return *run.Result;
}

} // namespace vorek
