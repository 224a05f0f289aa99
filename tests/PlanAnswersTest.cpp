/*
 * Checks the event-aware plan answers (price rows, break-even prices, earlier weeks, answers by
 * date, when to buy, money moved, occurrence days) against the test oracle's literal day-by-day
 * projection. Most tests draw seeded random plans through RandomPlans, scale their count with
 * testscale::RandomCases, build a SavingsPlan from each case's inputs and events, and compare
 * field by field with oracle results. WithOneMore and SameOutcome are shared by the tests that add
 * one purchase to a plan and compare reach outcomes. One test holds plans without events to the
 * older event-free functions, and others check 128-bit sums, occurrence choices and rejected
 * arguments. The closing EXPECT_GT counts make sure the random cases reach the branch under test
 * often enough.
 */
#include "calc/PlanAnswers.h"
#include "calc/Decide.h"
#include "calc/WhatIf.h"
#include "tests/EventOracle.h"
#include "tests/RandomPlans.h"
#include "tests/SmallCases.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
using vorek::PurchaseOutcome;
using vorek::Reach;
using vorek::ReachKind;
using vorek::ReachOutcome;
using vorek::SavingsPlan;

// The literal outcome of the plan's events and one more.
oracle::LiteralOutcome WithOneMore(const PlanCase& c, const Event& event) {
    // The case's list is copied, so each row starts from the plan's own events. The added event
    // goes last, so its index equals c.Events.size(), which is how a failure of the added purchase
    // itself is recognised.
    std::vector<Event> events = c.Events;
    events.push_back(event);
    return oracle::ProjectLiteral(c.Inputs, events);
}

// A reached outcome must match the day. An impossible one must match both the day and the index of
// the failing event. A never outcome must match only its kind.
bool SameOutcome(const ReachOutcome& outcome, const oracle::LiteralOutcome& literal) {
    switch (literal.How) {
    case oracle::Ends::Reached:
        return outcome.Reached() && outcome.Day == literal.Day;
    case oracle::Ends::Impossible:
        // An impossible outcome is expected to carry its Failure, since it is dereferenced here
        // without a check.
        return outcome.Kind == ReachKind::Impossible && outcome.Day == literal.Day &&
               outcome.Failure->Event == literal.Event;
    case oracle::Ends::Never:
        return outcome.Kind == ReachKind::Never;
    // An undecided literal falls through to the final true, so whatever the plan computed is
    // accepted.
    case oracle::Ends::Undecided:
        break;
    }
    return true; // nothing to compare with
}

TEST(PriceRows, FollowTheLiteralProjectionWithThePurchaseToday) {
    RandomPlans plans(11);
    const int count = testscale::RandomCases(2000);
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        // The price is 0 one time in four (Pick(4) == 0), so free purchases are covered, and
        // otherwise 1 to 120.
        const auto price = static_cast<Money>(plans.Pick(4) == 0 ? 0 : plans.Uniform(1, 120));
        const vorek::PlanPriceTable table = vorek::PriceRows(plan, price);
        SCOPED_TRACE(testing::Message() << c << " price " << price);
        std::optional<std::size_t> best;
        for (std::size_t k = 0; k < table.Rows.size(); ++k) {
            const vorek::PlanPurchaseRow& row = table.Rows[k];
            ASSERT_EQ(row.Bought, vorek::kPurchaseCounts[k]);
            // The cost is worked out in 64 bits, so price times count cannot overflow Money.
            ASSERT_EQ(row.Cost, std::uint64_t{price} * static_cast<std::uint64_t>(row.Bought));
            // The row buying nothing is compared with the plan as it stands, and every other row
            // with the same plan plus a purchase today.
            const oracle::LiteralOutcome literal =
                row.Bought == 0
                    ? oracle::ProjectLiteral(c.Inputs, c.Events)
                    : WithOneMore(c, Event::Purchase(c.Inputs.Today, row.Bought, price));
            ASSERT_TRUE(SameOutcome(row.Reach, literal)) << "row " << k;
            // Only when the failing event is the added purchase does the row stop being Reaches. A
            // purchase with too many treasuries gives Impossible, and any other failure gives
            // NotAffordable.
            const bool itself =
                literal.How == oracle::Ends::Impossible && literal.Event == c.Events.size();
            const PurchaseOutcome expected = !itself ? PurchaseOutcome::Reaches
                                             : literal.TooManyTreasuries
                                                 ? PurchaseOutcome::Impossible
                                                 : PurchaseOutcome::NotAffordable;
            ASSERT_EQ(row.Outcome, expected) << "row " << k;
            // The best row is the earliest reaching one, and the strict < keeps the first of a
            // tie. For example, if rows 1 and 3 both reach on day 40, Best is 1.
            if (expected == PurchaseOutcome::Reaches && row.Reach.Reached() &&
                (!best || row.Reach.Day < table.Rows[*best].Reach.Day)) {
                best = k;
            }
        }
        ASSERT_EQ(table.Best, best);
    }
}

// The most a treasury bought today may cost and still reach the goal by `target`, trying the
// prices one by one from 0: a price more than the balance after today's events is never paid.
std::optional<Money> BreakEvenLiteral(const PlanCase& c, DayNumber target) {
    std::optional<Money> most;
    // The walk stops at the first price that no longer reaches, so the answer is the price before
    // it. If 0 to 37 reach and 38 does not, the answer is 37. If even 0 fails, nothing is
    // returned. 2000 caps the search.
    for (Money price = 0; price <= 2000; ++price) {
        std::vector<Event> events = c.Events;
        events.push_back(Event::Purchase(c.Inputs.Today, 1, price));
        if (!oracle::ReachesByLiteral(c.Inputs, events, target)) {
            break;
        }
        most = price;
    }
    return most;
}

TEST(BreakEvenPrices, AreTheMostThatStillReachesLiterally) {
    RandomPlans plans(12);
    const int count = testscale::RandomCases(1000);
    int priced = 0;
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        // Plans without events are left to the test that compares them with the event-free
        // functions.
        if (!plan.HasEvents()) {
            continue;
        }
        const vorek::PlanBreakEven prices = vorek::BreakEvenPrices(plan);
        SCOPED_TRACE(testing::Message() << c);
        ASSERT_EQ(prices.Reach, Reach(plan));
        // Without a reach day there is no target, so both prices must be absent.
        if (!prices.Reach.Reached()) {
            ASSERT_FALSE(prices.ByReachDay);
            ASSERT_FALSE(prices.WeekEarlier);
            continue;
        }
        ASSERT_EQ(prices.ByReachDay, BreakEvenLiteral(c, prices.Reach.Day));
        const DayNumber weekEarlier = prices.Reach.Day - 7;
        // A week earlier that falls before today has no answer. With today 100 and reach day 105,
        // the target 98 gives nullopt.
        ASSERT_EQ(prices.WeekEarlier,
                  weekEarlier < c.Inputs.Today ? std::nullopt : BreakEvenLiteral(c, weekEarlier));
        priced += prices.WeekEarlier ? 1 : 0;
    }
    // More than one case in fifty must have a week-earlier price, so that branch is actually
    // exercised.
    EXPECT_GT(priced, count / 50);
}

TEST(WeeksEarlier, AreTheLeastBalancesByEachWeekBeforeTheReachDay) {
    RandomPlans plans(13);
    const int count = testscale::RandomCases(1000);
    int rows = 0;
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        const std::vector<vorek::EarlierRow> earlier = vorek::WeeksEarlier(plan, 8);
        const ReachOutcome reach = Reach(plan);
        SCOPED_TRACE(testing::Message() << c);
        if (!reach.Reached()) {
            ASSERT_TRUE(earlier.empty());
            continue;
        }
        // Rows run for one to eight weeks and stop at the first week the oracle cannot meet. If
        // week 3 has no answer, there must be exactly 2 rows.
        for (int weeks = 1; weeks <= 8; ++weeks) {
            const DayNumber target = reach.Day - 7 * weeks;
            const auto need = target < c.Inputs.Today
                                  ? std::nullopt
                                  : oracle::LeastBalanceByLiteral(c.Inputs, c.Events, target);
            if (!need) {
                ASSERT_EQ(earlier.size(), static_cast<std::size_t>(weeks - 1));
                break;
            }
            ASSERT_GE(earlier.size(), static_cast<std::size_t>(weeks));
            const vorek::EarlierRow& row = earlier[static_cast<std::size_t>(weeks - 1)];
            // Each row holds its week count, its target day, the least balance that reaches by
            // then, and that balance minus the current one.
            ASSERT_EQ(row, (vorek::EarlierRow{weeks, target, *need, *need - c.Inputs.Balance}));
            ++rows;
        }
    }
    EXPECT_GT(rows, count / 2);
}

TEST(AnswerByDate, AgreesWithTheLiteralDaysAndSearches) {
    RandomPlans plans(14);
    const int count = testscale::RandomCases(500);
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        // Dates run from two days before today to 90 after, so today and past dates hit the
        // nullopt branch.
        const DayNumber date = c.Inputs.Today + plans.Uniform(-2, 90);
        const auto answer = vorek::AnswerByDate(plan, date);
        SCOPED_TRACE(testing::Message() << c << " date " << date);
        if (date <= c.Inputs.Today) {
            ASSERT_FALSE(answer);
            continue;
        }
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->Reach, Reach(plan));
        const auto days = oracle::DaysLiteral(c.Inputs, c.Events, date);
        std::optional<std::uint64_t> balance;
        // A balance on the date is expected only when the oracle lists every day from today to the
        // date inclusive and none of them ended at or above the goal. With today 10 and date 14
        // that is 5 days.
        if (days.size() == static_cast<std::size_t>(date - c.Inputs.Today + 1) &&
            std::none_of(days.begin(), days.end(),
                         [&](const oracle::LiteralDay& d) { return d.End >= c.Inputs.Goal; })) {
            balance = days.back().End;
        }
        ASSERT_EQ(answer->BalanceOnDate, balance);
        const auto least = oracle::LeastBalanceByLiteral(c.Inputs, c.Events, date);
        ASSERT_EQ(answer->LeastBalance, least);
        // Missing is zero when there is no least balance or it is no more than the current
        // balance.
        ASSERT_EQ(answer->Missing,
                  least && *least > c.Inputs.Balance ? *least - c.Inputs.Balance : 0);
        ASSERT_EQ(answer->LeastIncome, oracle::LeastIncomeByLiteral(c.Inputs, c.Events, date));
        ASSERT_EQ(answer->LeastTreasuries,
                  oracle::LeastTreasuriesByLiteral(c.Inputs, c.Events, date));
    }
}

TEST(WhenToBuy, FollowsTheLiteralProjectionWithThePurchaseOnEachWeek) {
    RandomPlans plans(15);
    const int count = testscale::RandomCases(1000);
    int made = 0;
    int bestLater = 0;
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        const auto price = static_cast<Money>(plans.Uniform(0, 150));
        // One case in ten buys 1 << 30 treasuries, to test an extreme count. Otherwise 1 to 5 are
        // bought.
        const std::int32_t bought = plans.Pick(10) == 0 ? (1 << 30) : plans.Uniform(1, 5);
        const vorek::BuyLaterTable table = vorek::WhenToBuy(plan, price, bought);
        SCOPED_TRACE(testing::Message() << c << " buying " << bought << " at " << price);
        ASSERT_EQ(table.WithoutBuying, Reach(plan));
        std::optional<std::size_t> best;
        // The rows cover 0 to kMostWeeksOfWaiting weeks, with row w buying on today + 7 × w.
        for (int weeks = 0; weeks <= vorek::kMostWeeksOfWaiting; ++weeks) {
            const vorek::BuyLaterRow& row = table.Rows[static_cast<std::size_t>(weeks)];
            const DayNumber day = c.Inputs.Today + 7 * weeks;
            ASSERT_EQ(row.Weeks, weeks);
            ASSERT_EQ(row.Day, day);
            const oracle::LiteralOutcome literal =
                WithOneMore(c, Event::Purchase(day, bought, price));
            ASSERT_TRUE(SameOutcome(row.Reach, literal)) << "week " << weeks;
            // Undecided rows are not checked for Made and cannot become the best.
            if (literal.How == oracle::Ends::Undecided) {
                continue;
            }
            // Made: the days reach the purchase's day without the goal or a failure before it,
            // and the purchase itself happens.
            const bool expected =
                literal.How == oracle::Ends::Never ||
                (literal.How == oracle::Ends::Reached ? literal.Day >= day : literal.Day > day);
            ASSERT_EQ(row.Made, expected) << "week " << weeks;
            made += row.Made ? 1 : 0;
            if (row.Made && row.Reach.Reached() &&
                (!best || row.Reach.Day < table.Rows[*best].Reach.Day)) {
                best = static_cast<std::size_t>(weeks);
            }
        }
        ASSERT_EQ(table.Best, best);
        // This counts the cases whose best week is after this one, so waiting is shown to win
        // sometimes.
        bestLater += best && *best > 0 ? 1 : 0;
    }
    EXPECT_GT(made, count / 3);
    EXPECT_GT(bestLater, count / 50);
}

// Without events (none, or none from today on), every answer is the one the plan gave before
// events, from the same functions.
TEST(PlanAnswers, WithoutEventsAreTheAnswersWithoutEvents) {
    testinputs::SmallCases cases(16);
    const int count = testscale::RandomCases(2000);
    for (int i = 0; i < count; ++i) {
        const testinputs::SmallCase c = cases.Next();
        // The fields are in the order treasuries, income, balance, goal and day, the same order
        // the old functions take.
        const PlanInputs in{c.treasuries, c.income, c.balance, c.goal, c.day};
        const double factor = vorek::WeekFactor(c.treasuries);
        // A past event leaves the plan as it was.
        const std::vector<std::vector<Event>> lists{
            {},
            {Event::Withdrawal(c.day - 1, 1'000'000)},
            {Event::Deposit(c.day - 30, 5).Repeated(vorek::Repeat::Weekly, c.day - 2)}};
        for (const auto& events : lists) {
            const SavingsPlan plan(in, events);
            SCOPED_TRACE(testing::Message() << c << " events " << events.size());
            ASSERT_FALSE(plan.HasEvents());
            const DayNumber reach = vorek::ReachDay(c.income, c.balance, c.goal, c.day, factor);
            ASSERT_EQ(Reach(plan), ReachOutcome::ReachedOn(reach));
            const DayNumber target = cases.Target(c.day, reach);
            ASSERT_EQ(vorek::LeastBalanceBy(plan, target),
                      vorek::LeastBalanceBy(c.income, c.goal, c.day, factor, target));
            ASSERT_EQ(vorek::LeastIncomeBy(plan, target),
                      vorek::LeastIncomeBy(c.balance, c.goal, c.day, factor, target));
            ASSERT_EQ(vorek::LeastTreasuriesBy(plan, target),
                      vorek::LeastTreasuriesBy(c.income, c.balance, c.goal, c.day, target));
            ASSERT_EQ(vorek::WeeksEarlier(plan, 8),
                      vorek::WeeksEarlier(c.income, c.balance, c.goal, c.day, factor, 8));
            // The old result is rebuilt as a PlanBreakEven, with its reach day wrapped as
            // ReachedOn, so the whole struct compares at once.
            const vorek::BreakEven old =
                vorek::BreakEvenPrices(c.treasuries, c.income, c.balance, c.goal, c.day);
            ASSERT_EQ(vorek::BreakEvenPrices(plan),
                      (vorek::PlanBreakEven{ReachOutcome::ReachedOn(old.ReachDay), old.ByReachDay,
                                            old.WeekEarlier}));
            // A third of the balance gives prices that some purchase counts can afford and others
            // cannot.
            const auto price = static_cast<Money>(c.balance / 3);
            const vorek::PriceTable table =
                vorek::PriceRows(c.treasuries, c.income, c.balance, c.goal, c.day, price);
            const vorek::PlanPriceTable planTable = vorek::PriceRows(plan, price);
            ASSERT_EQ(planTable.Best, table.Best);
            for (std::size_t k = 0; k < table.Rows.size(); ++k) {
                ASSERT_EQ(planTable.Rows[k].Outcome, table.Rows[k].Outcome);
                // Reach days are compared only for reaching rows, where the old table has a
                // ReachDay to compare with.
                if (table.Rows[k].Outcome == PurchaseOutcome::Reaches) {
                    ASSERT_EQ(planTable.Rows[k].Reach,
                              ReachOutcome::ReachedOn(table.Rows[k].ReachDay));
                }
            }
        }
    }
}

// What the events put in and take out up to the reach day, or up to any day the plan reaches.
TEST(MoneyMovedBy, SumsTheOccurrencesAsTheDaysCountThem) {
    RandomPlans plans(17);
    const int count = testscale::RandomCases(2000);
    int moving = 0;
    for (int i = 0; i < count; ++i) {
        const PlanCase c = plans.Next();
        const SavingsPlan plan(c.Inputs, c.Events);
        const ReachOutcome reach = Reach(plan);
        // Unreached plans are summed up to a random day from 3 before today to 90 after, so spans
        // ending before today are covered too.
        const DayNumber last = reach.Reached() ? reach.Day : c.Inputs.Today + plans.Uniform(-3, 90);
        SCOPED_TRACE(testing::Message() << c << " up to day " << last);
        const vorek::MoneyMoved moved = vorek::MoneyMovedBy(plan, last);
        const oracle::LiteralMoved literal = oracle::MovedLiteral(c.Inputs, c.Events, last);
        // The oracle's sums are widened to UInt128, the type the plan answers in.
        ASSERT_EQ(moved.Deposited, vorek::UInt128(literal.Deposited));
        ASSERT_EQ(moved.Withdrawn, vorek::UInt128(literal.Withdrawn));
        ASSERT_EQ(moved.Spent, vorek::UInt128(literal.Spent));
        ASSERT_EQ(moved.TakenOut(), vorek::UInt128(literal.Withdrawn + literal.Spent));
        // This counts the cases where any money moves, so that all-zero sums cannot pass the test
        // alone.
        moving += literal.Deposited + literal.Withdrawn + literal.Spent > 0 ? 1 : 0;
    }
    EXPECT_GT(moving, count / 4);
}

// Over the whole calendar, where the sums pass 64 bits: the largest purchase every week from the
// earliest day to the latest, 2^49 / 7 + 1 times (rounded down, 80421421917331), at
// 2147483647 * 4294967295 each, and the largest deposit every month; the exact sums worked out
// apart.
TEST(MoneyMovedBy, HoldsTheLargestSumsExactly) {
    const Event purchase =
        Event::Purchase(vorek::kEarliestPlanDay, vorek::kMostTreasuries, 4294967295u)
            .Repeated(vorek::Repeat::Weekly);
    const Event deposit = Event::Deposit(vorek::kEarliestPlanDay, 4294967295u)
                              .Repeated(vorek::Repeat::Monthly, vorek::kLatestPlanDay);
    const SavingsPlan plan({0, 1, 0, 10, vorek::kEarliestPlanDay}, {purchase, deposit});
    const vorek::MoneyMoved moved = vorek::MoneyMovedBy(plan, vorek::kLatestPlanDay);
    // The occurrence count is checked first, so a wrong sum below points at the multiplication and
    // not the count.
    ASSERT_EQ(vorek::OccurrencesBetween(purchase, vorek::kEarliestPlanDay, vorek::kLatestPlanDay),
              80421421917331);
    EXPECT_EQ(vorek::DecimalDigits(moved.Spent), "741756693558299469587101545735315");
    EXPECT_EQ(vorek::DecimalDigits(moved.Deposited), "86351844238084283414235");
    EXPECT_EQ(moved.Withdrawn, vorek::UInt128(0));
    // Nothing before today.
    EXPECT_EQ(vorek::MoneyMovedBy(plan, vorek::kEarliestPlanDay - 1), vorek::MoneyMoved{});
}

// The occurrences a marker or a sum counts: every one where they are few, an even choice of them
// with both ends where they are many.
TEST(OccurrenceDays, AreEveryOccurrenceOrAnEvenChoiceWithBothEnds) {
    // The weekly deposit runs from day 3 to 3 + 7 × 99, which is 100 occurrences: 3, 10, …, 696.
    // The monthly one starts before every span it is asked about.
    const Event weekly = Event::Deposit(3, 1).Repeated(vorek::Repeat::Weekly, 3 + 7 * 99);
    const Event monthly = Event::Deposit(-50, 1).Repeated(vorek::Repeat::Monthly);
    const Event once = Event::Withdrawal(10, 1);
    struct Row {
        const char* name;
        Event event;
        DayNumber from;
        DayNumber to;
        std::size_t most;
        std::vector<DayNumber> days;
        std::int64_t count;
    };
    // A span from a later day starts at the next occurrence: 4 to 24 gives 10, 17 and 24. Asking
    // for 3 of the 100 occurrences gives the first, the middle (3 + 7 × 49) and the last. A span
    // with from > to counts nothing.
    const Row rows[] = {
        {"a one-off event inside", once, 1, 10, 5, {10}, 1},
        {"a one-off event outside", once, 11, 40, 5, {}, 0},
        {"a week's repeats, all", weekly, 1, 30, 10, {3, 10, 17, 24}, 4},
        {"from a day between two", weekly, 4, 24, 10, {10, 17, 24}, 3},
        {"up to its last",
         weekly,
         600,
         10000,
         20,
         {605, 612, 619, 626, 633, 640, 647, 654, 661, 668, 675, 682, 689, 696},
         14},
        {"a choice of a hundred", weekly, 1, 10000, 3, {3, 3 + 7 * 49, 3 + 7 * 99}, 100},
        {"the first alone", weekly, 1, 10000, 1, {3}, 100},
        {"none asked", weekly, 1, 10000, 0, {}, 100},
        {"a month's repeats from before", monthly, 0, 60, 10, {6, 34}, 2},
        {"an empty span", monthly, 60, 59, 10, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vorek::OccurrencesBetween(row.event, row.from, row.to), row.count);
        EXPECT_EQ(vorek::OccurrenceDays(row.event, row.from, row.to, row.most), row.days);
    }
    // Without end over the whole calendar: the last of an even choice is the last occurrence.
    const Event endless =
        Event::Deposit(vorek::kEarliestPlanDay, 1).Repeated(vorek::Repeat::Weekly);
    const std::vector<DayNumber> days =
        vorek::OccurrenceDays(endless, vorek::kEarliestPlanDay, vorek::kLatestPlanDay, 2000);
    ASSERT_EQ(days.size(), 2000u);
    EXPECT_EQ(days.front(), vorek::kEarliestPlanDay);
    // The last chosen day is the last occurrence, one less than the 80421421917331 occurrences
    // counted above, times 7 days after the earliest day.
    EXPECT_EQ(days.back(), vorek::kEarliestPlanDay + 7 * 80421421917330);
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
}

TEST(PlanAnswers, RejectWhatNoPurchaseCanBe) {
    // A valid plan, so any throw comes from the arguments alone.
    const SavingsPlan plan({1, 10, 300, 600, 1}, {Event::Deposit(5, 10)});
    EXPECT_THROW(vorek::BuyTreasuries(plan, 5, -1), std::invalid_argument);
    // A zero bought count (the third argument, as in the WhenToBuy test above) is rejected.
    EXPECT_THROW(vorek::WhenToBuy(plan, 5, 0), std::invalid_argument);
}

} // namespace
