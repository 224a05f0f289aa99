/*
 * Checks the what-if inverses of the projection: the least balance for a week start, the least
 * balance, treasury count or income that reaches a goal by a target day, and the rows of weeks a
 * larger balance can cut. Each inverse is tested three ways. Tables of hand-worked rows sit at
 * rounding borders and type limits. Random small cases are compared with the literal one-unit
 * searches of the oracle. Large random inputs are checked by the defining border, where the answer
 * reaches the target by the forward projection and one unit less does not. Every generator is
 * seeded, so each run sees the same cases.
 */
#include "calc/WhatIf.h"
#include "calc/Search.h"
#include "tests/Oracle.h"
#include "tests/RandomWeekStarts.h"
#include "tests/SmallCases.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using testinputs::AnswerKinds;
using testinputs::SmallCase;
using testinputs::SmallCases;
using vorek::Balance;
using vorek::DayIndexOf;
using vorek::DayNumber;
using vorek::EarlierRow;
using vorek::LeastBalanceBy;
using vorek::LeastIncomeBy;
using vorek::LeastTreasuriesBy;
using vorek::LeastWeekStartBalance;
using vorek::Money;
using vorek::ReachDay;
using vorek::ReachDayWithTreasuries;
using vorek::WeekFactor;
using vorek::WeeksEarlier;
using vorek::WeekStart;

// The largest Money, used both as a goal and as the top of the balance range an inverse may answer
// with.
constexpr Money kMaxMoney = std::numeric_limits<Money>::max();
// The largest treasury count, so WeekFactor(kMostTreasuries) is the largest factor the rows use.
constexpr std::int32_t kMostTreasuries = std::numeric_limits<std::int32_t>::max();
// kFirstDay and kLastDay span the whole DayNumber range, so rows can ask for targets as far from
// today as the type allows.
constexpr DayNumber kFirstDay = std::numeric_limits<DayNumber>::min();
constexpr DayNumber kLastDay = std::numeric_limits<DayNumber>::max();

// WeekStart never decreases as the balance grows, so r is the least balance whose week start
// reaches the target exactly when r reaches it and r - 1 does not.
void ExpectLeastWeekStartBalance(Balance target, Money income, double factor) {
    const std::optional<Balance> least = LeastWeekStartBalance(target, income, factor);
    // No answer is only right if even the largest Money balance falls short; since WeekStart never
    // decreases, that rules out every smaller balance too.
    if (!least) {
        EXPECT_LT(WeekStart(kMaxMoney, income, factor), target);
        return;
    }
    // The result type is Balance, which holds values above kMaxMoney (rows use kMaxMoney * 2), but
    // an answer must still be a balance that Money can hold.
    ASSERT_LE(*least, kMaxMoney);
    EXPECT_GE(WeekStart(*least, income, factor), target);
    // A least answer of 0 has no r - 1 below it to check.
    if (*least > 0) {
        EXPECT_LT(WeekStart(*least - 1, income, factor), target);
    }
}

// One table row: expected is nullopt where no Money balance reaches the target.
struct InverseRow {
    const char* name;
    Balance target;
    Money income;
    double factor;
    std::optional<Balance> expected;
};

TEST(LeastWeekStartBalance, InvertsWeekStartAtItsBorders) {
    // The greatest week start any inputs give: the largest balance and income with the largest
    // factor; the rows probe this value and one above it.
    const Balance largest = WeekStart(kMaxMoney, kMaxMoney, WeekFactor(kMostTreasuries));
    // Rows where truncation matters: products lying just below a whole number lose a unit, a large
    // income makes a second rounding carry up, a target of 0 or one the income alone meets needs
    // 0, and the Money and week-start limits give nullopt one step beyond.
    const InverseRow rows[] = {
        // 10 * 1.7 + 500 truncates to 516, so 516 needs 10 but 517 needs 11.
        {"a product just below a whole number reaches 516", 516, 500, 1.7, 10},
        {"a product just below a whole number misses 517", 517, 500, 1.7, 11},
        // With a large income the second rounding carries 10 * 1.7 up to 17.
        {"the second rounding reaches the whole number", 2147483665u, 2147483648u, 1.7, 10},
        {"one below the rounded-up sum", 2147483664u, 2147483648u, 1.7, 10},
        {"nine treasuries: 10 * 1.9 also lies just below 19", 119, 100, 1.9, 11},
        {"one treasury, 522 from 466", 522, 10, 1.1, 466},
        {"one more than 466 gives", 523, 10, 1.1, 467},
        {"a target of 0", 0, 1, 1.1, 0},
        {"a target the income alone reaches", 500, 500, 1.7, 0},
        {"one above the income", 501, 500, 1.7, 1},
        {"no treasuries: the income is added exactly", Balance{kMaxMoney} * 2, kMaxMoney, 1.0,
         kMaxMoney},
        {"no treasuries, one above the largest", Balance{kMaxMoney} * 2 + 1, kMaxMoney, 1.0,
         std::nullopt},
        {"the largest week start of all", largest, kMaxMoney, WeekFactor(kMostTreasuries),
         kMaxMoney},
        {"above the largest week start", largest + 1, kMaxMoney, WeekFactor(kMostTreasuries),
         std::nullopt},
        {"the largest 64-bit target", std::numeric_limits<Balance>::max(), 1, 1.5, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row is checked twice: against its worked number, and by the border property, which
        // does not depend on the table.
        EXPECT_EQ(LeastWeekStartBalance(row.target, row.income, row.factor), row.expected);
        ExpectLeastWeekStartBalance(row.target, row.income, row.factor);
    }
}

TEST(LeastWeekStartBalance, IsTheExactInverseOnRandomInputs) {
    // The inputs and the offsets have separate generators with fixed seeds, so a failing case
    // repeats on every run.
    testinputs::RandomWeekStarts inputs(7);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> offset(-2, 2);
    // RandomCases scales the nominal count of 100000, so the same loop serves quick and long runs.
    const int cases = testscale::RandomCases(100000);
    for (int i = 0; i < cases; ++i) {
        const auto [balance, income, factor] = inputs.Next();
        // Targets at and around a week start that occurs, where a wrong estimate shows.
        const Balance exact = WeekStart(balance, income, factor);
        // Offsets from -2 to 2 give targets exactly at an attained week start and just either side
        // of it.
        const Balance target = exact + static_cast<Balance>(offset(rng));
        SCOPED_TRACE(testing::Message()
                     << "target " << target << " income " << income << " factor " << factor);
        ExpectLeastWeekStartBalance(target, income, factor);
        // When the target is attained by balance itself, balance reaches it, so the least answer
        // can be no larger.
        if (target == exact) {
            ASSERT_LE(LeastWeekStartBalance(target, income, factor), balance);
        }
        // Stop at the first failure, so one fault does not flood the log with thousands of traces.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(LeastBalanceBy, AgreesWithTheOneUnitSearch) {
    SmallCases cases(2026);
    const int count = testscale::RandomCases(10000);
    AnswerKinds<Money> kinds;
    for (int i = 0; i < count; ++i) {
        const SmallCase c = cases.Next();
        const double factor = WeekFactor(c.treasuries);
        // The reach day from a balance of 0 bounds the targets worth asking; Target picks one
        // around today and that day.
        const DayNumber reach = ReachDay(c.income, 0, c.goal, c.day, factor);
        const DayNumber target = cases.Target(c.day, reach);
        // The oracle steps the balance one unit at a time, so it is only usable on the small
        // cases.
        const auto expected =
            oracle::LeastBalanceByLiteral(c.income, c.goal, c.day, factor, target);
        ASSERT_EQ(LeastBalanceBy(c.income, c.goal, c.day, factor, target), expected)
            << c << " target " << target;
        // The expected answers are tallied, and the spread is then judged against count, so the
        // random cases cannot all fall into one kind of answer.
        kinds.Count(expected);
    }
    kinds.ExpectEachInATenthOf(count);
}

// A hand-worked LeastBalanceBy row; expected is nullopt when the target lies before today.
struct LeastRow {
    const char* name;
    Money income;
    Money goal;
    DayNumber day;
    double factor;
    DayNumber target;
    std::optional<Money> expected;
};

TEST(LeastBalanceBy, KnownAnswersAndExtremes) {
    // With factor 1.0, income is added with no multiplication: 50 a day from day 1 to day 12 is 11
    // days, or 550, so 900 needs 350. Income 1 by day 8 gives 7 units, so the largest goal needs
    // kMaxMoney - 7. Over the whole range of days, 0 suffices.
    const LeastRow rows[] = {
        {"one treasury: 365 gives exactly 600 on day 15", 10, 600, 1, 1.1, 15, 365},
        {"no treasuries, 50 a day, by day 12", 50, 900, 1, 1.0, 12, 350},
        {"the target is today: the goal itself", 10, 70, DayIndexOf(2, 4, 7), 1.0, 56, 70},
        {"a target before today", 10, 70, 56, 1.0, 55, std::nullopt},
        {"a goal of 0", 10, 0, 5, 1.7, 5, 0},
        {"seven treasuries: 516 from 10, so 517 on day 8 needs 11", 500, 517, 7, 1.7, 8, 11},
        {"the largest goal from income 1 by day 8", 1, kMaxMoney, 1, 1.0, 8, kMaxMoney - 7},
        {"the whole range of days, no treasuries", 1, kMaxMoney, kFirstDay, 1.0, kLastDay, 0},
        {"the whole range of days, one treasury", 1, kMaxMoney, kFirstDay, 1.1, kLastDay, 0},
        {"the whole range of days, target before today", 1, kMaxMoney, kLastDay, 1.1, kFirstDay,
         std::nullopt},
    };
    // The table rows also cover the border cases of today and the limits of Money and DayNumber.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LeastBalanceBy(row.income, row.goal, row.day, row.factor, row.target),
                  row.expected);
    }
}

// Inputs of every magnitude, for the checks too large for the one-unit searches: factors of few
// treasuries and of any count, money scaled down by a random number of bits, and days far from 0.
class LargeInputs {
public:
    // One seed drives every distribution, so the whole sequence of large cases is fixed by it.
    explicit LargeInputs(std::uint64_t seed)
        : rng_(seed) {}

    // One draw in four uses any treasury count up to the largest; the rest use 0 to 30, where
    // factors stay small.
    double Factor() { return WeekFactor(pick_(rng_) == 0 ? anyCount_(rng_) : treasuries_(rng_)); }
    // A full-range Money shifted right by 0 to 31 bits, so magnitudes run from the largest down to
    // 1 or even 0.
    Money Scaled() { return money_(rng_) >> bits_(rng_); }
    // One goal in four is the largest Money, the hardest goal to reach.
    Money Goal() { return pick_(rng_) == 0 ? kMaxMoney : money_(rng_); }
    // Days within 2^40 of 0 on either side, far from 0 but well inside the DayNumber range.
    DayNumber Day() { return day_(rng_); }
    // A target from `start` to two days after `reach`.
    DayNumber Target(DayNumber start, DayNumber reach) {
        // The range is inclusive: start 10 with reach 15 gives targets 10 to 17, so some targets
        // lie past the reach day.
        return start + std::uniform_int_distribution<DayNumber>(0, (reach - start) + 2)(rng_);
    }

private:
    // A 64-bit engine, since the Money and day ranges need more than 32 random bits.
    std::mt19937_64 rng_;
    std::uniform_int_distribution<Money> money_{1, kMaxMoney};
    std::uniform_int_distribution<int> bits_{0, 31};
    std::uniform_int_distribution<std::int32_t> treasuries_{0, 30};
    std::uniform_int_distribution<std::int32_t> anyCount_{0, kMostTreasuries};
    std::uniform_int_distribution<DayNumber> day_{-(DayNumber{1} << 40), DayNumber{1} << 40};
    std::uniform_int_distribution<int> pick_{0, 3};
};

TEST(LeastBalanceBy, IsTheLeastBalanceOnLargeRandomInputs) {
    // Too large for the one-unit search: here the answer is checked by the projection itself,
    // which never reaches the goal later with a larger balance.
    LargeInputs inputs(31);
    const int count = testscale::RandomCases(10000);
    for (int i = 0; i < count; ++i) {
        const double factor = inputs.Factor();
        // Scaled can return 0, and an income of 0 is rejected (see
        // RejectsWhatTheProjectionRejects), so the income is raised to at least 1.
        const Money income = std::max<Money>(1, inputs.Scaled());
        const Money goal = inputs.Goal();
        const DayNumber start = inputs.Day();
        // The target runs from start to two days past the reach from a balance of 0, so for
        // targets at or past that reach the answer is 0.
        const DayNumber target = inputs.Target(start, ReachDay(income, 0, goal, start, factor));
        const auto least = LeastBalanceBy(income, goal, start, factor, target);
        SCOPED_TRACE(testing::Message() << "income " << income << " goal " << goal << " day "
                                        << start << " factor " << factor << " target " << target);
        // No target here lies before start, so an answer is expected for every case.
        ASSERT_TRUE(least.has_value());
        // The answer must reach the goal by the target, and one unit less must miss it: this pins
        // the least answer without a unit-by-unit search.
        ASSERT_LE(ReachDay(income, *least, goal, start, factor), target);
        if (*least > 0) {
            ASSERT_GT(ReachDay(income, *least - 1, goal, start, factor), target);
        }
    }
}

// Each call passes one input the projection refuses and expects std::invalid_argument: an income
// of 0, a factor below 1.0, a NaN factor, a negative treasury count, or a factor of 2147483648.0.
TEST(WhatIf, RejectsWhatTheProjectionRejects) {
    EXPECT_THROW(LeastBalanceBy(0, 100, 1, 1.0, 50), std::invalid_argument);
    EXPECT_THROW(LeastBalanceBy(10, 100, 1, 0.9, 50), std::invalid_argument);
    EXPECT_THROW(LeastBalanceBy(10, 100, 60, std::nan(""), 50), std::invalid_argument);
    EXPECT_THROW(WeeksEarlier(0, 0, 100, 1, 1.1, 8), std::invalid_argument);
    EXPECT_THROW(LeastTreasuriesBy(0, 0, 100, 60, 50), std::invalid_argument);
    EXPECT_THROW(ReachDayWithTreasuries(-1, 10, 0, 100, 1), std::invalid_argument);
    EXPECT_THROW(LeastIncomeBy(0, 100, 60, 0.9, 50), std::invalid_argument);
    EXPECT_THROW(LeastIncomeBy(0, 100, 1, 2147483648.0, 50), std::invalid_argument);
}

// The rows the literal searches give: one-unit searches for 1, 2, ... weeks before the reach day.
std::vector<EarlierRow> WeeksEarlierLiteral(Money income, Money balance, Money goal, DayNumber day,
                                            double factor, int maxWeeks) {
    // The reach day from the real balance; each row's target counts back from it in whole weeks.
    const DayNumber reach = oracle::ReachDayLiteral(income, balance, goal, day, factor);
    std::vector<EarlierRow> rows;
    for (int weeks = 1; weeks <= maxWeeks; ++weeks) {
        // Week 1 is seven days before the reach day, week 2 fourteen, and so on.
        const DayNumber target = reach - 7 * weeks;
        const auto need = oracle::LeastBalanceByLiteral(income, goal, day, factor, target);
        // Rows end at the first week with no answer; weeks are never skipped.
        if (!need) {
            break;
        }
        // The last field is the shortfall: the balance needed minus the balance held.
        rows.push_back({weeks, target, *need, *need - balance});
    }
    return rows;
}

TEST(WeeksEarlier, AgreesWithTheLiteralSearchesAndStartsWithTheWeekSavingAnswer) {
    SmallCases cases(77);
    std::mt19937 rng(5);
    // maxWeeks may be 0, which must give no rows at all.
    std::uniform_int_distribution<int> weeks(0, 5);
    const int count = testscale::RandomCases(10000);
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        const SmallCase c = cases.Next();
        const double factor = WeekFactor(c.treasuries);
        const int maxWeeks = weeks(rng);
        const auto rows = WeeksEarlier(c.income, c.balance, c.goal, c.day, factor, maxWeeks);
        ASSERT_EQ(rows, WeeksEarlierLiteral(c.income, c.balance, c.goal, c.day, factor, maxWeeks))
            << c << " weeks " << maxWeeks;

        // The search in Search.h is driven with the same start balance and goal, to check that
        // WeeksEarlier's first row is the answer it finds for cutting one week.
        vorek::SearchState state;
        state.StartMoney = c.balance;
        state.NeedSum = c.goal;
        const DayNumber baseDay = ReachDay(c.income, c.balance, c.goal, c.day, factor);
        const auto outcome =
            vorek::FindDecWeekGold(state, c.income, c.day, factor, baseDay, vorek::Pump{});
        // With maxWeeks 0 the rows are empty whatever the search finds, so the two are only
        // compared when weeks were asked for.
        if (maxWeeks > 0) {
            // Found must occur exactly when at least one week can be cut, and the trial money must
            // then equal the need of week 1.
            ASSERT_EQ(outcome == vorek::SearchOutcome::Found, !rows.empty());
            if (!rows.empty()) {
                ASSERT_EQ(rows.front().Need, state.TrialMoney);
            }
        }
        longest = std::max(longest, static_cast<int>(rows.size()));
    }
    // Small scaled runs may never reach five rows, so the length check only applies to runs of at
    // least 100 cases.
    if (count >= 100) {
        EXPECT_EQ(longest, 5); // some cases must have run to the last week asked for
    }
}

TEST(WeeksEarlier, EndsAtTheFirstWeekNoBalanceCanCut) {
    // Income 10 from 1/1/1 to 100: day 11 with 0. A week earlier (day 4) needs 70, two weeks
    // earlier is before today.
    EXPECT_EQ(WeeksEarlier(10, 0, 100, 1, 1.0, 8), (std::vector<EarlierRow>{{1, 4, 70, 70}}));
    EXPECT_TRUE(WeeksEarlier(10, 0, 100, 1, 1.0, 0).empty());
    // A goal reached today has reach day 1, and nothing can come earlier than today.
    EXPECT_TRUE(WeeksEarlier(10, 100, 100, 1, 1.0, 8).empty());         // the goal is reached today
    // The reach is kFirstDay itself, so a week earlier would lie before the first day.
    EXPECT_TRUE(WeeksEarlier(10, 100, 100, kFirstDay, 1.1, 8).empty()); // no day before the first
    // Income 10 reaches 70 on kFirstDay + 7, so a week earlier is kFirstDay, which needs the goal
    // itself; two weeks earlier has no day.
    EXPECT_EQ(WeeksEarlier(10, 0, 70, kFirstDay, 1.0, 8),
              (std::vector<EarlierRow>{{1, kFirstDay, 70, 70}}));
    // The largest goal from income 1: eight rows, each needing seven more than the one before.
    const auto rows = WeeksEarlier(1, 0, kMaxMoney, 1, 1.0, 8);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.back(), (EarlierRow{8, DayNumber{kMaxMoney} + 1 - 56, 56, 56}));
}

TEST(LeastTreasuriesBy, AgreesWithTheOneByOneCount) {
    SmallCases cases(4242);
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> weeksEarlier(-1, 6);
    const int count = testscale::RandomCases(10000);
    AnswerKinds<std::int32_t> kinds;
    for (int i = 0; i < count; ++i) {
        SmallCase c = cases.Next();
        // Dividing the income by 8 stretches paths over several weeks, so week starts occur and a
        // treasury count can change the reach day.
        c.income = 1 + c.income / 8; // paths of several weeks, where treasuries can help
        // The reach without treasuries, since factor 1.0 means no multiplication.
        const DayNumber reach = ReachDay(c.income, c.balance, c.goal, c.day, 1.0);
        // A shift of -1 puts the target a week after the reach, where 0 treasuries suffice; larger
        // shifts need more treasuries or cannot be met.
        const DayNumber target = reach - 7 * weeksEarlier(rng);
        const auto expected =
            oracle::LeastTreasuriesByLiteral(c.income, c.balance, c.goal, c.day, target);
        ASSERT_EQ(LeastTreasuriesBy(c.income, c.balance, c.goal, c.day, target), expected)
            << c << " target " << target;
        kinds.Count(expected);
    }
    kinds.ExpectEachInATenthOf(count);
}

// A hand-worked LeastTreasuriesBy row; expected is nullopt when no count reaches the target.
struct TreasuryRow {
    const char* name;
    Money income;
    Money balance;
    Money goal;
    DayNumber day;
    DayNumber target;
    std::optional<std::int32_t> expected;
};

TEST(LeastTreasuriesBy, KnownCountsAndExtremes) {
    // Without treasuries, 300 plus 30 days of 10 from day 1 is 600 on day 31. The largest count is
    // the answer in one row and falls short by one unit in the next, so the search must try the
    // very top of the range.
    const TreasuryRow rows[] = {
        {"none needed: day 31 without treasuries", 10, 300, 600, 1, 31, 0},
        {"one treasury gives day 22", 10, 300, 600, 1, 22, 1},
        {"a target before today", 10, 300, 600, 1, 0, std::nullopt},
        {"a goal already reached", 10, 600, 600, 1, 1, 0},
        // From 0 on the last day of a week, the first week start gives the income whatever the
        // factor; only the second week start can multiply it.
        {"no count beats the first week", 1, 0, 1000, 7, 14, std::nullopt},
        // 7 * 142.8 + 1 gives 1000, 7 * 142.7 + 1 only 999.
        {"the second week start with enough treasuries", 1, 0, 1000, 7, 15, 1418},
        // 3 * 214748365.7 + 1 truncates to 644245098, 3 * 214748365.6 + 1 to one less.
        {"the largest count is the answer", 1, 3, 644245098, 7, 8, kMostTreasuries},
        {"not even the largest count", 1, 3, 644245099, 7, 8, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto count =
            LeastTreasuriesBy(row.income, row.balance, row.goal, row.day, row.target);
        EXPECT_EQ(count, row.expected);
        // The border property is checked as well: the count reaches the target, and one fewer
        // misses it.
        if (count) {
            EXPECT_LE(ReachDayWithTreasuries(*count, row.income, row.balance, row.goal, row.day),
                      row.target);
        }
        if (count && *count > 0) {
            EXPECT_GT(
                ReachDayWithTreasuries(*count - 1, row.income, row.balance, row.goal, row.day),
                row.target);
        }
    }
}

TEST(ReachDayWithTreasuries, IsTheProjectionWithTheTreasuriesFactor) {
    // The same inputs as the "one treasury gives day 22" row of the table above.
    EXPECT_EQ(ReachDayWithTreasuries(1, 10, 300, 600, 1), 22);
    EXPECT_EQ(ReachDayWithTreasuries(7, 500, 10, 517, 7), 9);
    // Income 1 from 0 with no treasuries adds one unit a day, so kMaxMoney units take kMaxMoney
    // days from day 1.
    EXPECT_EQ(ReachDayWithTreasuries(0, 1, 0, kMaxMoney, 1), DayNumber{kMaxMoney} + 1);
}

TEST(LeastIncomeBy, AgreesWithTheOneByOneIncomes) {
    SmallCases cases(5150);
    const int count = testscale::RandomCases(10000);
    // The 1 is passed to the tally of expected incomes; the answers run down to the least income
    // of 1.
    AnswerKinds<Money> kinds(1);
    for (int i = 0; i < count; ++i) {
        const SmallCase c = cases.Next();
        const double factor = WeekFactor(c.treasuries);
        // Targets up to the reach day of the least income, where the answers run down to 1.
        const DayNumber target = cases.Target(c.day, ReachDay(1, c.balance, c.goal, c.day, factor));
        const auto expected =
            oracle::LeastIncomeByLiteral(c.balance, c.goal, c.day, factor, target);
        ASSERT_EQ(LeastIncomeBy(c.balance, c.goal, c.day, factor, target), expected)
            << c << " target " << target;
        kinds.Count(expected);
    }
    kinds.ExpectEachInATenthOf(count);
}

struct IncomeRow {
    const char* name;
    Money balance;
    Money goal;
    DayNumber day;
    double factor;
    DayNumber target;
    std::optional<Money> expected;
};

TEST(LeastIncomeBy, KnownIncomesAndExtremes) {
    // With factor 1.0, 100 from 0 by day 11 is 10 days of 10. By day 10 it is 9 days, and 11 a day
    // gives only 99, so 12 is needed. By day 12 it is 11 days, where 9 a day gives 99, so 10 is
    // still needed.
    const IncomeRow rows[] = {
        // One treasury from 300 on 1/1/1 towards 600. By day 15: 15 a day gives 390 on day 7, 444
        // on day 8, 534 on day 14 and trunc(534 * 1.1 + 15) = 602 on day 15; 14 a day gives
        // 384, 436, 520 and 586.
        {"one treasury by day 15", 300, 600, 1, 1.1, 15, 15},
        // By day 21: 11 a day gives 366, 413, 479, 537 on day 15 and 603 on day 21; 10 gives 582.
        {"one treasury by day 21", 300, 600, 1, 1.1, 21, 11},
        // By day 22: 9 a day gives 354, 398, 452, 506, 560 on day 21, 625 on day 22; 8 gives 598.
        {"one treasury by day 22", 300, 600, 1, 1.1, 22, 9},
        // 1000 * 1.7 lies just below 1700, so 300 a day gives 1999 on the week start.
        {"a week start just below a whole number", 1000, 2000, 7, 1.7, 8, 301},
        {"no treasuries: 100 in 10 days", 0, 100, 1, 1.0, 11, 10},
        {"no treasuries: 100 in 11 days", 0, 100, 1, 1.0, 12, 10},
        {"no treasuries: 100 in 9 days", 0, 100, 1, 1.0, 10, 12},
        {"the largest goal the next day", 0, 2147483647u, 1, 1.0, 2, 2147483647u},
        {"the largest goal the next day, a week start", 0, 2147483647u, 7, 1.1, 8, 2147483647u},
        {"more than the largest income a day", 0, kMaxMoney, 1, 1.0, 2, std::nullopt},
        {"more than the largest income on a week start", 0, kMaxMoney, 7, 1.1, 8, std::nullopt},
        // From 2 on day 7, 2147483647 a day with one treasury: trunc(2 * 1.1 + 2147483647) is
        // 2147483649, so the goal one above it needs more than any income.
        {"the largest income with a balance", 2, 2147483649u, 7, 1.1, 8, 2147483647u},
        {"one above what the largest income gives", 2, 2147483650u, 7, 1.1, 8, std::nullopt},
        {"the goal already reached: the least income", 600, 600, 1, 1.1, 1, 1},
        {"the goal not reached today", 599, 600, 1, 1.1, 1, std::nullopt},
        {"a target before today", 600, 600, 1, 1.1, 0, std::nullopt},
        {"the whole range of days", 0, kMaxMoney, kFirstDay, 1.1, kLastDay, 1},
        {"the whole range of days, no treasuries", 0, kMaxMoney, kFirstDay, 1.0, kLastDay, 1},
    };
    // The rows include incomes at the top of the range, a goal already reached, and the whole
    // range of days.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LeastIncomeBy(row.balance, row.goal, row.day, row.factor, row.target),
                  row.expected);
    }
}

TEST(LeastIncomeBy, IsTheLeastIncomeOnLargeRandomInputs) {
    // Too large for the one-by-one incomes: the answer must reach the goal by the target and one
    // less must not, by the fast projection.
    LargeInputs inputs(61);
    const int count = testscale::RandomCases(2000);
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const double factor = inputs.Factor();
        const Money balance = inputs.Scaled();
        const Money goal = inputs.Goal();
        const DayNumber start = inputs.Day();
        // Targets run from start to two days past the reach of the least income, 1, so every
        // target from that reach onward has answer 1.
        const DayNumber target = inputs.Target(start, ReachDay(1, balance, goal, start, factor));
        SCOPED_TRACE(testing::Message() << "balance " << balance << " goal " << goal << " day "
                                        << start << " factor " << factor << " target " << target);
        const auto least = LeastIncomeBy(balance, goal, start, factor, target);
        // No answer is only right if even the largest income misses the target.
        if (!least) {
            ASSERT_GT(ReachDay(vorek::kMostIncome, balance, goal, start, factor), target);
            continue;
        }
        ++found;
        // An answer must lie from 1 to kMostIncome, the range of incomes the projection accepts.
        ASSERT_GE(*least, 1u);
        ASSERT_LE(*least, vorek::kMostIncome);
        ASSERT_LE(ReachDay(*least, balance, goal, start, factor), target);
        if (*least > 1) {
            ASSERT_GT(ReachDay(*least - 1, balance, goal, start, factor), target);
        }
    }
    // More than half the cases must have an answer, so the border checks run on many cases rather
    // than passing on mostly empty ones.
    EXPECT_GT(found, count / 2);
}

} // namespace
