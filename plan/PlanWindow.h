#pragma once
// The plan: a second window beside the main one that answers the questions after the reach day.
// It starts from the last successful calculation of the main window: a line with its inputs, the
// strip «Что если» whose controls change them for the plan alone, the chart of the balance, and in
// tabs beside it what more or fewer treasuries (or buying some at a price) would change, how much
// an earlier goal needs, what a chosen date takes, the events on dates and the scenarios side by
// side; below them the weeks one by one. It shows one scenario at a time
// (scenarios/ScenarioList.h): «Как есть», the main window's calculation with the events given to
// it, or a copy of one, which the strip and the events then change; every part follows the events
// of the one shown. Its menu prints it and saves it as a picture, a PDF, a CSV file or a workbook,
// and saves and opens the scenarios (share/PlanSharing.h). Not modal; Esc closes it.

#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/PlanFactory.h"
#include "plan/scenarios/ScenarioList.h"
#include "plan/scenarios/ScenarioResults.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;

namespace vorek {

// Below the weeks: how to copy them.
inline const QString kCopyHint = QStringLiteral("Ctrl+C копирует выделенные строки");

class AnswerLabel;
class ByDatePanel;
class EventsPanel;
class PlanChart;
class PlanPath;
class PlanSharing;
class ScenariosPanel;
class SmallTable;
class TreasuryPanel;
class WeekRows;
class WhatIfStrip;
class WeekTable;
struct ShownPlan;

class PlanWindow : public QWidget, public PlanView {
    Q_OBJECT
public:
    explicit PlanWindow(QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Shows the plan of a successful calculation of the main window; «Что если» starts again from
    // its values.
    void showPlan(const Calculation& calculation) override;
    // After a failed calculation: the plan stays, marked as made from the earlier inputs.
    void markFailed() override;
    // The main window's last successful calculation.
    const std::optional<Calculation>& calculation() const { return calculation_; }
    // What the plan shows: the main window's calculation, or the what-if of «Что если» when its
    // values differ.
    const std::optional<Calculation>& shownCalculation() const { return shown_; }

    // Shows the window beside `beside`'s frame, fully on its screen, and brings it to the front.
    // Each time, it goes where `beside` is now, on the side with more room, shrunk as far as
    // kLeastSize if need be, but never narrower than its parts need (they scroll up and down,
    // never sideways); where even that does not fit, it overlaps `beside` but leaves
    // keepInSight (in `beside`'s coordinates; all of it when empty) uncovered, as far as any size
    // the layout allows can (PlaceBeside). Once the user has moved or resized the plan, it stays
    // where they put it.
    void openBeside(const QWidget* beside, const QRect& keepInSight = QRect()) override;
    QWidget* widget() override { return this; }

    // How the plan leaves the window: the menu's and the save buttons' work.
    PlanSharing* sharing() const { return sharing_; }

    WhatIfStrip* whatIfStrip() const { return strip_; }
    TreasuryPanel* treasuryPanel() const { return treasuryPanel_; }
    ByDatePanel* byDatePanel() const { return byDate_; }
    EventsPanel* eventsPanel() const { return events_; }
    ScenariosPanel* scenariosPanel() const { return scenarioPanel_; }
    QTabWidget* answerTabs() const { return tabs_; }

    // The scenarios the plan holds, and what it shows of the one shown (none before the first
    // calculation).
    const ScenarioList& scenarios() const { return scenarios_; }
    const std::shared_ptr<const ShownPlan>& shownPlan() const { return plan_; }
    // The scenarios instead of those the plan holds (ScenarioList::replaceAll); false, changing
    // nothing, with the reason in a message box, where they cannot be.
    bool takeScenarios(const std::vector<Scenario>& scenarios);
    // Shows the scenario at this index of scenarios(); the strip takes its values.
    void showScenario(std::size_t index);

    // The least size at which the chart, the tables' columns and a few weeks still read, with
    // the parts stacked: the plan shrinks to it beside the main window before it overlaps it.
    static constexpr QSize kLeastSize{500, 640};
    // Narrower than this, the chart stands above the tabs, and the weeks are a tab among them.
    static constexpr int kSideBySideWidth = 900;

signals:
    // «Перенести в главное окно»: the main window is to take these values and calculate.
    void transferRequested(const vorek::WhatIfValues& values);
    // Every part shows `shown` (shownCalculation()), recomputed and waiting to be painted.
    void planShown(const vorek::Calculation& shown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The parts' object names, accessible names and their own connections.
    void nameParts();
    QWidget* buildParts();
    void setTabOrders();
    // Side by side in a wide window; in a narrow one the chart above the tabs, and the weeks a
    // tab of their own.
    void arrangeParts(bool stacked);
    // Recomputes every part for the values of «Что если»: a what-if of «Как есть», or the new
    // values of the scenario shown.
    void showWhatIf();
    // Every part for `shown`: the main window's calculation or a what-if of it, or the inputs of
    // another scenario.
    void showParts(const Calculation& shown);
    // The inputs of what is shown; for a what-if, beginning «Что если:» and naming which values
    // differ from the main window's; for another scenario, beginning with its name.
    void showInputsLine();
    QString reachPart() const;
    void fillEarlier();
    // The weeks of the plan shown, and below them where they end before the goal, and why.
    void showWeeks();
    // The chart's lines: the one shown, its week earlier, the main window's beside a what-if, and
    // the other scenarios the user chose.
    void showChart();
    void showComparison();
    // The handlers of «События» and «Сценарии».
    void connectScenarios();
    void changeEvents(const std::vector<Event>& events);
    void copyScenario();
    void renameScenario(std::size_t index, const QString& name);
    void removeScenario(std::size_t index);
    void setDrawn(std::size_t index, bool drawn);
    // What the plan shows again, after the scenarios changed.
    void showAgain();
    void place(const QWidget* beside, const QRect& keepInSight, const QMargins& frame);

    std::optional<Calculation> calculation_;
    std::optional<Calculation> shown_;
    // The shown calculation is a what-if: its values differ from the main window's.
    bool whatIf_ = false;
    bool failedSince_ = false;
    // The frame the plan was last given, and whether the user has changed it since.
    QRect placedFrame_;
    bool userPlaced_ = false;
    // The window manager's frame around the plan, once it has framed it.
    std::optional<QMargins> frame_;
    ScenarioList scenarios_;
    ScenarioResults results_;
    std::shared_ptr<const ShownPlan> plan_;
    std::shared_ptr<const WeekRows> rows_;

    AnswerLabel* inputsLine_;
    WhatIfStrip* strip_;
    PlanChart* chart_;
    QCheckBox* logScale_;
    WeekTable* weeks_;
    QLabel* weeksHint_;
    QPushButton* saveCsv_;
    QPushButton* saveXlsx_;
    SmallTable* earlier_;
    TreasuryPanel* treasuryPanel_;
    ByDatePanel* byDate_;
    EventsPanel* events_;
    ScenariosPanel* scenarioPanel_;
    QTabWidget* tabs_;
    // Everything below the menu, which scrolls where the window is smaller than it needs.
    QScrollArea* scroll_ = nullptr;
    QSplitter* upper_ = nullptr;
    QSplitter* parts_ = nullptr;
    QWidget* weeksSection_ = nullptr;
    // The parts stand one above the other, the weeks among the tabs.
    bool stacked_ = false;
    // The heights of the chart's row and the weeks' when they last stood side by side.
    QList<int> wideSizes_;
    PlanSharing* sharing_ = nullptr;
};

} // namespace vorek
