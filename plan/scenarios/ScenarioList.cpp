/*
 * Keeps the ordered list of scenarios with a drawn flag for each and the index of the one shown.
 * The main scenario sits at kMain under kCurrentScenarioName, and neither remove nor rename can
 * take it away, while replaceAll puts it back first. So scenarios_ is never empty and shown_
 * always names an existing scenario. drawn_ grows and shrinks with scenarios_, one flag per
 * scenario.
 */
#include "plan/scenarios/ScenarioList.h"

#include <stdexcept>

namespace vorek {

ScenarioList::ScenarioList()
    : scenarios_{{kCurrentScenarioName, PlanInputs{}, {}}}
    , drawn_{true} {}

void ScenarioList::show(std::size_t index) {
    if (index >= scenarios_.size())
        throw std::out_of_range("Нет сценария с номером " + std::to_string(index + 1));
    shown_ = index;
}

void ScenarioList::setDrawn(std::size_t index, bool drawn) {
    drawn_.at(index) = drawn;
}

void ScenarioList::setMainInputs(const PlanInputs& inputs) {
    // Unchecked indexing is enough here, because the main scenario always exists.
    scenarios_[kMain].Inputs = inputs;
}

void ScenarioList::setInputs(std::size_t index, const PlanInputs& inputs) {
    scenarios_.at(index).Inputs = inputs;
}

void ScenarioList::setEvents(std::size_t index, std::vector<Event> events) {
    scenarios_.at(index).Events = std::move(events);
}

// Passing except equal to the list's size skips nothing, as freeCopyName does; rename passes the
// scenario's own index, so keeping its own name is not a clash.
bool ScenarioList::nameTaken(const QString& name, std::size_t except) const {
    for (std::size_t i = 0; i < scenarios_.size(); ++i)
        if (i != except && scenarios_[i].Name == name)
            return true;
    return false;
}

// The first free name of " (копия)", " (копия 2)", " (копия 3)" and so on wins. The base is cut so
// that base plus suffix stay within kLongestScenarioName, and trailing spaces left by the cut are
// trimmed.
QString ScenarioList::freeCopyName(const QString& of) const {
    for (int n = 1;; ++n) {
        const QString suffix =
            n == 1 ? QStringLiteral(" (копия)") : QStringLiteral(" (копия %1)").arg(n);
        // A long name gives up its end for the suffix.
        const QString name = of.left(kLongestScenarioName - suffix.size()).trimmed() + suffix;
        if (!nameTaken(name, scenarios_.size()))
            return name;
    }
}

std::size_t ScenarioList::copyShown(const PlanInputs& inputs) {
    if (full())
        throw std::length_error("В плане уже " + std::to_string(kMostScenarios) + " сценариев");
    // The copy keeps the shown scenario's events but takes the inputs passed in. It is drawn, and
    // it becomes the shown scenario.
    Scenario copy = shownScenario();
    copy.Name = freeCopyName(copy.Name);
    copy.Inputs = inputs;
    scenarios_.push_back(std::move(copy));
    drawn_.push_back(true);
    shown_ = scenarios_.size() - 1;
    return shown_;
}

std::optional<QString> ScenarioList::rename(std::size_t index, const QString& name) {
    if (index == kMain)
        return QStringLiteral("«%1» — главное окно, у него своё имя").arg(kCurrentScenarioName);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Впишите имя сценария");
    // Length is checked after trimming, so surrounding spaces do not count toward the limit.
    if (trimmed.size() > kLongestScenarioName)
        return QStringLiteral("Имя длиннее %1 знаков: в нём %2")
            .arg(kLongestScenarioName)
            .arg(trimmed.size());
    if (nameTaken(trimmed, index))
        return QStringLiteral("Сценарий «%1» уже есть: у каждого имя своё").arg(trimmed);
    scenarios_.at(index).Name = trimmed;
    return std::nullopt;
}

void ScenarioList::remove(std::size_t index) {
    // The main scenario and out-of-range indices are ignored.
    if (index == kMain || index >= scenarios_.size())
        return;
    scenarios_.erase(scenarios_.begin() + static_cast<std::ptrdiff_t>(index));
    drawn_.erase(drawn_.begin() + static_cast<std::ptrdiff_t>(index));
    // index is at least 1 here, so shown_ never goes below 0. Removing the shown scenario shows
    // the one before it; removing one before it keeps the same scenario shown.
    if (shown_ >= index)
        --shown_;
}

std::optional<QString> ScenarioList::ReplaceProblem(const std::vector<Scenario>& scenarios) {
    // A file that contains the main scenario is accepted at any size.
    for (const Scenario& scenario : scenarios)
        if (scenario.Name == kCurrentScenarioName)
            return std::nullopt;
    // Without the main scenario the list grows by one, so the file must hold fewer than
    // kMostScenarios.
    if (scenarios.size() < kMostScenarios)
        return std::nullopt;
    return QStringLiteral("в файле %1 сценариев и нет «%2»: вместе с ним их было бы больше %3")
        .arg(scenarios.size())
        .arg(kCurrentScenarioName)
        .arg(kMostScenarios);
}

void ScenarioList::replaceAll(const std::vector<Scenario>& scenarios) {
    if (const std::optional<QString> problem = ReplaceProblem(scenarios))
        throw std::length_error(problem->toStdString());
    // The main scenario keeps its current inputs and takes only its events from the file. If the
    // file names it twice, the events of the last one win.
    Scenario main{kCurrentScenarioName, scenarios_[kMain].Inputs, {}};
    std::vector<Scenario> others;
    for (const Scenario& scenario : scenarios) {
        if (scenario.Name == kCurrentScenarioName)
            main.Events = scenario.Events;
        else
            others.push_back(scenario);
    }
    scenarios_ = {std::move(main)};
    scenarios_.insert(scenarios_.end(), others.begin(), others.end());
    // After a replace every scenario is drawn and the main one is shown.
    drawn_.assign(scenarios_.size(), true);
    shown_ = kMain;
}

} // namespace vorek
