// The engine of plans with events against the literal projection on a million random plans and
// on plans long enough that the repeated blocks are passed over in closed form; a minute or so,
// so it is labelled slow and runs on its own (ctest --preset slow).
#include "calc/PlanAnswers.h"
#include "calc/PlanPath.h"
#include "tests/EventOracle.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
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
using vorek::Repeat;
using vorek::SavingsPlan;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();

std::optional<ReachOutcome> Literal(const PlanCase& c, std::int64_t mostDays) {
    return oracle::AsReachOutcome(oracle::ProjectLiteral(c.Inputs, c.Events, mostDays));
}

// The outcome, and every day of the path, against the literal days.
void ExpectLiteral(const PlanCase& c, std::int64_t mostDays, int& undecided) {
    const SavingsPlan plan(c.Inputs, c.Events);
    const auto expected = Literal(c, mostDays);
    if (!expected) {
        ++undecided;
        return;
    }
    const vorek::PlanPath path(plan);
    ASSERT_EQ(path.Outcome(), *expected) << c;
    if (path.Empty()) {
        return;
    }
    const auto days = oracle::DaysLiteral(c.Inputs, c.Events, path.LastDay());
    ASSERT_EQ(days.size(), static_cast<std::size_t>(path.LastDay() - c.Inputs.Today + 1)) << c;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayNumber d = c.Inputs.Today + static_cast<DayNumber>(i);
        ASSERT_EQ(path.BalanceOn(d), days[i].End) << c << " day " << d;
        ASSERT_EQ(path.BalanceAfterEvents(d), days[i].AfterEvents) << c << " day " << d;
    }
}

TEST(EventsSlow, AMillionRandomPlansAgreeWithTheLiteralDays) {
    RandomPlans plans(101);
    const int count = testscale::RandomCases(1'000'000);
    int undecided = 0;
    for (int i = 0; i < count && !HasFatalFailure(); ++i) {
        ExpectLiteral(plans.Next(), 20000, undecided);
    }
    EXPECT_LT(undecided, count / 100);
}

// Plans whose numbers sit at the edges: the x87 week start just below a whole number (1.2, 1.4,
// 1.7 and 1.9 lie just below their decimal values), the largest amounts, goals, incomes and
// counts, and balances past 2^32 before the week start of the reach day. Each grows fast enough
// for the literal projection: a large income, or a count whose factor passes any goal in a week.
class EdgePlans {
public:
    explicit EdgePlans(std::uint64_t seed)
        : rng_(seed) {}

    PlanCase Next() {
        PlanCase c;
        PlanInputs& in = c.Inputs;
        static const std::int32_t counts[] = {
            2, 4, 7, 9, vorek::kMostTreasuries, vorek::kMostTreasuries - 1, 1 << 30};
        in.Treasuries = Pick(3) == 0 ? 0 : counts[Pick(7)];
        in.Income =
            Pick(2) == 0 ? kMaxMoney - static_cast<Money>(Pick(3)) : Money(Uniform(1, 1000));
        in.Goal = Pick(2) == 0 ? kMaxMoney : Money(Uniform(1, 5000));
        in.Balance = Pick(3) == 0 ? Money(10 * Uniform(1, 100)) : Money(Uniform(0, 2000));
        in.Today = Uniform(-20, 20);
        if (in.Treasuries == 0 && in.Income < kMaxMoney / 2) {
            in.Goal = std::min<Money>(in.Goal, 50 * in.Income); // a few weeks at most
        }
        for (int i = Uniform(1, 5); i > 0; --i) {
            const DayNumber day = in.Today + Uniform(0, 30);
            const Money big = kMaxMoney - static_cast<Money>(Pick(2));
            Event e;
            switch (Pick(6)) {
            case 0:
                e = Event::Deposit(day, Pick(2) == 0 ? big : Money(Uniform(1, 1000)));
                break;
            case 1:
                e = Event::Withdrawal(day, Pick(4) == 0 ? big : Money(Uniform(1, 1000)));
                break;
            case 2:
                e = Event::IncomeFrom(day, Pick(2) == 0 ? big : Money(Uniform(1, 1000)));
                break;
            case 3:
                e = Event::TreasuriesFrom(day, counts[Pick(7)]);
                break;
            default:
                e = Event::Purchase(day, Pick(3) == 0 ? vorek::kMostTreasuries : Uniform(1, 3),
                                    Pick(3) == 0 ? big : Money(Uniform(0, 100)));
                break;
            }
            c.Events.push_back(Pick(3) == 0 ? e.Repeated(Repeat::Weekly, day + 60) : e);
        }
        return c;
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int Pick(int n) { return Uniform(0, n - 1); }
    std::mt19937_64 rng_;
};

TEST(EventsSlow, PlansAtTheEdgesOfTheNumbersAgreeWithTheLiteralDays) {
    EdgePlans plans(102);
    const int count = testscale::RandomCases(200'000);
    int undecided = 0;
    for (int i = 0; i < count && !HasFatalFailure(); ++i) {
        ExpectLiteral(plans.Next(), 20000, undecided);
    }
    EXPECT_LT(undecided, count / 100);
}

// Plans of tens of thousands of days with events that repeat without end, so that most of the
// days are passed over as repeated blocks: the path's days against the literal ones, and each
// least answer by its defining property, one step above it reaching the goal in time and one
// step below not.
class LongPlans {
public:
    explicit LongPlans(std::uint64_t seed)
        : rng_(seed) {}

    PlanCase Next() {
        PlanCase c;
        PlanInputs& in = c.Inputs;
        in.Treasuries = Pick(4) == 0 ? 1 : 0;
        in.Income = Money(Uniform(1, 3));
        in.Goal = Money(Uniform(1000, 60000));
        in.Balance = Money(Uniform(0, 200));
        in.Today = Uniform(-30, 30);
        const bool stalls = Pick(4) == 0;
        for (int i = Uniform(1, 6); i > 0; --i) {
            const DayNumber day = in.Today + Uniform(-20, 300);
            const Money amount = Money(Uniform(1, 6 * static_cast<int>(in.Income)));
            Event e;
            switch (Pick(5)) {
            case 0:
                e = Event::Deposit(day, amount);
                break;
            case 1:
            case 2:
                e = Event::Withdrawal(day, amount);
                break;
            case 3:
                e = Event::IncomeFrom(day, Money(Uniform(1, 4)));
                break;
            default:
                e = Event::TreasuriesFrom(day, Pick(3) == 0 ? 1 : 0);
                break;
            }
            const Repeat every = Pick(2) == 0 ? Repeat::Weekly : Repeat::Monthly;
            c.Events.push_back(Pick(4) == 0             ? e
                               : Pick(3) == 0 || stalls ? e.Repeated(every, day + Uniform(0, 3000))
                                                        : e.Repeated(every));
        }
        if (stalls) {
            // What a week brings without treasuries, taken every week for ever: once the other
            // events are over, the balance repeats.
            in.Treasuries = 0;
            c.Events.push_back(Event::Withdrawal(in.Today + Uniform(1, 300), 7 * in.Income)
                                   .Repeated(Repeat::Weekly));
            for (Event& e : c.Events) {
                if (e.Kind == vorek::EventKind::Income || e.Kind == vorek::EventKind::Treasuries) {
                    e = Event::Deposit(e.Day, 1); // the income and the count stay as typed
                }
            }
        }
        return c;
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int Pick(int n) { return Uniform(0, n - 1); }

private:
    std::mt19937_64 rng_;
};

bool ReachesBy(const PlanInputs& in, const std::vector<Event>& events, DayNumber target) {
    return oracle::ReachesByLiteral(in, events, target);
}

TEST(EventsSlow, LongPlansAgreeWithTheLiteralDaysAndTheirLeastAnswersHold) {
    LongPlans plans(103);
    const int count = testscale::RandomCases(3000);
    int undecided = 0;
    int kinds[3] = {};
    for (int i = 0; i < count && !HasFatalFailure(); ++i) {
        const PlanCase c = plans.Next();
        ExpectLiteral(c, 400000, undecided);
        const SavingsPlan plan(c.Inputs, c.Events);
        const ReachOutcome reach = Reach(plan);
        ++kinds[static_cast<int>(reach.Kind)];
        const DayNumber target =
            c.Inputs.Today + plans.Uniform(0, reach.Reached()
                                                  ? static_cast<int>(std::min<DayNumber>(
                                                        reach.Day - c.Inputs.Today, 100000))
                                                  : 30000);
        SCOPED_TRACE(testing::Message() << c << " target " << target);
        PlanInputs trial = c.Inputs;
        if (const auto least = vorek::LeastBalanceBy(plan, target)) {
            trial.Balance = *least;
            ASSERT_TRUE(ReachesBy(trial, c.Events, target));
            trial.Balance = *least - 1;
            ASSERT_TRUE(*least == 0 || !ReachesBy(trial, c.Events, target));
        } else {
            trial.Balance = kMaxMoney;
            ASSERT_FALSE(ReachesBy(trial, c.Events, target));
        }
        trial = c.Inputs;
        if (const auto least = vorek::LeastIncomeBy(plan, target)) {
            trial.Income = *least;
            ASSERT_TRUE(ReachesBy(trial, c.Events, target));
            trial.Income = *least - 1;
            ASSERT_TRUE(*least == 1 || !ReachesBy(trial, c.Events, target));
        }
        trial = c.Inputs;
        if (const auto least = vorek::LeastTreasuriesBy(plan, target)) {
            trial.Treasuries = *least;
            ASSERT_TRUE(ReachesBy(trial, c.Events, target));
            trial.Treasuries = *least - 1;
            ASSERT_TRUE(*least == 0 || !ReachesBy(trial, c.Events, target));
        }
    }
    EXPECT_LT(undecided, count / 100);
    EXPECT_GT(kinds[0], count / 10) << "reached";
    EXPECT_GT(kinds[1], count / 40) << "impossible";
    EXPECT_GT(kinds[2], count / 50) << "never";
}

} // namespace
