#include "calc/PlanPath.h"
#include "tests/EventOracle.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
