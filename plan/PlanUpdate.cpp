// What the plan window shows and how it follows the main window, «Что если», the events and the
// scenarios: every part recomputed for the scenario shown.

#include "plan/PlanWindow.h"

#include "command/ResultTexts.h"
#include "command/Scenario.h"
#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "plan/scenarios/ShownPlan.h"
#include "plan/share/PlanSharing.h"
#include "plan/weeks/WeekTable.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace vorek {

// The scenario list and the strip take the new calculation before anything is computed, because
// showParts reads both. The strip's base is set even while another scenario is shown, so that «Как
// в главном окне» later brings these values.
void PlanWindow::showPlan(const Calculation& calculation) {
    calculation_ = calculation;
    // A successful calculation replaces the earlier inputs, so the «По прежним данным» prefix that
    // markFailed set is dropped.
    failedSince_ = false;
    scenarios_.setMainInputs(InputsOf(calculation));
    strip_->setBase(ValuesOf(calculation));
    if (scenarios_.shown() != ScenarioList::kMain) {
        // Another scenario keeps its own values: the strip shows them, «Как в главном окне»
        // brings the main window's.
        const Scenario& scenario = scenarios_.shownScenario();
        strip_->showValues(ValuesOf(scenario.Inputs));
        showParts(WhatIfCalculation(scenario.Inputs.Today, ValuesOf(scenario.Inputs)));
        return;
    }
    showParts(calculation);
}

void PlanWindow::showWhatIf() {
    // Before the first calculation there are no base values, and showParts would dereference an
    // empty calculation_.
    if (!calculation_)
        return;
    const std::size_t shown = scenarios_.shown();
    if (shown != ScenarioList::kMain) {
        // The strip changes the scenario's own values, on its own date; an income of 0 counts as
        // 1, as in the main window.
        const Calculation whatIf =
            WhatIfCalculation(scenarios_.shownScenario().Inputs.Today, strip_->values());
        // The strip's values are stored in the shown scenario before showParts copies it from the
        // list. This way they are still there when the user comes back to this scenario.
        scenarios_.setInputs(shown, InputsOf(whatIf));
        showParts(whatIf);
        return;
    }
    const Calculation whatIf = WhatIfCalculation(calculation_->Today, strip_->values());
    // The same values give the main window's own calculation, a cancelled search included.
    showParts(ValuesOf(whatIf) == ValuesOf(*calculation_) ? *calculation_ : whatIf);
}

// plan_ is rebuilt first because every part below reads it. showWeeks must run before sharing_,
// which takes the rows_ it fills, and planShown is emitted only after every part is set.
void PlanWindow::showParts(const Calculation& shown) {
    shown_ = shown;
    const bool main = scenarios_.shown() == ScenarioList::kMain;
    // Only «Как есть» can be a what-if: another scenario differs from the main window's values by
    // design and is not flagged.
    whatIf_ = main && ValuesOf(shown) != ValuesOf(*calculation_);
    // This is a copy: for «Как есть» it takes the shown inputs, what-if values included, while the
    // stored main scenario keeps the main window's.
    Scenario scenario = scenarios_.shownScenario();
    if (main)
        scenario.Inputs = InputsOf(shown);
    // The previous ShownPlan is passed in while plan_ still holds it; the assignment releases it
    // only afterwards.
    plan_ = std::make_shared<const ShownPlan>(std::move(scenario), plan_.get());
    showWeeks();
    showChart();
    fillEarlier();
    treasuryPanel_->showPlan(plan_);
    byDate_->showPlan(plan_->Plan);
    events_->showScenario(plan_->Shown, plan_->Tables.Reach.Failure);
    showComparison();
    sharing_->setPlan(shown, whatIf_, rows_, plan_);
    showInputsLine();
    emit planShown(shown);
}

void PlanWindow::showWeeks() {
    // Without events, the rows of the path the plan had before them, number for number.
    const PlanPath& path = *plan_->Path;
    // The aliasing constructor points at the plain path but shares ownership of plan_->Path, so
    // that path lives as long as the rows hold it.
    rows_ = path.Plain() != nullptr ? std::make_shared<WeekRows>(std::shared_ptr<const BalancePath>(
                                          plan_->Path, path.Plain()))
                                    : std::make_shared<WeekRows>(plan_->Path);
    weeks_->setRows(rows_);
    const ReachOutcome& reach = plan_->Tables.Reach;
    QString end = QStringLiteral("цель на последней");
    // A failure takes precedence over an unreached goal. With neither, the description reads e.g.
    // "Недель: 12; цель на последней" and the hint is kCopyHint alone.
    if (rows_->Failure())
        end = QStringLiteral("дальше план не идёт: ") + rows_->FailureText(RussianLocale());
    else if (!reach.Reached())
        end = QStringLiteral("цель не наберётся, недели показаны, пока они не начнут повторяться");
    weeks_->view()->setAccessibleDescription(
        QStringLiteral("Недель: %1; %2").arg(rows_->Count()).arg(end));
    weeksHint_->setText(rows_->Failure() || !reach.Reached()
                            ? end[0].toUpper() + end.mid(1) + QStringLiteral(". ") + kCopyHint
                            : kCopyHint);
}

void PlanWindow::showChart() {
    PlanChart::Lines lines{.Typed = plan_->Path,
                           .Earlier = plan_->Earlier,
                           .Goal = plan_->Shown.Inputs.Goal,
                           .Reference = nullptr,
                           .Others = {},
                           .Name = plan_->Shown.Name};
    // A what-if draws the stored main scenario's path as its reference; whatIf_ is only true on
    // «Как есть».
    if (whatIf_)
        lines.Reference = results_.of(scenarios_.at(ScenarioList::kMain))->Path;
    // Other scenarios are drawn only when ticked, and never twice: the shown one is the Typed
    // line.
    for (std::size_t i = 0; i < scenarios_.count(); ++i)
        if (i != scenarios_.shown() && scenarios_.drawn(i))
            lines.Others.push_back({results_.of(scenarios_.at(i))->Path, scenarios_.at(i).Name});
    chart_->setPlan(std::move(lines));
}

void PlanWindow::showComparison() {
    std::vector<std::shared_ptr<const ScenarioResult>> results;
    std::vector<const Scenario*> live;
    for (std::size_t i = 0; i < scenarios_.count(); ++i) {
        // The shown scenario is taken from plan_ rather than the list, so a what-if of «Как есть»
        // is compared with its what-if inputs. Its own path is passed along; every other scenario
        // passes nullptr.
        const bool shown = i == scenarios_.shown();
        const Scenario& scenario = shown ? plan_->Shown : scenarios_.at(i);
        results.push_back(results_.of(scenario, shown ? plan_->Path : nullptr));
        live.push_back(&scenario);
    }
    // The main window's own, which the chart draws beside a what-if.
    live.push_back(&scenarios_.at(ScenarioList::kMain));
    results_.keepOnly(live);
    scenarioPanel_->showScenarios(scenarios_, results);
}

void PlanWindow::markFailed() {
    // The plan and shown_ stay as they are; only the inputs line changes.
    failedSince_ = true;
    showInputsLine();
}

QString PlanWindow::reachPart() const {
    const ReachOutcome& reach = plan_->Tables.Reach;
    const Calculation& main = *calculation_;
    if (!reach.Reached())
        return plan_->ReachWords(reach);
    const QString day = DayText(reach.Day);
    // Only «Как есть» compares with the main window's day. If a what-if moves the goal from day A
    // to day B, the text is "цель: B вместо A", while another scenario always gets the plain day.
    const bool sameAsMain =
        scenarios_.shown() == ScenarioList::kMain ? reach.Day == main.BaseDay : true;
    return QStringLiteral("цель: ") +
           (sameAsMain ? day : QStringLiteral("%1 вместо %2").arg(day, DayText(main.BaseDay)));
}

void PlanWindow::showInputsLine() {
    // shown_ is empty until the first showParts, so the line asks for a calculation instead.
    if (!shown_) {
        inputsLine_->setAnswer(QStringLiteral(
            "Плана ещё нет: введите данные в главном окне и нажмите «Ну и сколько дней нам "
            "копать?»."));
        setWindowTitle(kPlanTitle);
        return;
    }
    const PlanInputs& in = plan_->Shown.Inputs;
    const bool main = scenarios_.shown() == ScenarioList::kMain;
    const WhatIfValues base = ValuesOf(*calculation_);
    // A value of the what-if that differs from the main window's says so.
    const auto value = [main](auto shown, auto inMain, const QString& unit = QString()) {
        const QString text = QString::number(shown) + unit;
        return shown == inMain || !main
                   ? text
                   : QStringLiteral("%1 вместо %2").arg(text, QString::number(inMain) + unit);
    };
    const QString dollars = QStringLiteral(" $");
    const std::size_t events = plan_->Shown.Events.size();
    QString line =
        QStringLiteral("Сокровищниц: %1;  доход: %2 в день;  дата: %3;  на счёте: %4;  надо: "
                       "%5%6  →  %7")
            .arg(value(in.Treasuries, base.Treasuries),
                 value(in.Income, static_cast<Money>(base.Income), dollars), DayText(in.Today),
                 value(in.Balance, static_cast<Money>(base.Balance), dollars),
                 value(in.Goal, static_cast<Money>(base.Goal), dollars),
                 events == 0 ? QString() : QStringLiteral(";  событий: %1").arg(events),
                 reachPart());
    // The prefixes are exclusive, since whatIf_ requires «Как есть». Each prefix lowers the first
    // letter of what follows it, and the failure note goes outermost.
    if (whatIf_)
        line = QStringLiteral("Что если: ") + line[0].toLower() + line.mid(1);
    if (!main)
        line = QStringLiteral("Сценарий «%1»: ").arg(plan_->Shown.Name) + line[0].toLower() +
               line.mid(1);
    if (failedSince_)
        line = QStringLiteral("По прежним данным (последний расчёт не удался: поля заполнены "
                              "неверно). ") +
               line;
    inputsLine_->setAnswer(line);
    const ReachOutcome& reach = plan_->Tables.Reach;
    setWindowTitle(kPlanTitle +
                   (whatIf_ ? QStringLiteral(" — что если: цель ")
                    : main  ? QStringLiteral(" — цель ")
                            : QStringLiteral(" — «%1»: цель ").arg(plan_->Shown.Name)) +
                   (reach.Reached() ? DateText(reach.Day) : QStringLiteral("не наберётся")));
}

void PlanWindow::fillEarlier() {
    // The guard fits the columns after every row and note, on any way out.
    const auto fit = qScopeGuard([this] { earlier_->fitColumns(); });
    earlier_->setRowCount(0);
    const std::vector<EarlierRow>& rows = plan_->Tables.Earlier;
    for (const EarlierRow& row : rows)
        earlier_->addRow({NumberText(row.Weeks), DayText(row.TargetDay, RussianLocale()),
                          NumberText(row.Need), NumberText(row.Missing)});
    // Only one note is added. For an unreached goal the note gives its reason, and with no rows it
    // is kNoSavingText. With fewer rows than kMostWeeksEarlier, e.g. 3, it reads "На 4 нед.
    // раньше…".
    if (!plan_->Tables.Reach.Reached())
        earlier_->addNote(QStringLiteral("Неделю урезать нельзя: %1")
                              .arg(plan_->ReachWords(plan_->Tables.Reach)));
    else if (rows.empty())
        earlier_->addNote(kNoSavingText);
    else if (static_cast<int>(rows.size()) < kMostWeeksEarlier)
        earlier_->addNote(QStringLiteral("На %1 нед. раньше не выйти ни с какой суммой на счёте")
                              .arg(rows.size() + 1));
}

void PlanWindow::connectScenarios() {
    // Each handler runs inside RunHandler, with the index or values exactly as the panel emitted
    // them.
    connect(events_, &EventsPanel::eventsChanged, this, [this](const std::vector<Event>& events) {
        RunHandler([&] { changeEvents(events); });
    });
    connect(scenarioPanel_, &ScenariosPanel::showRequested, this,
            [this](std::size_t index) { RunHandler([&] { showScenario(index); }); });
    connect(scenarioPanel_, &ScenariosPanel::copyRequested, this,
            [this] { RunHandler([&] { copyScenario(); }); });
    connect(scenarioPanel_, &ScenariosPanel::renameRequested, this,
            [this](std::size_t index, const QString& name) {
                RunHandler([&] { renameScenario(index, name); });
            });
    connect(scenarioPanel_, &ScenariosPanel::removeRequested, this,
            [this](std::size_t index) { RunHandler([&] { removeScenario(index); }); });
    connect(scenarioPanel_, &ScenariosPanel::drawnChanged, this,
            [this](std::size_t index, bool drawn) { RunHandler([&] { setDrawn(index, drawn); }); });
}

void PlanWindow::showAgain() {
    if (!calculation_)
        return;
    // On «Как есть» the strip's current values are recomputed, so a what-if survives a change of
    // events. Another scenario reuses shown_, and showParts rebuilds the ShownPlan from the list's
    // updated entry.
    if (scenarios_.shown() == ScenarioList::kMain)
        showWhatIf();
    else
        showParts(*shown_);
}

void PlanWindow::changeEvents(const std::vector<Event>& events) {
    // The events go into the shown scenario before anything is recomputed from it.
    scenarios_.setEvents(scenarios_.shown(), events);
    showAgain();
}

void PlanWindow::showScenario(std::size_t index) {
    if (!calculation_)
        return;
    scenarios_.show(index);
    // Switching clears any rename problem left from the previous scenario.
    scenarioPanel_->showProblem(QString());
    const WhatIfValues values = index == ScenarioList::kMain
                                    ? ValuesOf(*calculation_)
                                    : ValuesOf(scenarios_.shownScenario().Inputs);
    strip_->showValues(values);
    // Going back to «Как есть» shows the main calculation itself, dropping any what-if the strip
    // held.
    if (index == ScenarioList::kMain)
        showParts(*calculation_);
    else
        showParts(WhatIfCalculation(scenarios_.shownScenario().Inputs.Today, values));
}

void PlanWindow::copyScenario() {
    if (!calculation_ || scenarios_.full())
        return;
    // The copy takes the shown inputs, so copying a what-if of «Как есть» keeps its what-if
    // values. Nothing happens when the list is full or there is no calculation.
    showScenario(scenarios_.copyShown(plan_->Shown.Inputs));
    // The copy's name, ready to be typed over, with the comparison in sight.
    scenarioPanel_->nameEdit()->setFocus();
    scenarioPanel_->nameEdit()->selectAll();
    BringIntoSight(scenarioPanel_);
}

void PlanWindow::renameScenario(std::size_t index, const QString& name) {
    const std::optional<QString> problem = scenarios_.rename(index, name);
    // An empty text clears the problem; the plan is redrawn only when the rename was accepted.
    scenarioPanel_->showProblem(problem.value_or(QString()));
    if (!problem)
        showAgain();
}

void PlanWindow::removeScenario(std::size_t index) {
    // The shown index is read before removal. If the shown scenario itself goes, the list's new
    // shown scenario is shown in full, strip values included.
    const std::size_t shown = scenarios_.shown();
    scenarios_.remove(index);
    if (shown == index)
        showScenario(scenarios_.shown());
    else
        showAgain();
}

void PlanWindow::setDrawn(std::size_t index, bool drawn) {
    // Only the chart reads the drawn flags, so nothing else is recomputed.
    scenarios_.setDrawn(index, drawn);
    showChart();
}

bool PlanWindow::takeScenarios(const std::vector<Scenario>& scenarios) {
    // The check runs before replaceAll, so a rejected set leaves the held scenarios untouched.
    if (const std::optional<QString> problem = ScenarioList::ReplaceProblem(scenarios)) {
        ShowErrorBox(this, QStringLiteral("Сценарии не открыты: %1.").arg(*problem), kPlanTitle);
        return false;
    }
    scenarios_.replaceAll(scenarios);
    // Without a calculation the scenarios wait; the next showPlan shows them.
    if (calculation_)
        showScenario(ScenarioList::kMain);
    return true;
}

} // namespace vorek
