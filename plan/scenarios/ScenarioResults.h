#pragma once
// Each scenario's path and the money its events move up to its reach day, computed once for as
// long as the scenario stays as it is: the chart's other lines and the comparison of «Сценарии»
// read them on every update of the plan, which changes one scenario at most.

#include "calc/PlanAnswers.h"
#include "calc/PlanPath.h"
#include "command/Scenario.h"

#include <memory>
#include <optional>
#include <vector>

namespace vorek {

struct ScenarioResult {
    Scenario Of;
    std::shared_ptr<const PlanPath> Path;
    // What the events put in and took out up to the reach day; none when the goal is not reached.
    std::optional<MoneyMoved> Moved;
};

class ScenarioResults {
public:
    // The scenario's result, computed unless it is kept; `path`, when given, is its path already.
    // Throws as PlanOf does.
    std::shared_ptr<const ScenarioResult> of(const Scenario& scenario,
                                             std::shared_ptr<const PlanPath> path = nullptr);
    // Forgets every result but those of these scenarios.
    void keepOnly(const std::vector<const Scenario*>& live);

private:
    std::vector<std::shared_ptr<const ScenarioResult>> kept_;
};

} // namespace vorek
