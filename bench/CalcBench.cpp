// The whole calculation behind one click (the projection, then the week-saving search), fast and
// literal side by side; for the fast code also the projection alone and the plan's decisions, and
// at the end how many projections one click costs. The same click on plans with 1, 10 and 100
// events, with the events prepared or preparing them, and the path of such a plan; at the end each
// click with events against the one without.
#include "bench/MixedEvents.h"
#include "calc/Decide.h"
#include "calc/Events.h"
#include "calc/PlanAnswers.h"
#include "calc/PlanPath.h"
#include "calc/Search.h"
#include "tests/Oracle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using vorek::DayNumber;
using vorek::Money;

struct Inputs {
    int treasuries;
    Money income;
    Money balance;
    Money goal;
    DayNumber day;
};

// (a) the default income towards the "Предел" goal, (b) one treasury from a large balance,
// (c) income 1 towards the "Предел" goal, (d) the same with one treasury, (e) one treasury, where
// the first search bisected through about 30 projections.
constexpr Inputs kDefaultIncomeToLimit{0, 500, 0, 2147483647u, 1};
constexpr Inputs kOneTreasuryLargeBalance{1, 1, 100000000u, 2147483647u, 1};
constexpr Inputs kIncomeOneToLimit{0, 1, 0, 2147483647u, 1};
constexpr Inputs kOneTreasuryIncomeOneToLimit{1, 1, 0, 2147483647u, 1};
constexpr Inputs kOneTreasuryIncome25{1, 25, 50, 2147482804u, 1};

template <class Reach, class Find>
void WholeCalculation(benchmark::State& st, const Inputs& in, Reach reach, Find find) {
    const double factor = vorek::WeekFactor(in.treasuries);
    DayNumber baseDay = 0;
    Money answer = 0;
    for (auto _ : st) {
        vorek::SearchState state;
        state.StartMoney = in.balance;
        state.NeedSum = in.goal;
        baseDay = reach(in.income, in.balance, in.goal, in.day, factor);
        const auto outcome = find(state, in.income, in.day, factor, baseDay, vorek::Pump{});
        benchmark::DoNotOptimize(baseDay);
        benchmark::DoNotOptimize(outcome);
        answer = state.TrialMoney;
    }
    // Set once, outside the timed loop: a counter's lookup costs more than a closed-form click.
    st.counters["base_day"] = static_cast<double>(baseDay);
    st.counters["answer"] = static_cast<double>(answer);
}

void FastClick(benchmark::State& st, Inputs in) {
    WholeCalculation(st, in, vorek::ReachDay, vorek::FindDecWeekGold);
}

void FastProjection(benchmark::State& st, Inputs in) {
    const double factor = vorek::WeekFactor(in.treasuries);
    for (auto _ : st) {
        const DayNumber baseDay = vorek::ReachDay(in.income, in.balance, in.goal, in.day, factor);
        benchmark::DoNotOptimize(baseDay);
    }
}

void Literal(benchmark::State& st, Inputs in) {
    WholeCalculation(st, in, oracle::ReachDayLiteral, oracle::FindDecWeekGoldLiteral);
}

void LiteralProjectionOnly(benchmark::State& st, Inputs in) {
    const double factor = vorek::WeekFactor(in.treasuries);
    DayNumber baseDay = 0;
    for (auto _ : st) {
        baseDay = oracle::ReachDayLiteral(in.income, in.balance, in.goal, in.day, factor);
        benchmark::DoNotOptimize(baseDay);
    }
    st.counters["base_day"] = static_cast<double>(baseDay);
}

// The plan's decisions on the same inputs. The price rows at price 0, where every purchase is
// affordable even from a balance of 0: six projections, each with its own factor.
void FastPriceRows(benchmark::State& st, Inputs in) {
    vorek::PriceTable table{};
    for (auto _ : st) {
        table = vorek::PriceRows(in.treasuries, in.income, in.balance, in.goal, in.day, 0);
        benchmark::DoNotOptimize(table);
    }
    st.counters["best_day"] = static_cast<double>(table.Rows[table.Best].ReachDay);
}

// Both break-even prices: the projection, then a backward pass for each target.
void FastBreakEvenPrices(benchmark::State& st, Inputs in) {
    vorek::BreakEven prices{};
    for (auto _ : st) {
        prices = vorek::BreakEvenPrices(in.treasuries, in.income, in.balance, in.goal, in.day);
        benchmark::DoNotOptimize(prices);
    }
    st.counters["by_reach_day"] = static_cast<double>(prices.ByReachDay.value_or(0));
    st.counters["week_earlier"] = static_cast<double>(prices.WeekEarlier.value_or(0));
}

// The answers by the day a week before the reach day: there the least income and treasury count
// are small, so their bisections end on the slowest-growing projections.
void FastAnswerByDate(benchmark::State& st, Inputs in) {
    const DayNumber date =
        vorek::ReachDayWithTreasuries(in.treasuries, in.income, in.balance, in.goal, in.day) - 7;
    std::optional<vorek::DateAnswer> answer;
    for (auto _ : st) {
        answer = vorek::AnswerByDate(in.treasuries, in.income, in.balance, in.goal, in.day, date);
        benchmark::DoNotOptimize(answer);
    }
    st.counters["least_income"] = static_cast<double>(answer->LeastIncome.value_or(0));
    st.counters["least_treasuries"] = static_cast<double>(answer->LeastTreasuries.value_or(-1));
}

std::vector<vorek::Event> MixedEvents(const Inputs& in, int count) {
    return vorek::bench::MixedEvents(in.treasuries, in.income, in.day, count);
}

vorek::SavingsPlan PlanOf(const Inputs& in, int events) {
    return vorek::SavingsPlan({in.treasuries, in.income, in.balance, in.goal, in.day},
                              MixedEvents(in, events));
}

// The click with events: the outcome, then the least balance that gains a week, on a plan whose
// events are prepared.
void EventsClick(benchmark::State& st, Inputs in, int events) {
    const vorek::SavingsPlan plan = PlanOf(in, events);
    vorek::ReachOutcome outcome;
    std::optional<Money> answer;
    for (auto _ : st) {
        outcome = vorek::Reach(plan);
        answer = outcome.Reached() && outcome.Day - 7 >= in.day
                     ? vorek::LeastBalanceBy(plan, outcome.Day - 7)
                     : std::nullopt;
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(answer);
    }
    st.counters["base_day"] = static_cast<double>(outcome.Day);
    st.counters["answer"] = static_cast<double>(answer.value_or(0));
}

// The same with the events prepared each time, as when the list has just changed.
void EventsClickPrepared(benchmark::State& st, Inputs in, int events) {
    const std::vector<vorek::Event> list = MixedEvents(in, events);
    for (auto _ : st) {
        const vorek::SavingsPlan plan({in.treasuries, in.income, in.balance, in.goal, in.day},
                                      list);
        const vorek::ReachOutcome outcome = vorek::Reach(plan);
        benchmark::DoNotOptimize(outcome);
        if (outcome.Reached() && outcome.Day - 7 >= in.day) {
            benchmark::DoNotOptimize(vorek::LeastBalanceBy(plan, outcome.Day - 7));
        }
    }
}

// The path of a plan with events, built (the chart and the table then read it).
void EventsPath(benchmark::State& st, Inputs in, int events) {
    const vorek::SavingsPlan plan = PlanOf(in, events);
    for (auto _ : st) {
        const vorek::PlanPath path(plan);
        benchmark::DoNotOptimize(path.LastDay());
    }
}

// Every answer a plan window shows, computed as an update of the plan computes them: the
// outcome and its path, the weeks-earlier table, the treasuries table with the least count a week
// earlier, the price rows and break-even prices at a price of 10 incomes, «К дате» for a week
// before the goal, and «Когда купить» for one treasury at that price.
void EventsPlanUpdate(benchmark::State& st, Inputs in, int events) {
    const vorek::SavingsPlan plan = PlanOf(in, events);
    const Money price = 10 * in.income;
    for (auto _ : st) {
        const vorek::PlanPath path(plan);
        benchmark::DoNotOptimize(path.LastDay());
        const vorek::ReachOutcome reach = path.Outcome();
        benchmark::DoNotOptimize(vorek::WeeksEarlier(plan, 8));
        for (const int step : {-1, 0, 1, 2, 5}) {
            if (in.treasuries + step >= 0) {
                benchmark::DoNotOptimize(vorek::ReachWithTreasuries(plan, in.treasuries + step));
            }
        }
        const DayNumber weekEarlier = reach.Reached() ? reach.Day - 7 : in.day + 7;
        benchmark::DoNotOptimize(vorek::LeastTreasuriesBy(plan, weekEarlier));
        benchmark::DoNotOptimize(vorek::PriceRows(plan, price));
        benchmark::DoNotOptimize(vorek::BreakEvenPrices(plan));
        benchmark::DoNotOptimize(vorek::AnswerByDate(plan, std::max(weekEarlier, in.day + 1)));
        benchmark::DoNotOptimize(vorek::WhenToBuy(plan, price, 1));
    }
}

} // namespace

#define VOREK_EVENTS_CASE(name, inputs)                                                            \
    BENCHMARK_CAPTURE(EventsClick, name##_1, inputs, 1)->Unit(benchmark::kMicrosecond);            \
    BENCHMARK_CAPTURE(EventsClick, name##_10, inputs, 10)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_CAPTURE(EventsClick, name##_100, inputs, 100)->Unit(benchmark::kMicrosecond);        \
    BENCHMARK_CAPTURE(EventsClickPrepared, name##_100, inputs, 100)                                \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(EventsPath, name##_100, inputs, 100)->Unit(benchmark::kMicrosecond);         \
    BENCHMARK_CAPTURE(EventsPlanUpdate, name##_100, inputs, 100)->Unit(benchmark::kMillisecond)

VOREK_EVENTS_CASE(a_default_income_to_limit, kDefaultIncomeToLimit);
VOREK_EVENTS_CASE(b_one_treasury_large_balance, kOneTreasuryLargeBalance);
VOREK_EVENTS_CASE(c_income_one_to_limit, kIncomeOneToLimit);
VOREK_EVENTS_CASE(d_one_treasury_income_one_to_limit, kOneTreasuryIncomeOneToLimit);
VOREK_EVENTS_CASE(e_one_treasury_income_25, kOneTreasuryIncome25);

#define VOREK_DECIDE_CASE(name, inputs)                                                            \
    BENCHMARK_CAPTURE(FastPriceRows, name, inputs)->Unit(benchmark::kMicrosecond);                 \
    BENCHMARK_CAPTURE(FastBreakEvenPrices, name, inputs)->Unit(benchmark::kMicrosecond);           \
    BENCHMARK_CAPTURE(FastAnswerByDate, name, inputs)->Unit(benchmark::kMicrosecond)

VOREK_DECIDE_CASE(c_income_one_to_limit, kIncomeOneToLimit);
VOREK_DECIDE_CASE(d_one_treasury_income_one_to_limit, kOneTreasuryIncomeOneToLimit);

#define VOREK_FAST_CASE(name, inputs)                                                              \
    BENCHMARK_CAPTURE(FastClick, name, inputs)->Unit(benchmark::kMicrosecond);                     \
    BENCHMARK_CAPTURE(FastProjection, name, inputs)->Unit(benchmark::kMicrosecond)

VOREK_FAST_CASE(a_default_income_to_limit, kDefaultIncomeToLimit);
VOREK_FAST_CASE(b_one_treasury_large_balance, kOneTreasuryLargeBalance);
VOREK_FAST_CASE(c_income_one_to_limit, kIncomeOneToLimit);
VOREK_FAST_CASE(d_one_treasury_income_one_to_limit, kOneTreasuryIncomeOneToLimit);
VOREK_FAST_CASE(e_one_treasury_income_25, kOneTreasuryIncome25);

// The literal code takes seconds: one run each. Its search for (c) would take minutes, so only
// its projection is timed there.
BENCHMARK_CAPTURE(Literal, a_default_income_to_limit, kDefaultIncomeToLimit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Literal, b_one_treasury_large_balance, kOneTreasuryLargeBalance)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(LiteralProjectionOnly, c_income_one_to_limit, kIncomeOneToLimit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// With a treasury the literal projections are short and the answers small: a few hundred tries.
BENCHMARK_CAPTURE(Literal, d_one_treasury_income_one_to_limit, kOneTreasuryIncomeOneToLimit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Literal, e_one_treasury_income_25, kOneTreasuryIncome25)
    ->Unit(benchmark::kMillisecond);

namespace {

// The usual console output, and the CPU time of every case kept by name for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Without colour codes, so that the output reads the same in a terminal, a log or a file.
    RatioReporter()
        : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // With repetitions the least time counts: other work on the machine only adds.
                const auto [it, added] =
                    cpuTimes_.emplace(run.benchmark_name(), run.GetAdjustedCPUTime());
                if (!added) {
                    it->second = std::min(it->second, run.GetAdjustedCPUTime());
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // One line per case timed both ways: the click's cost in projections.
    void PrintRatios() const {
        const std::string click = "FastClick/";
        const std::string projection = "FastProjection/";
        bool header = false;
        for (const auto& [name, clickTime] : cpuTimes_) {
            if (name.rfind(click, 0) != 0) {
                continue;
            }
            const std::string which = name.substr(click.size());
            const auto alone = cpuTimes_.find(projection + which);
            if (alone == cpuTimes_.end() || alone->second <= 0) {
                continue;
            }
            if (!header) {
                std::printf("\n%-40s %12s %14s %18s\n", "case", "click (us)", "projection (us)",
                            "click / projection");
                header = true;
            }
            std::printf("%-40s %12.4f %14.4f %18.2f\n", which.c_str(), clickTime, alone->second,
                        clickTime / alone->second);
        }
    }

    // One line per click with events: its time against the same click without events, beside
    // E + 1, the most it should be.
    void PrintEventRatios() const {
        const std::string events = "EventsClick/";
        bool header = false;
        for (const auto& [name, eventsTime] : cpuTimes_) {
            if (name.rfind(events, 0) != 0) {
                continue;
            }
            const std::string which = name.substr(events.size());
            const std::size_t cut = which.rfind('_');
            const auto plain = cpuTimes_.find("FastClick/" + which.substr(0, cut));
            if (cut == std::string::npos || plain == cpuTimes_.end() || plain->second <= 0) {
                continue;
            }
            if (!header) {
                std::printf("\n%-44s %12s %12s %14s %8s\n", "case with E events", "click (us)",
                            "without (us)", "with / without", "E + 1");
                header = true;
            }
            std::printf("%-44s %12.4f %12.4f %14.1f %8d\n", which.c_str(), eventsTime,
                        plain->second, eventsTime / plain->second,
                        std::stoi(which.substr(cut + 1)) + 1);
        }
    }

private:
    std::map<std::string, double> cpuTimes_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    reporter.PrintEventRatios();
    benchmark::Shutdown();
    return 0;
}
