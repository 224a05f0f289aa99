#include "calc/Search.h"
#include "tests/Oracle.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using vorek::DayIndexOf;
using vorek::DayNumber;
using vorek::FindDecWeekGold;
using vorek::Money;
using vorek::ReachDay;
using vorek::SearchOutcome;
using vorek::SearchState;
using vorek::WeekFactor;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();
constexpr DayNumber kFirstDay = std::numeric_limits<DayNumber>::min();

// One search as the calculate command runs it: the base projection, then the search, counting
// the pumps and checking that every one of them runs while Counting is set.
struct SearchRun {
    SearchOutcome outcome;
    Money trialMoney;
    DayNumber baseDay;
    int pumps;
};

SearchRun Search(int treasuries, Money income, Money balance, Money goal, DayNumber day) {
    const double factor = WeekFactor(treasuries);
    SearchState state;
    state.StartMoney = balance;
    state.NeedSum = goal;
    const DayNumber baseDay = ReachDay(income, balance, goal, day, factor);
    int pumps = 0;
    const auto outcome = FindDecWeekGold(state, income, day, factor, baseDay, [&] {
        EXPECT_TRUE(state.Counting);
        ++pumps;
    });
    EXPECT_FALSE(state.Counting);
    EXPECT_FALSE(state.Aborted);
    return {outcome, state.TrialMoney, baseDay, pumps};
}

struct SearchRow {
    const char* name;
    int treasuries;
    Money income;
    Money balance;
    Money goal;
    DayNumber day;
    DayNumber baseDay;
    SearchOutcome outcome;
    Money answer; // checked on Found only
};

TEST(FindDecWeekGold, KnownSearches) {
    const SearchRow rows[] = {
        {"no treasuries, 50 a day", 0, 50, 0, 900, 1, 19, SearchOutcome::Found, 350},
        {"one treasury: 365 gives exactly 600 on day 15", 1, 10, 300, 600, 1, 22,
         SearchOutcome::Found, 365},
        {"two treasuries from 1/2/3", 2, 20, 100, 900, DayIndexOf(1, 2, 3), 36,
         SearchOutcome::Found, 217},
        {"only the goal itself gains the week", 0, 10, 0, 70, DayIndexOf(2, 4, 7), 63,
         SearchOutcome::Found, 70},
        {"goal within six days", 0, 1, 0, 5, 1, 6, SearchOutcome::NoSaving, 0},
        {"balance at the goal", 0, 500, 900, 900, 1, 1, SearchOutcome::NoSaving, 0},
        {"all defaults", 0, 500, 0, 0, 1, 1, SearchOutcome::NoSaving, 0},
        {"seven treasuries, 1/1/7, goal 517", 7, 500, 10, 517, 7, 9, SearchOutcome::NoSaving, 0},
        {"largest goal with the default income", 0, 500, 0, 2147483647u, 1, 4294969,
         SearchOutcome::Found, 3147},
        {"largest unsigned goal does not wrap the candidates", 0, kMaxMoney, 0, kMaxMoney, 1, 2,
         SearchOutcome::NoSaving, 0},
        {"start at the largest unsigned goal", 0, 1, kMaxMoney, kMaxMoney, 1, 1,
         SearchOutcome::NoSaving, 0},
        {"income 1 to the largest goal", 0, 1, 0, 2147483647u, 1, 2147483648LL,
         SearchOutcome::Found, 7},
        // In 32 bits, BaseDay - 7 wrapped to a large positive day here and claimed a saving.
        {"base day at the bottom of the 32-bit range", 0, 500, 0, 0, -2147483648LL, -2147483648LL,
         SearchOutcome::NoSaving, 0},
        {"base day at the bottom of the 64-bit range", 1, 500, 0, 0, kFirstDay, kFirstDay,
         SearchOutcome::NoSaving, 0},
        {"a week from the bottom of the 64-bit range", 0, 10, 0, 70, kFirstDay, kFirstDay + 7,
         SearchOutcome::Found, 70},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SearchRun run = Search(row.treasuries, row.income, row.balance, row.goal, row.day);
        EXPECT_EQ(run.baseDay, row.baseDay);
        EXPECT_EQ(run.outcome, row.outcome);
        if (row.outcome == SearchOutcome::Found) {
            EXPECT_EQ(run.trialMoney, row.answer);
            EXPECT_LE(
                ReachDay(row.income, run.trialMoney, row.goal, row.day, WeekFactor(row.treasuries)),
                row.baseDay - 7);
            EXPECT_GT(ReachDay(row.income, run.trialMoney - 1, row.goal, row.day,
                               WeekFactor(row.treasuries)),
                      row.baseDay - 7);
        }
        EXPECT_EQ(run.pumps, row.balance <= row.goal ? 1 : 0);
    }
}

TEST(FindDecWeekGold, BalanceAboveTheGoalNeverPumps) {
    const SearchRun run = Search(0, 500, 1000, 900, 1);
    EXPECT_EQ(run.outcome, SearchOutcome::NoSaving);
    EXPECT_EQ(run.pumps, 0);
    EXPECT_EQ(run.trialMoney, 1000u);
}

TEST(FindDecWeekGold, RejectsAnIncomeOfZeroAndStopsCounting) {
    SearchState state;
    state.StartMoney = 0;
    state.NeedSum = 100;
    EXPECT_THROW(FindDecWeekGold(state, 0, 1, 1.0, 50, [] {}), std::invalid_argument);
    EXPECT_FALSE(state.Counting);
}

// A pump that behaves as the cancel key does on a chosen call: it moves the candidate to the goal
// and sets Aborted.
class CancellingPump {
public:
    CancellingPump(SearchState& state, int cancelOnCall)
        : state_(state)
        , cancelOnCall_(cancelOnCall) {}
    void operator()() {
        ++calls_;
        if (calls_ == cancelOnCall_)
            RequestCancel(state_);
    }
    int calls() const { return calls_; }

private:
    SearchState& state_;
    int cancelOnCall_;
    int calls_ = 0;
};

TEST(FindDecWeekGold, CancelInItsOnePumpEndsTheSearchAsCancelled) {
    // A cancel can only come in the one pump before the answer; whatever that answer would have
    // been, found or none, the outcome is Cancelled and nothing more is pumped.
    struct Row {
        const char* name;
        Money income;
        Money balance;
        Money goal;
        SearchOutcome uncancelled;
    };
    const Row rows[] = {
        {"the default income to the largest goal", 500, 0, 2147483647u, SearchOutcome::Found},
        {"goal within six days", 1, 0, 5, SearchOutcome::NoSaving},
        {"balance at the goal", 500, 900, 900, SearchOutcome::NoSaving},
    };
    const DayNumber day = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DayNumber baseDay = ReachDay(row.income, row.balance, row.goal, day, 1.0);
        for (const int cancelOn : {0, 1}) {
            SCOPED_TRACE(cancelOn);
            SearchState state;
            state.StartMoney = row.balance;
            state.NeedSum = row.goal;
            CancellingPump pump(state, cancelOn);
            const auto outcome =
                FindDecWeekGold(state, row.income, day, 1.0, baseDay, [&] { pump(); });
            EXPECT_EQ(outcome, cancelOn == 1 ? SearchOutcome::Cancelled : row.uncancelled);
            EXPECT_EQ(pump.calls(), 1);
            EXPECT_FALSE(state.Counting);
            EXPECT_EQ(state.Aborted, cancelOn == 1); // the caller reports the cancel and clears it
            if (cancelOn == 1) {
                EXPECT_EQ(state.TrialMoney, row.goal);
            }
        }
    }
}

TEST(FindDecWeekGold, CancelWinsEvenWhenTheLastTryWouldHaveFoundTheAnswer) {
    // Here the goal itself is the only candidate that gains the week; a cancel moves the search
    // straight onto it, and the outcome must still be Cancelled.
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "one pass" : "one by one");
        SearchState state;
        state.NeedSum = 70;
        const DayNumber day = DayIndexOf(2, 4, 7);
        CancellingPump pump(state, 1);
        const auto outcome =
            fast ? FindDecWeekGold(state, 10, day, 1.0, 63, [&] { pump(); })
                 : oracle::FindDecWeekGoldLiteral(state, 10, day, 1.0, 63, [&] { pump(); });
        EXPECT_EQ(outcome, SearchOutcome::Cancelled);
        EXPECT_EQ(state.TrialMoney, 70u);
    }
}

TEST(FindDecWeekGold, AgreesWithTheOneByOneSearch) {
    std::mt19937_64 rng(1215);
    std::uniform_int_distribution<int> treasuries(0, 6);
    std::uniform_int_distribution<Money> income(1, 300);
    std::uniform_int_distribution<Money> small(0, 400);
    std::uniform_int_distribution<DayNumber> day(-20, 120);
    std::uniform_int_distribution<int> coin(0, 2);
    std::uniform_int_distribution<DayNumber> shiftDays(-20, 20);
    int found = 0;
    int noSaving = 0;
    const int cases = testscale::RandomCases(10000);
    for (int i = 0; i < cases; ++i) {
        const int c = coin(rng) == 0 ? 0 : treasuries(rng);
        const double factor = WeekFactor(c);
        const Money inc = income(rng);
        // Goals a few weeks of income away, so the one-by-one search stays short.
        const Money balance = small(rng) * (coin(rng) + 1);
        const Money goal = balance + small(rng) * (inc / 8 + 1);
        const DayNumber start = day(rng);
        // Now and then a base day that is not the projection's: the least candidate is then
        // StartMoney itself or lies beyond the usual week, and the answers must still agree.
        const DayNumber shift = coin(rng) == 0 ? shiftDays(rng) : 0;
        const DayNumber baseDay = ReachDay(inc, balance, goal, start, factor) + shift;

        SearchState fast;
        SearchState slow;
        fast.StartMoney = slow.StartMoney = balance;
        fast.NeedSum = slow.NeedSum = goal;
        const auto expected =
            oracle::FindDecWeekGoldLiteral(slow, inc, start, factor, baseDay, vorek::Pump{});
        const auto actual = FindDecWeekGold(fast, inc, start, factor, baseDay, vorek::Pump{});
        ASSERT_EQ(actual, expected) << "income " << inc << " balance " << balance << " goal "
                                    << goal << " day " << start << " treasuries " << c;
        if (expected == SearchOutcome::Found) {
            ASSERT_EQ(fast.TrialMoney, slow.TrialMoney);
            ++found;
        } else {
            ++noSaving;
        }
    }
    // Both outcomes must have been exercised for the comparison to mean anything.
    EXPECT_GT(found, cases / 10);
    EXPECT_GT(noSaving, cases / 100);
}

} // namespace
