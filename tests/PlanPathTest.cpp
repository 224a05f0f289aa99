#include "calc/PlanPath.h"
#include "tests/AllocatedBytes.h"
#include "tests/EventOracle.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using testinputs::PlanCase;
using testinputs::RandomPlans;
using vorek::DayNumber;
using vorek::PlanPath;
using vorek::Reach;
using vorek::ReachKind;
using vorek::SavingsPlan;

// Every day of the path against the literal projection, and where it ends. False when the path is
// too long to hold every literal day.
bool ExpectPathIsLiteral(const PlanCase& c) {
    const SavingsPlan plan(c.Inputs, c.Events);
    const PlanPath path(plan);
    EXPECT_EQ(path.Outcome(), Reach(plan));
    EXPECT_EQ(path.FirstDay(), c.Inputs.Today);
    const DayNumber last = path.LastDay();
    if (last - c.Inputs.Today > 100000) {
        return false;
    }
    // One day more than the path: the literal days stop exactly where the path does.
    const auto days = oracle::DaysLiteral(c.Inputs, c.Events, last + 1);
    const vorek::ReachOutcome& outcome = path.Outcome();
    switch (outcome.Kind) {
    case ReachKind::Reached:
        EXPECT_LE(outcome.Day, last);
        if (path.TailFailure()) {
            EXPECT_EQ(path.TailFailure()->Day, last + 1);
            EXPECT_LT(last, vorek::LastDayOfWeek(outcome.Day));
        } else {
            EXPECT_EQ(last, vorek::LastDayOfWeek(outcome.Day));
        }
        break;
    case ReachKind::Impossible:
        EXPECT_EQ(last, outcome.Day - 1);
        break;
    case ReachKind::Never:
        EXPECT_EQ(last, vorek::LastDayOfWeek(last));
        break;
    }
    // Where an event fails, the literal days stop there too; otherwise they may go on.
    const auto length = static_cast<std::size_t>(last - c.Inputs.Today + 1);
    if (outcome.Kind == ReachKind::Impossible || path.TailFailure()) {
        EXPECT_EQ(days.size(), length);
    }
    if (days.size() < length) {
        ADD_FAILURE() << "the literal days stop after " << days.size() << " days, the path after "
                      << length;
        return true;
    }
    for (DayNumber d = c.Inputs.Today; d <= last; ++d) {
        const oracle::LiteralDay& day = days[static_cast<std::size_t>(d - c.Inputs.Today)];
        EXPECT_EQ(path.BalanceOn(d), day.End) << "day " << d;
        EXPECT_EQ(path.BalanceAfterEvents(d), day.AfterEvents) << "day " << d;
        EXPECT_EQ(path.IncomeOn(d), day.Income) << "day " << d;
        EXPECT_EQ(path.TreasuriesOn(d), day.Treasuries) << "day " << d;
    }
    for (std::int64_t i = 0; i < path.WeekStartCount(); ++i) {
        const PlanPath::WeekStartStep step = path.WeekStartAt(i);
        EXPECT_TRUE(vorek::StartsWeek(step.Day));
        EXPECT_EQ(step.Before, path.BalanceOn(step.Day - 1));
        EXPECT_EQ(step.After, path.BalanceOn(step.Day));
        EXPECT_EQ(step.AfterEvents, path.BalanceAfterEvents(step.Day));
    }
    // The events column of every week row.
    for (DayNumber from = c.Inputs.Today; from <= last; from = vorek::NextWeekStart(from)) {
        const DayNumber to = std::min(vorek::LastDayOfWeek(from), last);
        EXPECT_EQ(path.EventsBetween(from, to), oracle::EventsActingLiteral(c.Events, from, to))
            << "week from " << from;
    }
    EXPECT_THROW(static_cast<void>(path.BalanceOn(c.Inputs.Today - 1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(path.BalanceOn(last + 1)), std::out_of_range);
    return true;
}

TEST(PlanPath, AgreesDayByDayWithTheLiteralProjectionOnRandomPlans) {
    RandomPlans plans(5);
    const int count = testscale::RandomCases(5000);
    int compared = 0;
    for (int i = 0; i < count && !HasFailure(); ++i) {
        const PlanCase c = plans.Next();
        SCOPED_TRACE(testing::Message() << c);
        compared += ExpectPathIsLiteral(c) ? 1 : 0;
    }
    EXPECT_GT(compared, count * 99 / 100);
}

} // namespace

namespace {

using vorek::Event;
using vorek::Money;
using vorek::PlanInputs;
using vorek::Repeat;

constexpr Money kMaxMoney = 4294967295u;

// A path of hundreds of millions of weeks with an event every week keeps a handful of records:
// its balances, week starts and events come from formulas worked apart from the engine.
TEST(PlanPath, HundredsOfMillionsOfWeeksWithAWeeklyEventKeepFewRecords) {
    // Income 1 from 0 on day 1 and 1 more on every week start from day 8: day d holds
    // (d - 1) + (d - 1) / 7.
    const SavingsPlan plan({0, 1, 0, kMaxMoney, 1},
                           {Event::Deposit(8, 1).Repeated(Repeat::Weekly)});
    const std::size_t before = testalloc::AllocatedBytes();
    const PlanPath path(plan);
    EXPECT_LT(testalloc::AllocatedBytes() - before, 64 * 1024);
    ASSERT_TRUE(path.Outcome().Reached());
    const DayNumber reach = path.Outcome().Day;
    EXPECT_EQ(path.LastDay(), vorek::LastDayOfWeek(reach));
    const auto balance = [](DayNumber d) {
        return static_cast<std::uint64_t>((d - 1) + (d - 1) / 7);
    };
    EXPECT_LT(balance(reach - 1), kMaxMoney);
    EXPECT_GE(balance(reach), kMaxMoney);
    std::mt19937_64 rng(21);
    std::uniform_int_distribution<DayNumber> days(1, path.LastDay());
    for (int i = 0; i < 1000; ++i) {
        const DayNumber d = days(rng);
        ASSERT_EQ(path.BalanceOn(d), balance(d)) << "day " << d;
    }
    const std::int64_t weeks = path.WeekStartCount();
    EXPECT_EQ(weeks, (path.LastDay() - 8) / 7 + 1);
    for (const std::int64_t i : {std::int64_t{0}, std::int64_t{1}, weeks / 2, weeks - 1}) {
        const PlanPath::WeekStartStep step = path.WeekStartAt(i);
        EXPECT_EQ(step.Day, 8 + 7 * i);
        EXPECT_EQ(step.Before, balance(step.Day - 1));
        EXPECT_EQ(step.AfterEvents, balance(step.Day - 1) + 1);
        EXPECT_EQ(step.After, balance(step.Day));
        EXPECT_EQ(path.EventsBetween(step.Day, step.Day + 6), std::vector<std::size_t>{0});
    }
    EXPECT_TRUE(path.EventsBetween(1, 7).empty());
}

// The count grows by one a week while every week start meets a balance of 0, until a purchase
// would pass the most treasuries there are, 2^31 - 1 weeks later: the path to the day before.
TEST(PlanPath, RunsToTheDayBeforeAnEventThatCannotHappenBillionsOfDaysAway) {
    const SavingsPlan plan({0, 10, 10, 1000, 1},
                           {Event::Purchase(8, 1, 70).Repeated(Repeat::Weekly)});
    const PlanPath path(plan);
    ASSERT_EQ(path.Outcome().Kind, ReachKind::Impossible);
    const DayNumber failure = 8 + 7 * DayNumber{vorek::kMostTreasuries};
    EXPECT_EQ(path.LastDay(), failure - 1);
    std::mt19937_64 rng(22);
    std::uniform_int_distribution<DayNumber> days(8, path.LastDay());
    for (int i = 0; i < 1000; ++i) {
        const DayNumber d = days(rng);
        const DayNumber weeks = (d - 8) / 7;
        ASSERT_EQ(path.BalanceOn(d), static_cast<std::uint64_t>(10 + 10 * ((d - 8) % 7)));
        ASSERT_EQ(path.TreasuriesOn(d), weeks + 1);
    }
}

} // namespace
