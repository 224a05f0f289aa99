#pragma once
// The scenarios the plan holds (command/Scenario.h), with no widget: «Как есть» first and always
// there, the main window's last calculation with the events the user gives it; after it the
// user's own, each made by copying the one shown and changed since. Which one the plan shows, and
// which the chart draws beside it. Nothing here is saved by itself; a file's scenarios replace
// them only whole (replaceAll).

#include "calc/Events.h"
#include "command/Scenario.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vorek {

class ScenarioList {
public:
    // «Как есть» alone, with the inputs it has before the main window's first calculation.
    ScenarioList();

    const std::vector<Scenario>& all() const { return scenarios_; }
    std::size_t count() const { return scenarios_.size(); }
    const Scenario& at(std::size_t index) const { return scenarios_.at(index); }
    // The main window's scenario is always the first.
    static constexpr std::size_t kMain = 0;

    std::size_t shown() const { return shown_; }
    const Scenario& shownScenario() const { return scenarios_[shown_]; }
    // Throws std::out_of_range for an index past the list.
    void show(std::size_t index);

    // Whether the chart draws the scenario beside the one shown (which it always draws).
    bool drawn(std::size_t index) const { return drawn_.at(index); }
    void setDrawn(std::size_t index, bool drawn);

    // «Как есть» takes the main window's inputs; its events stay.
    void setMainInputs(const PlanInputs& inputs);
    void setInputs(std::size_t index, const PlanInputs& inputs);
    void setEvents(std::size_t index, std::vector<Event> events);

    // A copy of the shown scenario with these inputs (those shown: a what-if's), after the last,
    // named «<name> (копия)» or, when that is taken, «<name> (копия 2)» and so on, drawn on the
    // chart and shown. Throws std::length_error when the list holds kMostScenarios already.
    std::size_t copyShown(const PlanInputs& inputs);
    bool full() const { return scenarios_.size() >= kMostScenarios; }

    // Why the scenario cannot take that name, in Russian, or nullopt when it took it: «Как есть»
    // keeps its own; a name is not blank, at most kLongestScenarioName characters, and differs from
    // the others'. Blanks around it are dropped.
    std::optional<QString> rename(std::size_t index, const QString& name);
    // Removes a scenario of the user's; «Как есть» stays. The one shown then is the one before.
    void remove(std::size_t index);

    // The scenarios of a file instead of all these: «Как есть» first, with the main window's
    // inputs as they are and the events of the file's «Как есть» (none when it has none), then the
    // others in the file's order, drawn on the chart; «Как есть» shown. Throws
    // std::length_error, changing nothing, where ReplaceProblem names a problem.
    void replaceAll(const std::vector<Scenario>& scenarios);
    // Why a file's scenarios cannot replace these, in Russian, or nullopt: with «Как есть» added
    // they would be more than kMostScenarios.
    static std::optional<QString> ReplaceProblem(const std::vector<Scenario>& scenarios);
    // What a file is written from: every scenario as it stands.
    const std::vector<Scenario>& toSave() const { return scenarios_; }

private:
    QString freeCopyName(const QString& of) const;
    bool nameTaken(const QString& name, std::size_t except) const;

    std::vector<Scenario> scenarios_;
    std::vector<bool> drawn_;
    std::size_t shown_ = kMain;
};

} // namespace vorek
