/*
 * Turns a named scenario into a SavingsPlan and collects the plan's answers for it.
 * ScenarioProblem checks a scenario step by step and returns only the first problem it finds, in
 * the order name, inputs, event count, today's date, then each event. A scenario that passes is
 * meant for PlanOf. MakeScenarioTables then builds the reach outcome, the earlier-weeks rows, one
 * row per treasury step and the least treasury count a week sooner. AnswerScenario adds only the
 * optional answers whose questions are set.
 */
#include "command/Scenario.h"

#include <limits>

namespace vorek {
namespace {

// Both ends are included, so Within(0, 0, 5) and Within(5, 0, 5) both hold.
bool Within(std::int64_t value, std::int64_t least, std::int64_t most) {
    return value >= least && value <= most;
}

} // namespace

PlanInputs InputsOf(const Calculation& c) {
    return {.Treasuries = c.Treasuries,
            .Income = c.Income,
            .Balance = c.Balance,
            .Goal = c.Goal,
            .Today = c.Today};
}

WhatIfValues ValuesOf(const PlanInputs& in) {
    return {.Treasuries = in.Treasuries,
            .Income = static_cast<std::int32_t>(in.Income),
            .Balance = static_cast<std::int32_t>(in.Balance),
            .Goal = static_cast<std::int32_t>(in.Goal)};
}

// A purchase price may be 0, but a deposit or withdrawal sum starts at 1. A treasuries event has
// no amount and falls through to nullopt.
std::optional<NumberRange> AmountRange(EventKind kind) {
    switch (kind) {
    case EventKind::Deposit:
    case EventKind::Withdrawal:
        return NumberRange{1, std::numeric_limits<Money>::max()};
    case EventKind::Income:
        return NumberRange{1, kMostIncome};
    case EventKind::Purchase:
        return NumberRange{0, std::numeric_limits<Money>::max()};
    case EventKind::Treasuries:
        break;
    }
    return std::nullopt;
}

// A treasuries event may set the count to 0, but a purchase buys at least 1. Sums and income carry
// no count.
std::optional<NumberRange> CountRange(EventKind kind) {
    switch (kind) {
    case EventKind::Treasuries:
        return NumberRange{0, kMostTreasuries};
    case EventKind::Purchase:
        return NumberRange{1, kMostTreasuries};
    case EventKind::Deposit:
    case EventKind::Withdrawal:
    case EventKind::Income:
        break;
    }
    return std::nullopt;
}

std::optional<QString> ScenarioProblem(const Scenario& scenario) {
    if (scenario.Name.trimmed().isEmpty())
        return QStringLiteral("у сценария нет имени");
    if (scenario.Name.size() > kLongestScenarioName)
        return QStringLiteral("имя сценария длиннее %1 знаков").arg(kLongestScenarioName);
    const PlanInputs& in = scenario.Inputs;
    // Income starts at 1 and the other three inputs at 0, matching what the window's fields
    // accept.
    if (!Within(in.Treasuries, 0, kLargestInput) || !Within(in.Income, 1, kLargestInput) ||
        !Within(in.Balance, 0, kLargestInput) || !Within(in.Goal, 0, kLargestInput))
        return QStringLiteral("данные вне того, что берут поля окна");
    if (scenario.Events.size() > kMostEvents)
        return QStringLiteral("событий %1, а в сценарии их может быть не больше %2")
            .arg(scenario.Events.size())
            .arg(kMostEvents);
    // Today must lie in the plan calendar only when there are events. A scenario without events
    // passes with any date here.
    if (!scenario.Events.empty() && !Within(in.Today, kEarliestPlanDay, kLatestPlanDay))
        return QStringLiteral("сегодняшний день вне календаря плана");
    for (std::size_t i = 0; i < scenario.Events.size(); ++i) {
        const Event& event = scenario.Events[i];
        std::optional<QString> problem;
        const std::optional<NumberRange> amount = AmountRange(event.Kind);
        const std::optional<NumberRange> count = CountRange(event.Kind);
        // Checks run in a fixed order: EventProblem, then the amount range, then the count range.
        // Only the first failure is kept, and events are numbered from 1, so index 2 is reported
        // as «событие 3».
        if (const std::optional<std::string> calc = EventProblem(event))
            problem = QString::fromStdString(*calc);
        else if (amount && !amount->Holds(event.Amount))
            problem = QStringLiteral("сумма %1 вне %2..%3")
                          .arg(event.Amount)
                          .arg(amount->Least)
                          .arg(amount->Most);
        else if (count && !count->Holds(event.Count))
            problem = QStringLiteral("число сокровищниц %1 вне %2..%3")
                          .arg(event.Count)
                          .arg(count->Least)
                          .arg(count->Most);
        if (problem)
            return QStringLiteral("событие %1: %2").arg(i + 1).arg(*problem);
    }
    return std::nullopt;
}

SavingsPlan PlanOf(const Scenario& scenario) {
    return SavingsPlan(scenario.Inputs, scenario.Events);
}

ScenarioTables MakeScenarioTables(const SavingsPlan& plan) {
    const PlanInputs& in = plan.Inputs();
    ScenarioTables tables;
    tables.Reach = Reach(plan);
    tables.Earlier = WeeksEarlier(plan, kMostWeeksEarlier);
    for (const int step : kTreasurySteps) {
        // The sum is taken in 64 bits so that a count near the 32-bit limit plus a step cannot
        // overflow before the range check. A step that takes the count below 0 or above
        // kMostTreasuries drops its row.
        const std::int64_t count = std::int64_t{in.Treasuries} + step;
        if (!Within(count, 0, kMostTreasuries))
            continue;
        const auto treasuries = static_cast<std::int32_t>(count);
        // The step-0 row reuses the Reach already computed instead of projecting again, and it is
        // the only row marked Typed.
        tables.Treasuries.push_back(
            {treasuries, step == 0 ? tables.Reach : ReachWithTreasuries(plan, treasuries),
             step == 0});
    }
    // WeekEarlierDay is looked for only once the goal is reached. LeastTreasuries then depends on
    // it, so these two steps must stay in this order.
    if (tables.Reach.Reached())
        tables.WeekEarlierDay = WeeksBefore(tables.Reach.Day, in.Today);
    if (tables.WeekEarlierDay)
        tables.LeastTreasuries = LeastTreasuriesBy(plan, *tables.WeekEarlierDay);
    return tables;
}

ScenarioAnswers AnswerScenario(const SavingsPlan& plan, const ScenarioQuestions& questions) {
    ScenarioAnswers answers;
    answers.Tables = MakeScenarioTables(plan);
    // The purchase rows and break-even prices need a Price. When to buy needs both a Price and a
    // BuyCount, so a BuyCount given alone is ignored.
    if (questions.Price) {
        answers.Prices = PriceRows(plan, *questions.Price);
        answers.BreakEven = BreakEvenPrices(plan);
        if (questions.BuyCount)
            answers.BuyLater = WhenToBuy(plan, *questions.Price, *questions.BuyCount);
    }
    if (questions.ByDate)
        answers.ByDate = AnswerByDate(plan, *questions.ByDate);
    return answers;
}

} // namespace vorek
