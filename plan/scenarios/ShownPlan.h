#pragma once
// What the plan shows of one scenario, computed once for every part and export that shows it: the
// scenario with the inputs shown (a what-if's for «Как есть»), its plan and path, its tables, and
// the path of the least balance that gains a week; and how the plan's parts word its outcomes.

#include "calc/Events.h"
#include "calc/PlanPath.h"
#include "command/Scenario.h"

#include <QString>

#include <memory>
#include <optional>

namespace vorek {

struct ShownPlan {
    // Throws std::invalid_argument, in Russian, as PlanOf does. With `before`, what was shown of
    // the same events a moment ago (a what-if's step), whose prepared events the plan then takes.
    explicit ShownPlan(Scenario scenario, const ShownPlan* before = nullptr);

    Scenario Shown;
    SavingsPlan Plan;
    std::shared_ptr<const PlanPath> Path;
    ScenarioTables Tables;
    // The plan with the least balance that reaches the goal a week earlier; null when none does.
    std::shared_ptr<const PlanPath> Earlier;

    bool HasEvents() const { return Plan.HasEvents(); }
    // The outcome as the plan words it, its numbers grouped in threes (ReachText); `added`, the
    // purchase a row adds after the plan's events.
    QString ReachWords(const ReachOutcome& outcome,
                       const std::optional<Event>& added = std::nullopt) const;
};

// The outcome of a row against the plan's own, for a «Разница» column: the days earlier or later
// (DaysDifference) where both reach the goal, else a dash.
QString DifferenceText(const ReachOutcome& row, const ReachOutcome& plan);

} // namespace vorek
