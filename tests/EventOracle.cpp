/*
 * Projects a savings plan with dated events one day at a time, as a slow reference that the calc/
 * engine is tested against. Each projection starts from the typed inputs as a State and applies
 * today's events. Every later day then gets its events, in rank order, followed by that day's
 * Step. A withdrawal or purchase that cannot happen stops the walk and records its details in a
 * LiteralOutcome. The least-answer searches call ReachesByLiteral once per candidate value, and
 * ProjectLiteral detects an endless cycle by comparing each end-of-day State with the one 28 days
 * earlier.
 */
#include "tests/EventOracle.h"

#include "calc/Projection.h"
#include "calc/WhatIf.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>

namespace oracle {
namespace {

using vorek::EventKind;
using vorek::Repeat;

// The saturation value: Add, LiteralWeekStart and ApplyEvents all hold a balance here once it
// arrives.
constexpr std::uint64_t kCeiling = std::numeric_limits<std::uint64_t>::max();

// truncate(balance * factor + income), each step rounded to a 64-bit significand; 2^64 - 1 when
// that is 2^64 or more. A balance at the ceiling stays there.
std::uint64_t LiteralWeekStart(std::uint64_t b, Money income, double factor) {
    if (b == kCeiling) {
        return kCeiling;
    }
#if LDBL_MANT_DIG == 64
    // With a 64-bit significand a balance near 2^64 is not rounded to 53 bits before it is
    // multiplied, so the product and the sum are each rounded once, at extended precision.
    const long double product = static_cast<long double>(b) * factor;
    const long double sum = product + static_cast<long double>(income);
    // Compared against 2^64 itself, so any sum that the cast could not hold saturates instead.
    if (sum >= 18446744073709551616.0L) {
        return kCeiling;
    }
    return static_cast<std::uint64_t>(sum); // truncates toward zero
#else
    // Without extended precision this step is the engine's own function, so on such platforms the
    // week start is not checked independently.
    return vorek::WeekStartSaturating(b, income, factor);
#endif
}

std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
    // Saturating addition: for a = 2^64 - 2 and b = 5, a exceeds kCeiling - 5, so the result is
    // kCeiling and does not wrap to 3.
    return a > kCeiling - b ? kCeiling : a + b;
}

// Whether `event` falls on `day`.
bool FallsOn(const Event& event, DayNumber day) {
    if (event.Every == Repeat::Once) {
        return day == event.Day;
    }
    // Any repeat other than Weekly uses 28 days. Example: Day 10, Weekly, no Until: day 17 falls
    // (7 % 7 == 0) and day 20 does not.
    const DayNumber period = event.Every == Repeat::Weekly ? 7 : 28;
    // Until is inclusive, and no repeat falls before its first day.
    if (day < event.Day || (event.Until && day > *event.Until)) {
        return false;
    }
    return (day - event.Day) % period == 0;
}

// Settings (income and count) rank 0, deposits rank 1, withdrawals and purchases rank 2;
// ApplyEvents and EventsActingLiteral order a day by this.
int Rank(EventKind kind) {
    if (kind == EventKind::Income || kind == EventKind::Treasuries) {
        return 0;
    }
    return kind == EventKind::Deposit ? 1 : 2;
}

// The last day on which an event starts, ends or falls once: after it, every event that still
// falls repeats every 7 or 28 days.
DayNumber LastChange(const std::vector<Event>& events, DayNumber today) {
    // Starts at today, so the result is never before today even when every event lies in the past.
    DayNumber last = today;
    for (const Event& e : events) {
        last = std::max(last, e.Day);
        if (e.Until) {
            last = std::max(last, *e.Until);
        }
    }
    return last;
}

// Everything a day's step depends on; equality of two States is how ProjectLiteral recognises a
// repeating cycle.
struct State {
    std::uint64_t Balance;
    Money Income;
    std::int32_t Count;
    friend bool operator==(const State&, const State&) = default;
};

// One day's events, in their order: the settings, the deposits, then the withdrawals and
// purchases. Fills `failure` and returns false when one cannot happen.
bool ApplyEvents(const std::vector<Event>& events, DayNumber day, State& s,
                 LiteralOutcome& failure) {
    // One pass per rank, so a day's settings take effect before its deposits, and its deposits
    // before its withdrawals; within a rank, events go by index.
    for (int rank = 0; rank < 3; ++rank) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            if (Rank(e.Kind) != rank || !FallsOn(e, day)) {
                continue;
            }
            switch (e.Kind) {
            case EventKind::Income:
                s.Income = e.Amount;
                break;
            case EventKind::Treasuries:
                s.Count = e.Count;
                break;
            case EventKind::Deposit:
                s.Balance = Add(s.Balance, e.Amount);
                break;
            case EventKind::Withdrawal:
            case EventKind::Purchase: {
                const std::uint64_t cost =
                    e.Kind == EventKind::Purchase
                        ? std::uint64_t{e.Amount} * static_cast<std::uint64_t>(e.Count)
                        : e.Amount;
                // The sum is formed in 64 bits so the test itself cannot overflow int32.
                const bool tooMany =
                    e.Kind == EventKind::Purchase &&
                    std::int64_t{s.Count} + e.Count > std::numeric_limits<std::int32_t>::max();
                // Records the balance before this event, its cost and the count, with the event's
                // index i.
                if (tooMany || s.Balance < cost) {
                    failure = {Ends::Impossible, day, i, tooMany, s.Balance, cost, s.Count};
                    return false;
                }
                // A balance at the ceiling stays there even after a withdrawal.
                if (s.Balance != kCeiling) {
                    s.Balance -= cost;
                }
                if (e.Kind == EventKind::Purchase) {
                    s.Count += e.Count;
                }
                break;
            }
            }
        }
    }
    return true;
}

// The step of a day after today: a week start grows the balance, any other day adds the income.
void Step(DayNumber day, State& s) {
    // Only a week start uses the factor from the count; every other day adds the income with
    // saturation.
    if (vorek::StartsWeek(day)) {
        s.Balance = LiteralWeekStart(s.Balance, s.Income, vorek::WeekFactor(s.Count));
    } else {
        s.Balance = Add(s.Balance, s.Income);
    }
}

// Order matches State: Balance, Income, Count.
State Typed(const PlanInputs& inputs) {
    return {inputs.Balance, inputs.Income, inputs.Treasuries};
}

} // namespace

std::optional<vorek::ReachOutcome> AsReachOutcome(const LiteralOutcome& literal) {
    switch (literal.How) {
    case Ends::Reached:
        return vorek::ReachOutcome::ReachedOn(literal.Day);
    case Ends::Never:
        return vorek::ReachOutcome::NeverReached();
    case Ends::Impossible:
        return vorek::ReachOutcome::FailedAt(
            {literal.Day, literal.Event,
             literal.TooManyTreasuries ? vorek::FailureReason::TooManyTreasuries
                                       : vorek::FailureReason::NotEnoughMoney,
             literal.OnAccount, literal.Amount, literal.Treasuries});
    // Undecided has no engine equivalent, so it falls through to nullopt.
    case Ends::Undecided:
        break;
    }
    return std::nullopt;
}

LiteralOutcome ProjectLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                              std::int64_t mostDays) {
    LiteralOutcome outcome;
    State s = Typed(inputs);
    // Today gets its events but no Step; stepping begins with tomorrow.
    DayNumber day = inputs.Today;
    if (!ApplyEvents(events, day, s, outcome)) {
        return outcome;
    }
    const DayNumber lastChange = LastChange(events, inputs.Today);
    std::vector<State> lastDays; // the states at the end of the last 28 days, oldest first
    // Allows at most mostDays steps, checking the goal mostDays + 1 times.
    for (std::int64_t walked = 0; walked <= mostDays; ++walked) {
        // Checked at each day's end, so today counts when its events alone reach the goal.
        if (s.Balance >= inputs.Goal) {
            return {Ends::Reached, day, 0, false, 0, 0, 0};
        }
        // After lastChange every event that still falls repeats every 7 or 28 days, so a State
        // equal to the one 28 days before means the days repeat forever without reaching the goal.
        if (day > lastChange) {
            if (lastDays.size() == 28) {
                // With 28 States stored, front is the end of the day 28 days earlier. For example,
                // on day L + 29 it is the State of day L + 1.
                if (lastDays.front() == s) {
                    return {Ends::Never, 0, 0, false, 0, 0, 0};
                }
                lastDays.erase(lastDays.begin());
            }
            lastDays.push_back(s);
        }
        ++day;
        if (!ApplyEvents(events, day, s, outcome)) {
            return outcome;
        }
        Step(day, s);
    }
    return {Ends::Undecided, 0, 0, false, 0, 0, 0};
}

std::vector<LiteralDay> DaysLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                                    DayNumber lastDay) {
    std::vector<LiteralDay> days;
    LiteralOutcome failure;
    State s = Typed(inputs);
    DayNumber day = inputs.Today;
    if (!ApplyEvents(events, day, s, failure)) {
        return days;
    }
    // Today has no step, so its after-events and end balances are the same.
    days.push_back({s.Balance, s.Balance, s.Income, s.Count});
    while (day < lastDay) {
        ++day;
        if (!ApplyEvents(events, day, s, failure)) {
            // The failing day is not pushed, so the vector holds only the days before it.
            break;
        }
        const std::uint64_t afterEvents = s.Balance;
        Step(day, s);
        days.push_back({afterEvents, s.Balance, s.Income, s.Count});
    }
    return days;
}

std::vector<std::size_t> EventsActingLiteral(const std::vector<Event>& events, DayNumber from,
                                             DayNumber to) {
    std::vector<std::size_t> acting;
    // Both ends are inclusive; an index already in acting is skipped, so each event keeps the
    // position of its first day and rank.
    for (DayNumber day = from; day <= to; ++day) {
        for (int rank = 0; rank < 3; ++rank) {
            for (std::size_t i = 0; i < events.size(); ++i) {
                if (Rank(events[i].Kind) == rank && FallsOn(events[i], day) &&
                    std::find(acting.begin(), acting.end(), i) == acting.end()) {
                    acting.push_back(i);
                }
            }
        }
    }
    return acting;
}

bool ReachesByLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                      DayNumber targetDay) {
    // A target before today can never be met.
    if (targetDay < inputs.Today) {
        return false;
    }
    LiteralOutcome failure;
    State s = Typed(inputs);
    DayNumber day = inputs.Today;
    if (!ApplyEvents(events, day, s, failure)) {
        return false;
    }
    // The goal is tested before advancing, so reaching it today after today's events counts.
    while (s.Balance < inputs.Goal) {
        if (day == targetDay) {
            return false;
        }
        ++day;
        if (!ApplyEvents(events, day, s, failure)) {
            return false;
        }
        Step(day, s);
    }
    return true;
}

std::optional<Money> LeastBalanceByLiteral(const PlanInputs& inputs,
                                           const std::vector<Event>& events, DayNumber targetDay) {
    // The day's withdrawals plus each purchase's Amount times Count, the amount today's events can
    // take from the balance.
    std::uint64_t takenToday = 0;
    for (const Event& e : events) {
        if (FallsOn(e, inputs.Today) &&
            (e.Kind == EventKind::Withdrawal || e.Kind == EventKind::Purchase)) {
            takenToday += e.Kind == EventKind::Purchase
                              ? std::uint64_t{e.Amount} * static_cast<std::uint64_t>(e.Count)
                              : e.Amount;
        }
    }
    // For example, goal 100 with a withdrawal of 30 today gives 130, capped at the largest Money.
    const std::uint64_t last =
        std::min<std::uint64_t>(inputs.Goal + takenToday, std::numeric_limits<Money>::max());
    PlanInputs trial = inputs;
    trial.Balance = static_cast<Money>(last);
    // When even the upper bound fails, nothing smaller succeeds, which saves scanning every
    // balance.
    if (!ReachesByLiteral(trial, events, targetDay)) {
        return std::nullopt;
    }
    // Linear scan from 0, so the first balance that succeeds is the least.
    for (std::uint64_t b = 0; b <= last; ++b) {
        trial.Balance = static_cast<Money>(b);
        if (ReachesByLiteral(trial, events, targetDay)) {
            return trial.Balance;
        }
    }
    return std::nullopt;
}

std::optional<Money> LeastIncomeByLiteral(const PlanInputs& inputs,
                                          const std::vector<Event>& events, DayNumber targetDay) {
    // At least 1, so income 1 is always tried.
    const std::uint64_t last =
        std::min<std::uint64_t>(std::max<Money>(inputs.Goal, 1), vorek::kMostIncome);
    PlanInputs trial = inputs;
    for (std::uint64_t income = 1; income <= last; ++income) {
        trial.Income = static_cast<Money>(income);
        if (ReachesByLiteral(trial, events, targetDay)) {
            return trial.Income;
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> LeastTreasuriesByLiteral(const PlanInputs& inputs,
                                                     const std::vector<Event>& events,
                                                     DayNumber targetDay) {
    // When purchases already exceed kMostTreasuries, room is negative and the loop below never
    // runs.
    const std::int64_t room =
        vorek::kMostTreasuries - PurchasedOnTypedCountLiteral(inputs, events, targetDay);
    // 10 * Goal is computed in 64 bits so it cannot overflow.
    const std::int64_t last = std::min<std::int64_t>(10 * std::int64_t{inputs.Goal}, room);
    PlanInputs trial = inputs;
    for (std::int64_t count = 0; count <= last; ++count) {
        trial.Treasuries = static_cast<std::int32_t>(count);
        if (ReachesByLiteral(trial, events, targetDay)) {
            return trial.Treasuries;
        }
    }
    return std::nullopt;
}

std::int64_t PurchasedOnTypedCountLiteral(const PlanInputs& inputs,
                                          const std::vector<Event>& events, DayNumber targetDay) {
    std::int64_t purchased = 0;
    for (DayNumber day = inputs.Today; day <= targetDay; ++day) {
        for (const Event& e : events) {
            if (FallsOn(e, day) && e.Kind == EventKind::Treasuries) {
                // A day's count setting comes before its purchases, so purchases on or after this
                // day do not add to the typed count.
                return purchased; // the settings of a day come before its purchases
            }
        }
        for (const Event& e : events) {
            if (FallsOn(e, day) && e.Kind == EventKind::Purchase) {
                purchased += e.Count;
            }
        }
    }
    return purchased;
}

LiteralMoved MovedLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                          DayNumber lastDay) {
    LiteralMoved moved;
    // Sums every event that falls on each day, regardless of the balance or of whether the event
    // could happen.
    for (DayNumber day = inputs.Today; day <= lastDay; ++day) {
        for (const Event& e : events) {
            if (!FallsOn(e, day)) {
                continue;
            }
            if (e.Kind == EventKind::Deposit) {
                moved.Deposited += e.Amount;
            } else if (e.Kind == EventKind::Withdrawal) {
                moved.Withdrawn += e.Amount;
            } else if (e.Kind == EventKind::Purchase) {
                moved.Spent += std::uint64_t{e.Amount} * static_cast<std::uint64_t>(e.Count);
            }
        }
    }
    return moved;
}

} // namespace oracle
