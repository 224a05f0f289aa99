// The plan window's speed and memory: offscreen, the time to open it (built, shown and painted)
// and to update it to another calculation (recomputed and repainted), for the plans that take the
// longest, also with 100 events; one step of a drag on «Что если», from the slider's move until
// the chart and the tables have painted the new plan, also with 100 events, and drags of 100
// steps; the largest plan opened and scrolled to its end while a screen reader answers every
// notice; then the program's peak memory with the largest plan open.
#include "bench/MixedEvents.h"
#include "command/Calculation.h"
#include "command/Scenario.h"
#include "plan/PlanWindow.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/weeks/WeekTable.h"
#include "platform/Application.h"
#include "tests/ScreenReader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 100;
// One step of a drag: a frame at 60 Hz for the seed's example, 50 ms for the largest plans.
constexpr double kStepTargetMs = 16;
constexpr double kLargeStepTargetMs = 50;

struct PlanCase {
    const char* name;
    std::int32_t treasuries;
    vorek::Money income;
    vorek::Money balance;
    vorek::Money goal;
};

const PlanCase kCases[] = {
    // 306,783,379 weeks.
    {"income_1_goal_largest", 0, 1, 0, 2147483647},
    // The slowest-growing balance with a factor above 1: the most week starts.
    {"one_treasury_income_1_goal_largest", 1, 1, 0, 2147483647},
    {"most_treasuries_income_1_goal_largest", 2147483647, 1, 0, 2147483647},
    {"income_500_goal_largest", 0, 500, 0, 2147483647},
    {"seed_example", 1, 10, 300, 600},
};

// What the main window computes for these inputs, from 1/1/1.
vorek::Calculation CalculationFor(const PlanCase& c) {
    return vorek::CalculationOf(c.treasuries, static_cast<std::int32_t>(c.income), 1, 1, 1,
                                static_cast<std::int32_t>(c.balance),
                                static_cast<std::int32_t>(c.goal));
}

std::map<std::string, std::vector<double>>& Measured() {
    static std::map<std::string, std::vector<double>> measured;
    return measured;
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Open(benchmark::State& st, const PlanCase& c) {
    const vorek::Calculation inputs = CalculationFor(c);
    std::vector<double>& ms = Measured()[std::string("open ") + c.name];
    for (auto _ : st) {
        const Clock::time_point start = Clock::now();
        auto plan = std::make_unique<vorek::PlanWindow>();
        plan->showPlan(inputs);
        plan->openBeside(nullptr);
        if (!QTest::qWaitForWindowExposed(plan.get())) {
            st.SkipWithError("the plan never showed");
            return;
        }
        QCoreApplication::processEvents();
        const double seconds = Since(start);
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
}

// «Как есть» with `events` mixed events (bench/MixedEvents.h), which it keeps across the main
// window's calculations.
void GiveEvents(vorek::PlanWindow& plan, const PlanCase& c, int events) {
    if (events == 0)
        return;
    plan.takeScenarios({{vorek::kCurrentScenarioName,
                         {},
                         vorek::bench::MixedEvents(c.treasuries, c.income, 1, events)}});
}

std::string Named(const char* what, const PlanCase& c, int events) {
    return std::string(what) + c.name + (events > 0 ? " with 100 events" : "");
}

void Update(benchmark::State& st, const PlanCase& c, int events) {
    // From the seed example to the case, so that every part changes.
    const vorek::Calculation inputs = CalculationFor(c);
    const vorek::Calculation other = CalculationFor(kCases[std::size(kCases) - 1]);
    auto plan = std::make_unique<vorek::PlanWindow>();
    plan->openBeside(nullptr);
    if (!QTest::qWaitForWindowExposed(plan.get())) {
        st.SkipWithError("the plan never showed");
        return;
    }
    GiveEvents(*plan, c, events);
    std::vector<double>& ms = Measured()[Named("update ", c, events)];
    for (auto _ : st) {
        st.PauseTiming();
        plan->showPlan(other);
        QCoreApplication::processEvents();
        st.ResumeTiming();
        const Clock::time_point start = Clock::now();
        plan->showPlan(inputs);
        plan->repaint();
        QCoreApplication::processEvents();
        const double seconds = Since(start);
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
}

// Watches the parts a step of a drag repaints: done once each has painted since start().
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QList<QWidget*> parts)
        : parts_(std::move(parts)) {
        for (QWidget* part : parts_)
            part->installEventFilter(this);
    }
    void start() { painted_.clear(); }
    bool done() const { return painted_.size() == parts_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_.contains(watched))
            painted_ << watched;
        return false;
    }

private:
    QList<QWidget*> parts_;
    QList<QObject*> painted_;
};

// A plan of the case, open at its full size, 1040 x 760, with the parts a what-if repaints
// watched: the chart, the week table and «Сокровищницы», the tab on show when the window opens.
struct OpenPlan {
    std::unique_ptr<vorek::PlanWindow> Plan;
    std::unique_ptr<PaintWatch> Watch;
};
OpenPlan OpenWhatIf(const PlanCase& c) {
    OpenPlan open{std::make_unique<vorek::PlanWindow>(), nullptr};
    open.Plan->showPlan(CalculationFor(c));
    open.Plan->openBeside(nullptr);
    open.Plan->resize(1040, 760);
    if (!QTest::qWaitForWindowExposed(open.Plan.get()))
        return {};
    QCoreApplication::processEvents();
    QList<QWidget*> parts;
    for (const char* name : {"ChartV", "WeeksV", "TreasuriesV"})
        parts << open.Plan->findChild<QAbstractScrollArea*>(QString::fromLatin1(name))->viewport();
    open.Watch = std::make_unique<PaintWatch>(parts);
    return open;
}

// Lets the window finish whatever it still has to do.
void Drain() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Moves the slider to `position` as a drag does and waits until the plan is painted anew; the
// seconds that took.
double Step(OpenPlan& open, QSlider* slider, int position) {
    open.Watch->start();
    const Clock::time_point start = Clock::now();
    slider->setValue(position);
    while (!open.Watch->done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return Since(start);
}

// One step of each slider in turn, one stop up and back, so that every input changes; each from
// a window with nothing left to do.
void WhatIfStep(benchmark::State& st, const PlanCase& c, int events) {
    OpenPlan open = OpenWhatIf(c);
    if (!open.Plan) {
        st.SkipWithError("the plan never showed");
        return;
    }
    GiveEvents(*open.Plan, c, events);
    const vorek::WhatIfStrip* strip = open.Plan->whatIfStrip();
    std::vector<double>& ms = Measured()[Named("what-if step ", c, events)];
    int round = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Drain();
        st.ResumeTiming();
        QSlider* slider = strip->slider(static_cast<vorek::WhatIfStrip::Control>(round / 2 % 4));
        const int away = slider->value() < slider->maximum() ? 1 : -1;
        const double seconds =
            Step(open, slider, slider->value() + (round % 2 == 0 ? away : -away));
        ++round;
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
}

// The goal's slider of an open plan, dragged 50 stops away from the goal and back to one stop
// from it, so that the last move changes the plan too.
struct GoalDrag {
    QSlider* Slider;
    int From;
    int Away; // 1 or -1, whichever way has room
    // The stop of move 1 to 100.
    int At(int move) const { return From + Away * (move <= 50 ? move : 101 - move); }
};
GoalDrag DragOf(const OpenPlan& open) {
    QSlider* slider = open.Plan->whatIfStrip()->slider(vorek::WhatIfStrip::Goal);
    return {slider, slider->value(), slider->value() + 50 <= slider->maximum() ? 1 : -1};
}

// The drag with each move as soon as the one before it has painted, and the whole drag until its
// last move has.
void WhatIfDrag(benchmark::State& st, const PlanCase& c) {
    OpenPlan open = OpenWhatIf(c);
    if (!open.Plan) {
        st.SkipWithError("the plan never showed");
        return;
    }
    const GoalDrag drag = DragOf(open);
    std::vector<double>& drags = Measured()[std::string("what-if drag of 100 steps ") + c.name];
    std::vector<double>& steps = Measured()[std::string("what-if drag step ") + c.name];
    for (auto _ : st) {
        st.PauseTiming();
        Drain();
        st.ResumeTiming();
        const Clock::time_point start = Clock::now();
        for (int move = 1; move <= 100; ++move)
            steps.push_back(Step(open, drag.Slider, drag.At(move)) * 1000);
        const double seconds = Since(start);
        st.SetIterationTime(seconds);
        drags.push_back(seconds * 1000);
    }
}

// The drag faster than the plan: all 100 moves before the event loop is free. The plan is
// computed once, for the last of them; the count of plans shown is checked.
void WhatIfFastDrag(benchmark::State& st, const PlanCase& c) {
    OpenPlan open = OpenWhatIf(c);
    if (!open.Plan) {
        st.SkipWithError("the plan never showed");
        return;
    }
    const GoalDrag drag = DragOf(open);
    int shown = 0;
    QObject::connect(open.Plan.get(), &vorek::PlanWindow::planShown, open.Plan.get(),
                     [&shown] { ++shown; });
    std::vector<double>& ms = Measured()[std::string("what-if 100 moves at once ") + c.name];
    for (auto _ : st) {
        st.PauseTiming();
        Drain();
        shown = 0;
        st.ResumeTiming();
        open.Watch->start();
        const Clock::time_point start = Clock::now();
        for (int move = 1; move <= 100; ++move)
            drag.Slider->setValue(drag.At(move));
        while (!open.Watch->done())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        const double seconds = Since(start);
        if (shown != 1 || drag.Slider->value() != drag.At(100)) {
            st.SkipWithError("the moves were not merged into the last one");
            return;
        }
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
}

// The largest plan opened, shown and scrolled to its last week with End, while a screen reader
// answers every notice of the accessibility layer: what a view holding every row would take
// seconds for.
void OpenAndScrollWithAScreenReader(benchmark::State& st, const PlanCase& c) {
    const vorek::testing::ScreenReader reader;
    const vorek::Calculation inputs = CalculationFor(c);
    std::vector<double>& ms =
        Measured()[std::string("with a screen reader, open and scroll ") + c.name];
    for (auto _ : st) {
        const Clock::time_point start = Clock::now();
        auto plan = std::make_unique<vorek::PlanWindow>();
        plan->showPlan(inputs);
        plan->show();
        if (!QTest::qWaitForWindowExposed(plan.get())) {
            st.SkipWithError("the plan never showed");
            return;
        }
        auto* view = plan->findChild<vorek::WeekTableView*>(QStringLiteral("WeeksV"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End);
        QCoreApplication::processEvents();
        const double seconds = Since(start);
        if (view->currentRow() != vorek::WeekRows(std::make_shared<vorek::BalancePath>(
                                                      inputs.Income, inputs.Balance, inputs.Goal,
                                                      inputs.Today, inputs.WeekFactor))
                                      .GoalRow()) {
            st.SkipWithError("End did not reach the last week");
            return;
        }
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
}

void PrintTable() {
    std::printf("\n%-62s %9s %9s %9s %6s\n", "plan", "median", "99%", "slowest", "runs");
    double slowest = 0;
    for (auto& [name, ms] : Measured()) {
        if (ms.empty())
            continue;
        std::sort(ms.begin(), ms.end());
        if (name.rfind("open", 0) == 0 || name.rfind("update", 0) == 0)
            slowest = std::max(slowest, ms.back());
        std::printf("%-62s %6.2f ms %6.2f ms %6.2f ms %6zu\n", name.c_str(), ms[ms.size() / 2],
                    ms[ms.size() * 99 / 100], ms.back(), ms.size());
    }
    std::printf("\nslowest open or update: %.2f ms; target: under %.0f ms\n", slowest, kTargetMs);
    std::printf("a step of a drag: at most %.0f ms for the seed's example, %.0f ms for the "
                "largest plans\n",
                kStepTargetMs, kLargeStepTargetMs);
    std::printf("with 100 events, the largest plan: an update under %.0f ms, a step of a drag "
                "under %.0f ms\n",
                kLargeStepTargetMs, kStepTargetMs);
}

// Peak resident memory of the whole program so far, in MB.
double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vorek::Application app(argc, argv);

    // The peak with the largest plan open, before anything else has run.
    {
        vorek::PlanWindow plan;
        plan.showPlan(CalculationFor(kCases[0]));
        plan.openBeside(nullptr);
        if (!QTest::qWaitForWindowExposed(&plan)) {
            std::fprintf(stderr, "the plan never showed\n");
            return 1;
        }
        QCoreApplication::processEvents();
        std::printf("peak memory with the largest plan open: %.1f MB (target: under 120 MB)\n",
                    PeakMb());
    }

    for (const PlanCase& c : kCases) {
        benchmark::RegisterBenchmark((std::string("Open/") + c.name).c_str(), Open, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Update/") + c.name).c_str(), Update, c, 0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    // The largest plan with 100 events: an update within 50 ms, a step of a drag within 16 ms.
    benchmark::RegisterBenchmark((std::string("UpdateWithEvents/") + kCases[0].name).c_str(),
                                 Update, kCases[0], 100)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("WhatIfStepWithEvents/") + kCases[0].name).c_str(),
                                 WhatIfStep, kCases[0], 100)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        (std::string("OpenAndScrollWithAScreenReader/") + kCases[0].name).c_str(),
        OpenAndScrollWithAScreenReader, kCases[0])
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The seed's example and the two plans the brief of «Что если» names.
    for (const PlanCase& c : {kCases[4], kCases[0], kCases[1]}) {
        benchmark::RegisterBenchmark((std::string("WhatIfStep/") + c.name).c_str(), WhatIfStep, c,
                                     0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("WhatIfDrag/") + c.name).c_str(), WhatIfDrag, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("WhatIfFastDrag/") + c.name).c_str(),
                                     WhatIfFastDrag, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    std::printf("peak memory after all runs: %.1f MB\n", PeakMb());
    return 0;
}
