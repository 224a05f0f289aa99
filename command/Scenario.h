#pragma once
// A scenario: the calculation's inputs and the events, under a name («Как есть», «Купить сейчас»,
// «Подождать месяц»). The plan's scenarios, the scenario file (command/ScenarioFormat.h) and the
// command line hold scenarios; this is where one becomes a SavingsPlan and where the plan's
// answers with events are gathered, every number from calc/.

#include "calc/Calendar.h"
#include "calc/Events.h"
#include "calc/PlanAnswers.h"
#include "calc/Projection.h"
#include "calc/WhatIf.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorek {

// The most events one scenario holds, and the most scenarios one file holds: far more than a
// saver types, few enough that every answer stays quick (each event costs about one projection).
inline constexpr std::size_t kMostEvents = 1000;
inline constexpr std::size_t kMostScenarios = 100;
// The longest name, in characters.
inline constexpr qsizetype kLongestScenarioName = 100;

// The scenario the plan starts from: the main window's last calculation, without events.
inline const QString kCurrentScenarioName = QStringLiteral("Как есть");

// The largest number an input field takes, and so a scenario's treasuries, income, balance and
// goal.
inline constexpr std::int64_t kLargestInput = 2147483647;

struct Scenario {
    QString Name;
    // As the main window reads its fields: treasuries, balance and goal 0 to kLargestInput, an
    // income 1 to kLargestInput.
    PlanInputs Inputs;
    // In the order the user gave them, which orders the withdrawals of one day.
    std::vector<Event> Events;
    friend bool operator==(const Scenario&, const Scenario&) = default;
};

// The inputs a calculation read (after the fields' rewrites).
PlanInputs InputsOf(const Calculation& calculation);

// The inputs as the «Что если» strip and WhatIfCalculation take them, without their date.
WhatIfValues ValuesOf(const PlanInputs& inputs);

// The numbers an event of each kind takes, both ends included: its Amount (the sum of a deposit
// or withdrawal, the daily income, the price of a purchase) and its Count (the treasuries from
// that day, or bought); nullopt where the kind has no such number. An income takes what the
// income field takes, a sum or price any 32-bit amount.
struct NumberRange {
    std::int64_t Least;
    std::int64_t Most;
    bool Holds(std::int64_t n) const { return n >= Least && n <= Most; }
};
std::optional<NumberRange> AmountRange(EventKind kind);
std::optional<NumberRange> CountRange(EventKind kind);

// Why the scenario cannot be held, in Russian, or nullopt: a name empty, of blanks only or longer
// than kLongestScenarioName; an input outside what the fields take; more than kMostEvents events;
// an event with a problem (EventProblem, or a number outside its range), named by its number from
// 1. A scenario without a problem makes a plan.
std::optional<QString> ScenarioProblem(const Scenario& scenario);

// The scenario's plan. Throws std::invalid_argument, in Russian, as SavingsPlan does; never for a
// scenario without a problem.
SavingsPlan PlanOf(const Scenario& scenario);

// A row of «Сокровищницы» with events: the outcome with that count typed instead.
struct TreasuryOutcomeRow {
    std::int32_t Count;
    ReachOutcome Reach;
    bool Typed; // the count of the scenario
    friend bool operator==(const TreasuryOutcomeRow&, const TreasuryOutcomeRow&) = default;
};

// The plan's own tables, following its events: without events, the numbers MakePlanTables gives
// for the same inputs.
struct ScenarioTables {
    ReachOutcome Reach;
    // «Раньше на недели» (WeeksEarlier, up to kMostWeeksEarlier rows); row 1 is the extra money
    // today that gains a week. Empty unless the goal is reached.
    std::vector<EarlierRow> Earlier;
    // The counts of kTreasurySteps that lie in 0..kMostTreasuries.
    std::vector<TreasuryOutcomeRow> Treasuries;
    // A week before the reach day; none when the goal is not reached or is less than a week away.
    std::optional<DayNumber> WeekEarlierDay;
    // The least count that reaches the goal by WeekEarlierDay (LeastTreasuriesBy); none when
    // there is no such day or no count does.
    std::optional<std::int32_t> LeastTreasuries;
    friend bool operator==(const ScenarioTables&, const ScenarioTables&) = default;
};

ScenarioTables MakeScenarioTables(const SavingsPlan& plan);

// The answers asked for beside the tables: a treasury's price, a date, and a count to buy at that
// price.
struct ScenarioQuestions {
    std::optional<Money> Price = std::nullopt;      // the purchase rows, break-even prices
    std::optional<DayNumber> ByDate = std::nullopt; // «К дате», for a date after today
    std::optional<std::int32_t> BuyCount = std::nullopt; // «Когда купить», 1 or more, with a Price
};

struct ScenarioAnswers {
    ScenarioTables Tables;
    std::optional<PlanPriceTable> Prices;   // with a Price
    std::optional<PlanBreakEven> BreakEven; // with a Price
    std::optional<PlanDateAnswer> ByDate;   // with a date after today
    std::optional<BuyLaterTable> BuyLater;  // with a Price and a BuyCount
};

// Every answer asked for. Throws std::invalid_argument for a BuyCount below 1.
ScenarioAnswers AnswerScenario(const SavingsPlan& plan, const ScenarioQuestions& questions);

} // namespace vorek
