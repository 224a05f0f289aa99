#include "calc/Events.h"
#include "calc/EventEngine.h"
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
    return oracle::AsReachOutcome(oracle::ProjectLiteral(c.Inputs, c.Events, mostDays));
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

namespace {

using vorek::DayIndexOf;
using vorek::EventFailure;
using vorek::FailureReason;
using vorek::Repeat;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();

ReachOutcome FailsOn(DayNumber day, std::size_t event, Money onAccount, std::uint64_t amount,
                     std::int32_t treasuries,
                     FailureReason reason = FailureReason::NotEnoughMoney) {
    return ReachOutcome::FailedAt({day, event, reason, onAccount, amount, treasuries});
}

struct KnownPlan {
    const char* name;
    PlanInputs inputs;
    std::vector<Event> events;
    ReachOutcome expected;
};

// Each rule of calc/Events.h on a plan worked by hand (and held to the literal projection too).
TEST(Reach, KnownPlansWorkedByHand) {
    const DayNumber d231 = DayIndexOf(2, 3, 1); // day 43
    const KnownPlan plans[] = {
        {"an event dated today acts at once: reached today",
         {0, 10, 100, 150, 5},
         {Event::Deposit(5, 50)},
         ReachOutcome::ReachedOn(5)},
        {"a withdrawal today that the balance typed cannot cover",
         {0, 10, 100, 150, 5},
         {Event::Withdrawal(5, 101)},
         FailsOn(5, 0, 100, 101, 0)},
        {"an income set today applies from tomorrow: 100 + 40 on day 6",
         {0, 10, 100, 140, 5},
         {Event::IncomeFrom(5, 40)},
         ReachOutcome::ReachedOn(6)},
        {"an income set on a day applies to its own step",
         {0, 10, 100, 140, 5},
         {Event::IncomeFrom(6, 40)},
         ReachOutcome::ReachedOn(6)},
        {"a deposit on a week's first day grows with it: 1000 * 1.1 + 10 on day 8",
         {1, 10, 0, 1110, 7},
         {Event::Deposit(8, 1000)},
         ReachOutcome::ReachedOn(8)},
        {"the same deposit a day later misses it: 10 on day 8, 1020 on day 9, 1070 * 1.1 + 10",
         {1, 10, 0, 1110, 7},
         {Event::Deposit(9, 1000)},
         ReachOutcome::ReachedOn(15)},
        {"a count set on a week's first day grows that week start: 100 * 2 + 10",
         {0, 10, 100, 210, 7},
         {Event::TreasuriesFrom(8, 10)},
         ReachOutcome::ReachedOn(8)},
        {"deposits act before withdrawals, whatever the order given",
         {0, 10, 0, 1000, 1},
         {Event::Withdrawal(3, 110), Event::Deposit(3, 100)},
         ReachOutcome::ReachedOn(3 + 99)},
        {"withdrawals act in the order given: the second cannot happen",
         {0, 10, 0, 1000, 1},
         {Event::Withdrawal(3, 5), Event::Withdrawal(3, 10)},
         FailsOn(3, 1, 5, 10, 0)},
        {"«2/3/1: на счёте 120 $, снять 200 $ нельзя»",
         {0, 20, 0, 1000, DayIndexOf(2, 2, 1)},
         {Event::Withdrawal(d231, 200)},
         FailsOn(d231, 0, 120, 200, 0)},
        {"a purchase is a withdrawal of count * price and more treasuries from that day",
         {0, 10, 100, 1000, 7},
         {Event::Purchase(8, 10, 10)},
         // Ten treasuries (factor 2) from day 8: 0 * 2 + 10, 70 * 2 + 10 = 150 on day 15, then
         // 430 on day 22, 990 on day 29 and 1000 on day 30.
         ReachOutcome::ReachedOn(30)},
        {"a purchase past the most treasuries there can be",
         {vorek::kMostTreasuries - 1, 10, 100, 1000, 7},
         {Event::Purchase(8, 2, 0)},
         FailsOn(8, 0, 100, 0, vorek::kMostTreasuries - 1, FailureReason::TooManyTreasuries)},
        {"an event after the goal changes nothing",
         {0, 10, 0, 100, 1},
         {Event::Withdrawal(20, 1000)},
         ReachOutcome::ReachedOn(11)},
        {"the goal reached before a fall counts: 100 on day 11, then the rent",
         {0, 10, 0, 100, 1},
         {Event::Withdrawal(12, 95).Repeated(Repeat::Weekly)},
         ReachOutcome::ReachedOn(11)},
        {"a one-off event before today is not part of the plan",
         {0, 10, 0, 100, 10},
         {Event::Withdrawal(9, 1000)},
         ReachOutcome::ReachedOn(20)},
        {"a repeat that began before today acts from its occurrence today on",
         {0, 10, 0, 100, 10},
         {Event::Deposit(3, 50).Repeated(Repeat::Weekly)},
         // 50 today (day 10), then 10 a day: 100 on day 15.
         ReachOutcome::ReachedOn(15)},
        {"a weekly withdrawal of the week's income: the same balance every week, for ever",
         {0, 10, 10, 1000, 1},
         {Event::Withdrawal(8, 70).Repeated(Repeat::Weekly)},
         ReachOutcome::NeverReached()},
        {"the same withdrawal ending on a date: from then on the income reaches the goal",
         {0, 10, 10, 1000, 1},
         {Event::Withdrawal(8, 70).Repeated(Repeat::Weekly, 50)},
         // The last withdrawal is on day 50, leaving 0 there and 10 a day after: 1000 on day 149.
         ReachOutcome::ReachedOn(149)},
        {"treasuries that grow nothing: the week starts meet a balance of 0",
         {3, 10, 10, 1000, 1},
         {Event::Withdrawal(8, 70).Repeated(Repeat::Weekly)},
         ReachOutcome::NeverReached()},
        {"a monthly rent above what a month brings: the balance falls to a failure",
         {0, 10, 1000, 100000, 1},
         {Event::Withdrawal(29, 300).Repeated(Repeat::Monthly)},
         // 1270 on the eve of the first rent, 20 less on the eve of each next one: 290 on the
         // eve of the 50th.
         FailsOn(29 + 28 * 49, 0, 290, 300, 0)},
        {"seven treasuries and the x87 week start: 10 * 1.7 + 500 gives 516, so day 9",
         {7, 500, 0, 517, 7},
         {Event::Deposit(8, 10)},
         ReachOutcome::ReachedOn(9)},
        {"one more on the account passes the whole number: 11 * 1.7 + 500 gives 518 on day 8",
         {7, 500, 0, 517, 7},
         {Event::Deposit(8, 11)},
         ReachOutcome::ReachedOn(8)},
        {"the largest deposit today reaches the largest goal at once",
         {0, 1, 0, kMaxMoney, 1},
         {Event::Deposit(1, kMaxMoney)},
         ReachOutcome::ReachedOn(1)},
        {"two purchases of the largest cost on one day: summed without overflowing",
         {0, 1, 0, 10, 1},
         {Event::Purchase(5, vorek::kMostTreasuries, kMaxMoney),
          Event::Purchase(5, vorek::kMostTreasuries, kMaxMoney)},
         FailsOn(5, 0, 3, std::uint64_t{kMaxMoney} * vorek::kMostTreasuries, 0)},
        {"the most treasuries at the largest price cost more than any balance",
         {0, 1, kMaxMoney - 1, kMaxMoney, 1},
         {Event::Purchase(2, vorek::kMostTreasuries, kMaxMoney)},
         FailsOn(2, 0, kMaxMoney - 1, std::uint64_t{kMaxMoney} * vorek::kMostTreasuries, 0)},
    };
    for (const KnownPlan& plan : plans) {
        SCOPED_TRACE(plan.name);
        EXPECT_EQ(Reach(SavingsPlan(plan.inputs, plan.events)), plan.expected);
        EXPECT_EQ(Expected({plan.inputs, plan.events}), plan.expected);
    }
}

} // namespace

namespace {

// The least n with n + n / 7 >= goal, by bisection: the reach of income 1 with a deposit of 1 on
// every week start.
std::int64_t DaysWithWeeklyBonus(std::int64_t goal) {
    std::int64_t lo = 0;
    std::int64_t hi = goal;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (mid + mid / 7 >= goal ? hi : lo) = mid + (mid + mid / 7 >= goal ? 0 : 1);
    }
    return lo;
}

// Plans of 10^8 days and more, where only the closed form of repeated blocks is fast enough: the
// answers against formulas worked apart from the engine.
TEST(Reach, RepeatsWithoutEndOverHundredsOfMillionsOfWeeks) {
    // Income 1 from 0 on day 1, and 1 more on every week start from day 8: n + n / 7 after n days.
    const PlanInputs in{0, 1, 0, kMaxMoney, 1};
    const SavingsPlan bonus(in, {Event::Deposit(8, 1).Repeated(Repeat::Weekly)});
    const std::int64_t days = DaysWithWeeklyBonus(kMaxMoney);
    EXPECT_EQ(Reach(bonus), ReachOutcome::ReachedOn(1 + days));
    // The least balance a week earlier: what 7 days fewer of income and bonus leave missing.
    const std::int64_t fewer = days - 7;
    EXPECT_EQ(LeastBalanceBy(bonus, days - 6),
              std::optional<Money>(static_cast<Money>(kMaxMoney - (fewer + fewer / 7))));
    // A rent of 29 every month eats a little more than a month brings: after the first month the
    // balance falls by 1 a month, from 27 on the eve of the first rent (day 29).
    const SavingsPlan rent({0, 1, 1, kMaxMoney, 1},
                           {Event::Withdrawal(29, 29).Repeated(Repeat::Monthly)});
    EXPECT_EQ(Reach(rent), FailsOn(29, 0, 28, 29, 0));
    const SavingsPlan slowRent({0, 1, 1'000'000'000, kMaxMoney, 1},
                               {Event::Withdrawal(29, 29).Repeated(Repeat::Monthly)});
    // 10^9 + 27 on the eve of the first rent, one less on the eve of each later one.
    EXPECT_EQ(Reach(slowRent), FailsOn(29 + 28 * DayNumber{999'999'999}, 0, 28, 29, 0));
    // A month's income exactly: the balance on the eve of every rent is the same.
    const SavingsPlan evenRent({0, 1, 1'000'000'000, kMaxMoney, 1},
                               {Event::Withdrawal(29, 28).Repeated(Repeat::Monthly)});
    EXPECT_EQ(Reach(evenRent), ReachOutcome::NeverReached());
}

// A count that grows by a purchase each week while the balance stays 0 at each week start: the
// blocks repeat but for the count, which passes the limit after 2^31 - 1 purchases.
TEST(Reach, PurchasesThatOnlyGrowTheCountEndAtTheLimit) {
    // On the eve of every week start the balance is 70 (10 a day from 0 after the week start),
    // the purchase takes it all, and the week start grows 0.
    const Event purchase = Event::Purchase(8, 1, 70).Repeated(Repeat::Weekly);
    const SavingsPlan nearLimit({vorek::kMostTreasuries - 5, 10, 10, 1000, 1}, {purchase});
    EXPECT_EQ(Reach(nearLimit), FailsOn(8 + 7 * 5, 0, 70, 70, vorek::kMostTreasuries,
                                        FailureReason::TooManyTreasuries));
    const SavingsPlan fromNone({0, 10, 10, 1000, 1}, {purchase});
    EXPECT_EQ(Reach(fromNone), FailsOn(8 + 7 * DayNumber{vorek::kMostTreasuries}, 0, 70, 70,
                                       vorek::kMostTreasuries, FailureReason::TooManyTreasuries));
    EXPECT_EQ(Expected({nearLimit.Inputs(), nearLimit.Events()}), Reach(nearLimit));
}

// Past the backward pass's budget (counts that grow every week for thousands of blocks) the least
// balance comes from a bisection of projections: the same answer.
TEST(LeastBalanceBy, FarTargetsWithGrowingCountsAgreeWithTheOneUnitSearch) {
    const std::vector<Event> events{Event::Withdrawal(3, 5),
                                    Event::Purchase(9, 1, 0).Repeated(Repeat::Weekly)};
    for (const Money goal : {Money{0}, Money{40}, Money{400}}) {
        const PlanInputs in{0, 1, 0, goal, 1};
        const SavingsPlan plan(in, events);
        // The budget is what this test is about.
        EXPECT_FALSE(vorek::detail::NeedAtEndOfToday(plan.Prepared(), in, 200'000));
        for (const DayNumber target : {DayNumber{2}, DayNumber{30}, DayNumber{200'000}}) {
            SCOPED_TRACE(testing::Message() << "goal " << goal << " target " << target);
            EXPECT_EQ(LeastBalanceBy(plan, target),
                      oracle::LeastBalanceByLiteral(in, events, target));
        }
    }
}

TEST(SavingsPlan, RejectsWhatCannotBeAnEvent) {
    const PlanInputs in{0, 10, 0, 100, 1};
    const std::vector<Event> wrong[] = {
        {Event::Deposit(5, 0)},
        {Event::Withdrawal(5, 0)},
        {Event::IncomeFrom(5, 0)},
        {Event::TreasuriesFrom(5, -1)},
        {Event::Purchase(5, 0, 10)},
        {Event::Deposit(5, 1).Repeated(Repeat::Weekly, 4)},
        {Event{5, vorek::EventKind::Deposit, 1, 0, Repeat::Once, 9}},
        {Event::Deposit(vorek::kLatestPlanDay + 1, 1)},
        {Event::Deposit(5, 1).Repeated(Repeat::Monthly, vorek::kLatestPlanDay + 1)},
    };
    for (const auto& events : wrong) {
        SCOPED_TRACE(testing::Message() << events.front());
        EXPECT_TRUE(vorek::EventProblem(events.front()));
        EXPECT_THROW(SavingsPlan(in, events), std::invalid_argument);
    }
    EXPECT_THROW(SavingsPlan({-1, 10, 0, 100, 1}), std::invalid_argument);
    EXPECT_THROW(SavingsPlan({0, 0, 0, 100, 1}), std::invalid_argument);
    EXPECT_THROW(SavingsPlan({0, 10, 0, 100, vorek::kLatestPlanDay + 1}, {Event::Deposit(5, 1)}),
                 std::invalid_argument);
    // A purchase at price 0 is a gift of treasuries, and a count of 0 is a count.
    EXPECT_NO_THROW(SavingsPlan(in, {Event::Purchase(5, 1, 0), Event::TreasuriesFrom(6, 0)}));
}

TEST(FirstOccurrenceFrom, TellsWhichEventsAreLeftFromADay) {
    const Event once = Event::Deposit(10, 1);
    const Event weekly = once.Repeated(Repeat::Weekly);
    const Event monthly = once.Repeated(Repeat::Monthly, 60);
    EXPECT_EQ(vorek::FirstOccurrenceFrom(once, 10), std::optional<DayNumber>(10));
    EXPECT_EQ(vorek::FirstOccurrenceFrom(once, 11), std::nullopt);
    EXPECT_EQ(vorek::FirstOccurrenceFrom(weekly, 11), std::optional<DayNumber>(17));
    EXPECT_EQ(vorek::FirstOccurrenceFrom(weekly, std::numeric_limits<DayNumber>::max()),
              std::nullopt);
    EXPECT_EQ(vorek::FirstOccurrenceFrom(monthly, 38), std::optional<DayNumber>(38));
    EXPECT_EQ(vorek::FirstOccurrenceFrom(monthly, 39), std::nullopt); // 66 is past 60
    EXPECT_EQ(vorek::FirstOccurrenceFrom(Event::Deposit(10, 0), 1), std::nullopt);
    // From a day before 0, without end: counted without overflowing to the end of the range.
    const Event early = Event::Deposit(vorek::kEarliestPlanDay, 1).Repeated(Repeat::Weekly);
    EXPECT_EQ(vorek::FirstOccurrenceFrom(early, 5),
              std::optional<DayNumber>(5 + vorek::WeekRemainder(vorek::kEarliestPlanDay - 5)));
    EXPECT_EQ(vorek::FirstOccurrenceFrom(early, std::numeric_limits<DayNumber>::max()),
              std::nullopt);
}

} // namespace
