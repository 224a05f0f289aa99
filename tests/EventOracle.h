#pragma once
// The rules of a plan with events stated as plainly as possible: one loop step per day, every
// event looked at on every day, and one candidate at a time for the least answers. Slow on purpose;
// the fast engine of calc/ must agree with it on every input.

#include "calc/Events.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace oracle {

using vorek::DayNumber;
using vorek::Event;
using vorek::Money;
using vorek::PlanInputs;

enum class Ends { Reached, Impossible, Never, Undecided };

struct LiteralOutcome {
    Ends How = Ends::Undecided;
    DayNumber Day = 0;     // the reach day, or the day of the event that cannot happen
    std::size_t Event = 0; // that event's index
    bool TooManyTreasuries = false;
    std::uint64_t OnAccount = 0;
    std::uint64_t Amount = 0;
    std::int32_t Treasuries = 0;
};

// The same outcome in the engine's terms, or nullopt when Undecided.
std::optional<vorek::ReachOutcome> AsReachOutcome(const LiteralOutcome& literal);

// Day by day from today, as calc/Events.h states the rules. A day ends the projection when the goal
// is reached or an event cannot happen. It is Never when, after the last day on which any event
// starts, ends or falls once, the balance, income and count at the end of a day are those of 28
// days before (the events then repeat every 28 days, so the days do too); Undecided when neither
// has happened within `mostDays` days.
LiteralOutcome ProjectLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                              std::int64_t mostDays = 2000000);

// One day as ProjectLiteral steps it: the balance after the day's events, at its end, and the
// income and count its step used (today: those in force from tomorrow on).
struct LiteralDay {
    std::uint64_t AfterEvents;
    std::uint64_t End;
    Money Income;
    std::int32_t Treasuries;
    friend bool operator==(const LiteralDay&, const LiteralDay&) = default;
};

// Every day from today to lastDay, going on past the goal: element i is day today + i. Shorter
// when an event cannot happen: the days before it.
std::vector<LiteralDay> DaysLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                                    DayNumber lastDay);

// The events that act on a day of [from, to], each once, in the order they first act there (by
// day, then in a day's order).
std::vector<std::size_t> EventsActingLiteral(const std::vector<Event>& events, DayNumber from,
                                             DayNumber to);

// Whether the plan reaches its goal on or before targetDay, day by day.
bool ReachesByLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                      DayNumber targetDay);

// Tries the balances 0, 1, 2, ... and returns the first that reaches the goal by targetDay, up to
// the goal plus everything today's events take: that much reaches it today unless today's events
// cannot happen at any balance, so it is tried first, and when it fails nothing does.
std::optional<Money> LeastBalanceByLiteral(const PlanInputs& inputs,
                                           const std::vector<Event>& events, DayNumber targetDay);

// Tries the incomes 1, 2, 3, ...: an income of the goal reaches it tomorrow if tomorrow's events
// can happen at all, so the tries stop there (or at 2147483647).
std::optional<Money> LeastIncomeByLiteral(const PlanInputs& inputs,
                                          const std::vector<Event>& events, DayNumber targetDay);

// Tries the counts 0, 1, 2, ... up to 10 * goal, from which on a week start from any balance
// above 0 passes the goal, and never past kMostTreasuries less what the plan's purchases up to
// targetDay add to the typed count.
std::optional<std::int32_t> LeastTreasuriesByLiteral(const PlanInputs& inputs,
                                                     const std::vector<Event>& events,
                                                     DayNumber targetDay);

// What the plan's purchases up to targetDay add to the typed count, before the first event that
// sets the count: every purchase, from today on, counted one day at a time.
std::int64_t PurchasedOnTypedCountLiteral(const PlanInputs& inputs,
                                          const std::vector<Event>& events, DayNumber targetDay);

// What the events that act from today to lastDay move, day by day, every event looked at on every
// day: the deposits, the withdrawals, and the purchases' costs, in 64 bits (the small plans of the
// tests stay far below 2^64).
struct LiteralMoved {
    std::uint64_t Deposited = 0;
    std::uint64_t Withdrawn = 0;
    std::uint64_t Spent = 0;
};
LiteralMoved MovedLiteral(const PlanInputs& inputs, const std::vector<Event>& events,
                          DayNumber lastDay);

} // namespace oracle
