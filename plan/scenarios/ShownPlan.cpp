/*
 * Builds everything shown of one scenario in the constructor, in member order: the plan, its path,
 * its tables, and, when the tables list an earlier week, a second path that starts from that
 * week's needed balance.
 */
#include "plan/scenarios/ShownPlan.h"

#include "command/EventTexts.h"
#include "report/PlanTexts.h"

#include <utility>

namespace vorek {

namespace {

SavingsPlan PlanOf(const Scenario& scenario, const ShownPlan* before) {
    // Only the inputs differ, so the earlier plan is reused with the new inputs.
    if (before != nullptr && before->Shown.Events == scenario.Events)
        return before->Plan.WithInputs(scenario.Inputs);
    return vorek::PlanOf(scenario);
}

} // namespace

ShownPlan::ShownPlan(Scenario scenario, const ShownPlan* before)
    : Shown(std::move(scenario))
    , Plan(PlanOf(Shown, before))
    , Path(std::make_shared<PlanPath>(Plan))
    , Tables(MakeScenarioTables(Plan)) {
    if (!Tables.Earlier.empty()) {
        PlanInputs least = Plan.Inputs();
        least.Balance = Tables.Earlier.front().Need;
        Earlier = std::make_shared<PlanPath>(Plan.WithInputs(least));
    }
}

QString ShownPlan::ReachWords(const ReachOutcome& outcome,
                              const std::optional<Event>& added) const {
    return ReachText(outcome, Plan.Events(), added, RussianLocale());
}

// For example, with the row reached on day 120 and the plan on day 113, DaysDifference receives 7.
QString DifferenceText(const ReachOutcome& row, const ReachOutcome& plan) {
    if (!row.Reached() || !plan.Reached())
        return QStringLiteral("—");
    return DaysDifference(row.Day - plan.Day);
}

} // namespace vorek
