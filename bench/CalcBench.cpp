// The whole calculation behind one click (the projection, then the week-saving search), fast and
// literal side by side.
#include "Oracle.h"
#include "Search.h"

#include <benchmark/benchmark.h>

#include <cstdint>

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
// (c) income 1 towards the "Предел" goal.
constexpr Inputs kDefaultIncomeToLimit{0, 500, 0, 2147483647u, 1};
constexpr Inputs kOneTreasuryLargeBalance{1, 1, 100000000u, 2147483647u, 1};
constexpr Inputs kIncomeOneToLimit{0, 1, 0, 2147483647u, 1};

template <class Reach, class Find>
void WholeCalculation(benchmark::State& st, const Inputs& in, Reach reach, Find find) {
    const double factor = vorek::WeekFactor(in.treasuries);
    for (auto _ : st) {
        vorek::SearchState state;
        state.StartMoney = in.balance;
        state.NeedSum = in.goal;
        const DayNumber baseDay = reach(in.income, in.balance, in.goal, in.day, factor);
        const auto outcome = find(state, in.income, in.day, factor, baseDay, vorek::Pump{});
        benchmark::DoNotOptimize(baseDay);
        benchmark::DoNotOptimize(outcome);
        st.counters["base_day"] = static_cast<double>(baseDay);
        st.counters["answer"] = static_cast<double>(state.TrialMoney);
    }
}

void Fast(benchmark::State& st, Inputs in) {
    WholeCalculation(st, in, vorek::ReachDay, vorek::FindDecWeekGold);
}

void Literal(benchmark::State& st, Inputs in) {
    WholeCalculation(st, in, oracle::ReachDayLiteral, oracle::FindDecWeekGoldLiteral);
}

void LiteralProjectionOnly(benchmark::State& st, Inputs in) {
    const double factor = vorek::WeekFactor(in.treasuries);
    for (auto _ : st) {
        const DayNumber baseDay =
            oracle::ReachDayLiteral(in.income, in.balance, in.goal, in.day, factor);
        benchmark::DoNotOptimize(baseDay);
        st.counters["base_day"] = static_cast<double>(baseDay);
    }
}

} // namespace

BENCHMARK_CAPTURE(Fast, a_default_income_to_limit, kDefaultIncomeToLimit)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, b_one_treasury_large_balance, kOneTreasuryLargeBalance)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, c_income_one_to_limit, kIncomeOneToLimit)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
