// One press of the button without a window: what RunCalculation gives the form, the plan and the
// command line, and in which order it reports.

#include "command/Calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek {
namespace {

FieldTexts Texts(const char* treasuries, const char* income, const char* month, const char* week,
                 const char* day, const char* balance, const char* goal) {
    return {.RampartsE = QString::fromUtf8(treasuries),
            .DayMoneyE = QString::fromUtf8(income),
            .MonthE = QString::fromUtf8(month),
            .WeekE = QString::fromUtf8(week),
            .DayE = QString::fromUtf8(day),
            .MoneyE = QString::fromUtf8(balance),
            .SumE = QString::fromUtf8(goal)};
}

TEST(RunCalculation, ShowsTheReachDayBeforeTheSearchPumpsThenItsAnswer) {
    // Two treasuries, income 20, balance 100 on 1/2/3 (day 10), goal 900: day 36, 2/2/1; 217
    // reaches the goal a week earlier.
    SearchState state;
    std::vector<std::string> events;
    const CalculationRun run = RunCalculation(
        Texts("2", "20", "1", "2", "3", "100", "900"), state,
        [&] {
            events.push_back("pump");
            EXPECT_TRUE(state.Counting);
        },
        [&](const FieldTexts&, const ResultTexts& counting) {
            events.push_back("shown");
            EXPECT_EQ(counting, (ResultTexts{u"36"_s, u"2"_s, u"2"_s, u"1"_s, kCountingText}));
        });
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "pump"}));
    ASSERT_TRUE(run.Result.has_value());
    EXPECT_EQ(*run.Result, (Calculation{.Treasuries = 2,
                                        .WeekFactor = 1.2,
                                        .Income = 20,
                                        .Today = 10,
                                        .Balance = 100,
                                        .Goal = 900,
                                        .BaseDay = 36,
                                        .Outcome = SearchOutcome::Found,
                                        .Answer = 217}));
    EXPECT_EQ(run.Shown,
              (ResultTexts{u"36"_s, u"2"_s, u"2"_s, u"1"_s, u"Надо: 217    Не хватает: 117"_s}));
    EXPECT_EQ(CalculationOf(2, 20, 1, 2, 3, 100, 900), *run.Result);
}

TEST(RunCalculation, AFieldThatDoesNotReadCalculatesNothingAndKeepsTheRewrites) {
    SearchState state;
    bool called = false;
    const CalculationRun run = RunCalculation(
        Texts("0", "0", "0", "0", "x", "300", "600"), state, [&] { called = true; },
        [&](const FieldTexts&, const ResultTexts&) { called = true; });
    EXPECT_FALSE(run.Result.has_value());
    EXPECT_FALSE(called);
    // The income, month and week were read and rewritten before the day failed; so was the
    // balance.
    EXPECT_EQ(run.Texts.DayMoneyE, QStringLiteral("1"));
    EXPECT_EQ(run.Texts.MonthE, QStringLiteral("1"));
    EXPECT_EQ(run.Texts.WeekE, QStringLiteral("1"));
    EXPECT_EQ(run.Texts.DayE, QStringLiteral("x"));
    EXPECT_EQ(state.StartMoney, 300u);
    EXPECT_THROW(CalculationOf(-1, 10, 1, 1, 1, 300, 600), std::invalid_argument);
}

TEST(RunCalculation, ACancelInsideThePumpIsReportedOnce) {
    SearchState state;
    const CalculationRun run = RunCalculation(Texts("0", "50", "1", "1", "1", "0", "900"), state,
                                              [&] { RequestCancel(state); });
    ASSERT_TRUE(run.Result.has_value());
    EXPECT_EQ(run.Result->Outcome, SearchOutcome::Cancelled);
    EXPECT_EQ(run.Shown.AddGoldST, kCancelledText);
    EXPECT_EQ(run.Shown.DaysST, QStringLiteral("19"));
    EXPECT_FALSE(state.Aborted);
    EXPECT_FALSE(state.Counting);
}

// A what-if is the command on the same day with four other fields: an income of 0 counts as 1,
// and nothing cancels its search.
TEST(WhatIfCalculation, GivesWhatTheCommandGivesForTheseFieldsOnThatDay) {
    struct Row {
        std::int32_t treasuries, income, month, week, day, balance, goal;
    };
    constexpr std::int32_t kMost = 2147483647;
    const Row rows[] = {
        {1, 10, 1, 1, 1, 300, 600},            // the seed's example
        {0, 0, 3, 2, 5, 0, kMost},             // income 0, the largest goal
        {1, 1, 1, 1, 1, 0, kMost},             // the most week starts
        {kMost, kMost, 1, 1, 1, kMost, kMost}, // every amount at its largest
        {7, 500, -4, -3, 7, 10, 517},          // before day 1, goal within the week
        {2, 3, 1, 2, 3, 900, 600},             // the goal already reached
        {0, 1, kMost, kMost, kMost, 0, 1000},  // the last date a field takes
        {3, 20, 1, 1, 4, 5000, 5000},          // balance equal to the goal
    };
    for (const Row& r : rows) {
        const Calculation typed =
            CalculationOf(r.treasuries, r.income, r.month, r.week, r.day, r.balance, r.goal);
        SCOPED_TRACE(::testing::Message()
                     << "treasuries " << r.treasuries << ", income " << r.income << ", day "
                     << typed.Today << ", balance " << r.balance << ", goal " << r.goal);
        const WhatIfValues values{r.treasuries, r.income, r.balance, r.goal};
        EXPECT_EQ(WhatIfCalculation(typed.Today, values), typed);
        // The values of a calculation give it back; the income as rewritten.
        EXPECT_EQ(WhatIfCalculation(typed.Today, ValuesOf(typed)), typed);
        EXPECT_EQ(ValuesOf(typed).Income, std::max(r.income, 1));
    }
    EXPECT_THROW(WhatIfCalculation(1, {-1, 10, 0, 100}), std::invalid_argument);
    EXPECT_THROW(WhatIfCalculation(1, {0, 10, -5, 100}), std::invalid_argument);
}

} // namespace
} // namespace vorek
