#include "calc/Events.h"
#include "calc/PlanAnswers.h"
#include "calc/WhatIf.h"
#include "tests/EventOracle.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using testinputs::PlanCase;
using testinputs::RandomPlans;
using vorek::DayNumber;
using vorek::Event;
using vorek::Money;
using vorek::PlanInputs;
using vorek::Reach;
using vorek::ReachKind;
using vorek::ReachOutcome;
using vorek::SavingsPlan;

// The outcome the oracle gives, in the engine's terms; nullopt when the oracle could not decide.
std::optional<ReachOutcome> Expected(const PlanCase& c, std::int64_t mostDays = 20000) {
    const oracle::LiteralOutcome literal = oracle::ProjectLiteral(c.Inputs, c.Events, mostDays);
    switch (literal.How) {
    case oracle::Ends::Reached:
        return ReachOutcome::ReachedOn(literal.Day);
    case oracle::Ends::Never:
        return ReachOutcome::NeverReached();
    case oracle::Ends::Impossible:
        return ReachOutcome::FailedAt({literal.Day, literal.Event,
                                       literal.TooManyTreasuries
                                           ? vorek::FailureReason::TooManyTreasuries
                                           : vorek::FailureReason::NotEnoughMoney,
                                       literal.OnAccount, literal.Amount, literal.Treasuries});
    case oracle::Ends::Undecided:
        break;
    }
    return std::nullopt;
}

TEST(Reach, AgreesWithTheLiteralProjectionOnRandomPlans) {
    RandomPlans plans(1);
    const int count = testscale::RandomCases(20000);
    int kinds[3] = {};
    int undecided = 0;
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const auto expected = Expected(c);
        if (!expected) {
            ++undecided;
            continue;
        }
        ASSERT_EQ(Reach(SavingsPlan(c.Inputs, c.Events)), *expected) << c;
        ++kinds[static_cast<int>(expected->Kind)];
    }
    EXPECT_GT(kinds[0], count / 10) << "reached";
    EXPECT_GT(kinds[1], count / 20) << "impossible";
    EXPECT_GT(kinds[2], count / 20) << "never";
    EXPECT_LT(undecided, count / 100) << "left undecided by the literal projection";
}

} // namespace

namespace {

using vorek::LeastBalanceBy;
using vorek::LeastIncomeBy;
using vorek::LeastTreasuriesBy;

// A target day around the plan's span: before today, today, on the way and past the reach day.
DayNumber TargetFor(RandomPlans& plans, const PlanCase& c, const ReachOutcome& outcome) {
    const DayNumber today = c.Inputs.Today;
    const DayNumber end = outcome.Kind == ReachKind::Never ? today + 120 : outcome.Day + 10;
    switch (plans.Pick(6)) {
    case 0:
        return today - 1 - plans.Pick(5);
    case 1:
        return today;
    default:
        return today + plans.Uniform(0, static_cast<int>(std::max<DayNumber>(end - today, 0)));
    }
}

TEST(LeastBalanceBy, AgreesWithTheOneUnitSearchOnRandomPlans) {
    RandomPlans plans(2);
    const int count = testscale::RandomCases(3000);
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        const DayNumber target = TargetFor(plans, c, Reach(plan));
        ASSERT_EQ(LeastBalanceBy(plan, target),
                  oracle::LeastBalanceByLiteral(c.Inputs, c.Events, target))
            << c << " target " << target;
    }
}

TEST(LeastIncomeBy, AgreesWithTheOneUnitSearchOnRandomPlans) {
    RandomPlans plans(3);
    const int count = testscale::RandomCases(1000);
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        const DayNumber target = TargetFor(plans, c, Reach(plan));
        ASSERT_EQ(LeastIncomeBy(plan, target),
                  oracle::LeastIncomeByLiteral(c.Inputs, c.Events, target))
            << c << " target " << target;
    }
}

TEST(LeastTreasuriesBy, AgreesWithTheOneUnitSearchOnRandomPlans) {
    RandomPlans plans(4);
    const int count = testscale::RandomCases(500);
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        const DayNumber target = TargetFor(plans, c, Reach(plan));
        ASSERT_EQ(LeastTreasuriesBy(plan, target),
                  oracle::LeastTreasuriesByLiteral(c.Inputs, c.Events, target))
            << c << " target " << target;
    }
}

} // namespace
