// The plan window's speed and memory: offscreen, the time to open it (built, shown and painted)
// and to update it to another calculation (recomputed and repainted), for the plans that take the
// longest, then the program's peak memory with the largest plan open.
#include "command/Calculation.h"
#include "plan/PlanWindow.h"
#include "platform/Application.h"

#include <QCoreApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 100;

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

void Update(benchmark::State& st, const PlanCase& c) {
    // From the seed example to the case, so that every part changes.
    const vorek::Calculation inputs = CalculationFor(c);
    const vorek::Calculation other = CalculationFor(kCases[std::size(kCases) - 1]);
    auto plan = std::make_unique<vorek::PlanWindow>();
    plan->openBeside(nullptr);
    if (!QTest::qWaitForWindowExposed(plan.get())) {
        st.SkipWithError("the plan never showed");
        return;
    }
    std::vector<double>& ms = Measured()[std::string("update ") + c.name];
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

void PrintTable() {
    std::printf("\n%-50s %9s %9s %6s\n", "plan", "median", "slowest", "runs");
    double slowest = 0;
    for (auto& [name, ms] : Measured()) {
        if (ms.empty())
            continue;
        std::sort(ms.begin(), ms.end());
        slowest = std::max(slowest, ms.back());
        std::printf("%-50s %6.2f ms %6.2f ms %6zu\n", name.c_str(), ms[ms.size() / 2], ms.back(),
                    ms.size());
    }
    std::printf("\nslowest: %.2f ms; target: under %.0f ms to open or update any plan\n", slowest,
                kTargetMs);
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
        benchmark::RegisterBenchmark((std::string("Update/") + c.name).c_str(), Update, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    std::printf("peak memory after all runs: %.1f MB\n", PeakMb());
    return 0;
}
