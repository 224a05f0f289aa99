// Fuzzes a plan with events against the literal day-by-day projection of tests/EventOracle.cpp.
// The input's bytes choose the inputs (small, or at the edges of their ranges) and up to eight
// events of any kind, day, amount and repeat; an event with a problem must make the plan refuse
// the list. Checked besides the sanitizers, whenever the literal projection decides within its
// days:
// - the outcome (reached on a day, impossible at an event, never) is the literal one;
// - the path's every day, its balance after the events and at the end, is the literal day's;
// - the least balance, income and count by a target day each reach the goal by it, and one less
//   does not (the balance and income within their ranges, the count within the room the
//   purchases leave).

#include "calc/PlanAnswers.h"
#include "calc/PlanPath.h"
#include "calc/WhatIf.h"
#include "tests/EventOracle.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using namespace vorek;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();
// Days the literal projection may walk for one check; past them the input is not compared.
constexpr std::int64_t kLiteralDays = 20000;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Events: %s\n", what);
    std::abort();
}

Money AnAmount(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange<Money>(0, 20);
    case 1:
        return in.ConsumeIntegralInRange<Money>(0, 2000);
    case 2:
        return kMaxMoney - in.ConsumeIntegralInRange<Money>(0, 2);
    default:
        return in.ConsumeIntegral<Money>();
    }
}

std::int32_t ACount(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return in.ConsumeIntegralInRange(0, 10);
    case 1:
        return kMostTreasuries - in.ConsumeIntegralInRange(0, 2);
    default:
        return in.ConsumeIntegral<std::int32_t>();
    }
}

Event AnEvent(FuzzedDataProvider& in, DayNumber today) {
    Event e;
    e.Kind = static_cast<EventKind>(in.ConsumeIntegralInRange(0, 4));
    e.Day = today + in.ConsumeIntegralInRange(-20, 120);
    e.Amount = AnAmount(in);
    e.Count = ACount(in);
    e.Every = static_cast<Repeat>(in.ConsumeIntegralInRange(0, 2));
    if (in.ConsumeBool()) {
        e.Until = e.Day + in.ConsumeIntegralInRange(-3, 400);
    }
    return e;
}

bool ReachesBy(const PlanInputs& inputs, const std::vector<Event>& events, DayNumber target) {
    return oracle::ReachesByLiteral(inputs, events, target);
}

// Whether `least` is the least of a value that `with` puts into the inputs: it reaches the goal by
// the target and, above `lowest`, one less does not.
template <class With>
void CheckLeast(const SavingsPlan& plan, DayNumber target, std::optional<std::int64_t> least,
                std::int64_t lowest, std::int64_t highest, With with, const char* what) {
    PlanInputs trial = plan.Inputs();
    if (!least) {
        with(trial, highest);
        if (highest >= lowest && ReachesBy(trial, plan.Events(), target)) {
            Fail(what);
        }
        return;
    }
    with(trial, *least);
    if (*least < lowest || *least > highest || !ReachesBy(trial, plan.Events(), target)) {
        Fail(what);
    }
    with(trial, *least - 1);
    if (*least > lowest && ReachesBy(trial, plan.Events(), target)) {
        Fail(what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    PlanInputs inputs;
    inputs.Treasuries =
        in.ConsumeIntegralInRange(0, 2) == 0 ? ACount(in) : in.ConsumeIntegralInRange(0, 9);
    inputs.Income = in.ConsumeBool() ? in.ConsumeIntegralInRange<Money>(1, 30) : AnAmount(in);
    inputs.Balance = AnAmount(in);
    inputs.Goal = in.ConsumeBool() ? in.ConsumeIntegralInRange<Money>(0, 1000) : AnAmount(in);
    inputs.Today = in.ConsumeIntegralInRange(-100, 100);
    std::vector<Event> events;
    for (int count = in.ConsumeIntegralInRange(0, 8); count > 0; --count) {
        events.push_back(AnEvent(in, inputs.Today));
    }
    const DayNumber target = inputs.Today + in.ConsumeIntegralInRange(-3, 600);

    bool wrong = inputs.Treasuries < 0 || inputs.Income == 0;
    for (const Event& e : events) {
        wrong = wrong || EventProblem(e).has_value();
    }
    std::optional<SavingsPlan> made;
    try {
        made.emplace(inputs, events);
    } catch (const std::invalid_argument&) {
        if (!wrong) {
            Fail("a plan without a problem was refused");
        }
        return 0;
    }
    if (wrong) {
        Fail("a plan with a problem was accepted");
    }
    const SavingsPlan& plan = *made;

    const oracle::LiteralOutcome literal = oracle::ProjectLiteral(inputs, events, kLiteralDays);
    if (literal.How == oracle::Ends::Undecided) {
        return 0;
    }
    const PlanPath path(plan);
    const ReachOutcome& outcome = path.Outcome();
    if (outcome != Reach(plan)) {
        Fail("the path's outcome is not Reach's");
    }
    if (outcome != *oracle::AsReachOutcome(literal)) {
        Fail("the outcome (the reach day, the event that cannot happen, never) is not the "
             "literal one");
    }
    if (!path.Empty() && path.LastDay() - inputs.Today < kLiteralDays) {
        const auto days = oracle::DaysLiteral(inputs, events, path.LastDay());
        if (days.size() != static_cast<std::size_t>(path.LastDay() - inputs.Today + 1))
            Fail("the path is not as long as the literal days");
        for (std::size_t i = 0; i < days.size(); ++i) {
            const DayNumber d = inputs.Today + static_cast<DayNumber>(i);
            if (path.BalanceOn(d) != days[i].End ||
                path.BalanceAfterEvents(d) != days[i].AfterEvents)
                Fail("a day of the path is not the literal day");
        }
    }

    if (target < inputs.Today || target - inputs.Today > kLiteralDays) {
        return 0;
    }
    const auto balance = LeastBalanceBy(plan, target);
    CheckLeast(
        plan, target, balance, 0, kMaxMoney,
        [](PlanInputs& p, std::int64_t v) { p.Balance = static_cast<Money>(v); },
        "the least balance is not the least that reaches the goal in time");
    // The least income and count try up to 31 projections each: only for short plans.
    if (target - inputs.Today > 2000) {
        return 0;
    }
    CheckLeast(
        plan, target, LeastIncomeBy(plan, target), 1, kMostIncome,
        [](PlanInputs& p, std::int64_t v) { p.Income = static_cast<Money>(v); },
        "the least income is not the least that reaches the goal in time");
    const std::int64_t room =
        kMostTreasuries - oracle::PurchasedOnTypedCountLiteral(inputs, events, target);
    CheckLeast(
        plan, target, LeastTreasuriesBy(plan, target), 0, room,
        [](PlanInputs& p, std::int64_t v) { p.Treasuries = static_cast<std::int32_t>(v); },
        "the least count is not the least that reaches the goal in time");
    return 0;
}
