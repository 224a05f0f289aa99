/*
 * Keeps one computed result per scenario value. of() returns a kept result whose scenario equals
 * the one asked, or else computes and keeps a new one. keepOnly() drops results that no listed
 * scenario equals, so kept_ does not grow with every edit.
 */
#include "plan/scenarios/ScenarioResults.h"

#include <algorithm>
#include <utility>

namespace vorek {

std::shared_ptr<const ScenarioResult> ScenarioResults::of(const Scenario& scenario,
                                                          std::shared_ptr<const PlanPath> path) {
    // Matched by value, so a scenario changed in any field misses here and gets a new result.
    for (const std::shared_ptr<const ScenarioResult>& result : kept_)
        if (result->Of == scenario)
            return result;
    if (!path)
        path = std::make_shared<PlanPath>(PlanOf(scenario));
    const ReachOutcome& reach = path->Outcome();
    std::optional<MoneyMoved> moved;
    if (reach.Reached())
        moved = MoneyMovedBy(path->Plan(), reach.Day);
    auto result = std::make_shared<const ScenarioResult>(
        ScenarioResult{scenario, std::move(path), std::move(moved)});
    kept_.push_back(result);
    return result;
}

void ScenarioResults::keepOnly(const std::vector<const Scenario*>& live) {
    std::erase_if(kept_, [&](const std::shared_ptr<const ScenarioResult>& result) {
        return std::none_of(live.begin(), live.end(),
                            [&](const Scenario* scenario) { return result->Of == *scenario; });
    });
}

} // namespace vorek
