#pragma once
// A saver's plan with events on dates: a gift, the rent every month, an income that rises once a
// mine opens, treasuries bought. A SavingsPlan is the calculation's inputs (treasuries, income,
// balance, goal, today) with a list of events; Reach gives its outcome, calc/PlanPath.h its path
// day by day and calc/PlanAnswers.h every answer the plan gives, each following the events.
//
// The rules:
// - Balances are end-of-day balances. The balance typed is the balance at the end of today; on
//   each later day d the step is: d starts a week ? WeekStart(B, income, WeekFactor(count))
//   : B + income, with the income and the count in force on d.
// - An event dated d after today acts at the start of d, before d's step: a change of income or of
//   the count applies to d's own step (its income, and its growth when d starts a week), and a
//   deposit made on a week's first day grows with that week start.
// - The events of one day act in this order: the settings (income, count) in the order given,
//   then the deposits, then the withdrawals and purchases in the order given.
// - An event dated today acts on the balance at once; its changes of income and count apply from
//   tomorrow's step, since today's income is already in the balance typed.
// - Only occurrences from today on are part of the plan: a one-off event dated before today is
//   left out, and a repeating one acts from its first occurrence on or after today (the balance
//   typed already holds the earlier ones). FirstOccurrenceFrom tells which is which.
// - A withdrawal or purchase of more than the balance, or a purchase that would take the count past
//   kMostTreasuries, is impossible: the projection stops there with an Impossible outcome that
//   names the event, its day, the balance and the amount, and gives no balance from that day on.
// - The goal is reached on the first day d >= today with B(d) >= goal, after d's events and step.
//   With withdrawals the balance can fall again later; the reach day stays the first such day, and
//   events after it do not change it.
// - The goal may never be reached, for instance when a weekly withdrawal eats the week's growth
//   exactly: a Never outcome, found in a bounded number of steps.
// - A balance is carried in 64 bits. Only on the reach day, when deposits have taken the balance
//   before a week start past 2^32, can a week start pass 2^64 - 1 (tens of deposits of the largest
//   amount on one day, at the largest counts); it then stays at kBalanceCeiling, which means "at
//   least that much", for the rest of the path.
//
// Without events (none at all, or none from today on) every answer comes from the same functions
// as before events existed (ReachDay, BalancePath, LeastBalanceBy, ...), number for number.

#include "calc/Calendar.h"
#include "calc/Projection.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorek {

enum class EventKind : std::uint8_t {
    Deposit,    // «Пополнение»: Amount added
    Withdrawal, // «Снятие»: Amount taken
    Income,     // «Доход с этого дня»: the daily income becomes Amount
    Treasuries, // «Сокровищниц с этого дня»: the count becomes Count
    Purchase, // «Покупка сокровищниц»: Count treasuries at Amount each: a withdrawal of
              // Count * Amount, and Count more treasuries from that day
};

enum class Repeat : std::uint8_t {
    Once,
    Weekly,  // «Каждую неделю»: on Day, Day + 7, Day + 14, ...
    Monthly, // «Каждый месяц»: on Day, Day + 28, Day + 56, ...
};

// The earliest and latest day an event, its last repeat or today may be when a plan has events:
// far beyond any date of 32-bit month, week and day, and far enough from the ends of the day range
// that no day the projection reaches can overflow.
inline constexpr DayNumber kEarliestPlanDay = -(DayNumber{1} << 48);
inline constexpr DayNumber kLatestPlanDay = DayNumber{1} << 48;

// The balance that stands for "this much or more" (see the rules above).
inline constexpr Balance kBalanceCeiling = std::numeric_limits<Balance>::max();

// One event. What makes sense, and so what a plan accepts:
// - Deposit and Withdrawal: an Amount of 1 or more (nothing to add or take is no event);
// - Income: an Amount of 1 or more, as the income field (which counts 0 as 1);
// - Treasuries: a Count of 0 to kMostTreasuries;
// - Purchase: a Count of 1 or more treasuries, at a price (Amount) of 0 or more each;
// - Until only with a repeat, on or after Day; a repeat without Until goes on without end;
// - Day and Until within [kEarliestPlanDay, kLatestPlanDay].
struct Event {
    DayNumber Day = 1;
    EventKind Kind = EventKind::Deposit;
    Money Amount = 0;
    std::int32_t Count = 0;
    Repeat Every = Repeat::Once;
    std::optional<DayNumber> Until; // the last day a repeat may fall on, inclusive

    static Event Deposit(DayNumber day, Money amount) {
        return {day, EventKind::Deposit, amount, 0, Repeat::Once, std::nullopt};
    }
    static Event Withdrawal(DayNumber day, Money amount) {
        return {day, EventKind::Withdrawal, amount, 0, Repeat::Once, std::nullopt};
    }
    static Event IncomeFrom(DayNumber day, Money income) {
        return {day, EventKind::Income, income, 0, Repeat::Once, std::nullopt};
    }
    static Event TreasuriesFrom(DayNumber day, std::int32_t count) {
        return {day, EventKind::Treasuries, 0, count, Repeat::Once, std::nullopt};
    }
    static Event Purchase(DayNumber day, std::int32_t count, Money price) {
        return {day, EventKind::Purchase, price, count, Repeat::Once, std::nullopt};
    }
    // This event repeated every week or month, up to `until` (inclusive) or without end.
    Event Repeated(Repeat every, std::optional<DayNumber> until = std::nullopt) const {
        Event repeated = *this;
        repeated.Every = every;
        repeated.Until = until;
        return repeated;
    }

    friend bool operator==(const Event&, const Event&) = default;
};

// Why `event` cannot be part of a plan, in Russian for the user, or nullopt when it can.
std::optional<std::string> EventProblem(const Event& event);

// The first day on or after `day` on which `event` acts, or nullopt when it has no occurrence left
// there (a one-off event before `day`, or a repeat whose last date is before it). An event with a
// problem has no occurrence.
std::optional<DayNumber> FirstOccurrenceFrom(const Event& event, DayNumber day);

// How many times `event` falls on a day of [from, to]: 0 or 1 for a one-off event, every repeat up
// to its Until otherwise; 0 when from > to or the event has a problem. At most about 4 * 10^13.
std::int64_t OccurrencesBetween(const Event& event, DayNumber from, DayNumber to);

// The days of those occurrences, in order: all of them when they are at most `most`, else `most`
// of them chosen evenly among them, the first and the last included (`most` of 1 keeps the first
// alone, 0 none). Never materialises more than it returns.
std::vector<DayNumber> OccurrenceDays(const Event& event, DayNumber from, DayNumber to,
                                      std::size_t most);

// The calculation's inputs, as the main window reads them.
struct PlanInputs {
    std::int32_t Treasuries = 0;
    Money Income = 1;
    Money Balance = 0;
    Money Goal = 0;
    DayNumber Today = 1;
    friend bool operator==(const PlanInputs&, const PlanInputs&) = default;
};

namespace detail {
struct Schedule; // the events made ready for the engine (calc/EventEngine.h)
}

// The inputs and the events, checked, with the events put in the order the projection meets them.
// Cheap to copy: copies share the prepared events, and so do the plans WithInputs gives.
class SavingsPlan {
public:
    // Throws std::invalid_argument, in Russian, for a negative treasury count, an income of 0, an
    // event with a problem (its number from 1 in the message), or, with events, a day outside
    // [kEarliestPlanDay, kLatestPlanDay].
    explicit SavingsPlan(const PlanInputs& inputs, std::vector<Event> events = {});

    const PlanInputs& Inputs() const { return inputs_; }
    // The events as given; every index in an outcome or a path refers to this list.
    const std::vector<Event>& Events() const;
    // True when some event acts on or after today. Without, every answer is the one without events.
    bool HasEvents() const;
    double Factor() const { return factor_; } // WeekFactor(Inputs().Treasuries)

    // The same events with other inputs, as the what-if moves them. The events are prepared again
    // only when the day differs. Throws as the constructor does.
    SavingsPlan WithInputs(const PlanInputs& inputs) const;
    // The plan with one more event at the end of the list. Throws as the constructor does.
    SavingsPlan WithEvent(const Event& event) const;

    const detail::Schedule& Prepared() const { return *schedule_; }

private:
    SavingsPlan(const PlanInputs& inputs, std::shared_ptr<const detail::Schedule> schedule);

    PlanInputs inputs_;
    double factor_;
    std::shared_ptr<const detail::Schedule> schedule_;
};

enum class ReachKind : std::uint8_t { Reached, Impossible, Never };

enum class FailureReason : std::uint8_t {
    NotEnoughMoney,    // the balance is below the withdrawal or the purchase's cost
    TooManyTreasuries, // the purchase would take the count past kMostTreasuries
};

// The event that cannot happen: «2/3/1: на счёте 120 $, снять 200 $ нельзя».
struct EventFailure {
    DayNumber Day;
    std::size_t Event; // its index in SavingsPlan::Events()
    FailureReason Reason;
    Balance OnAccount;       // the balance at that moment, after the day's earlier events
    Balance Amount;          // the withdrawal, or the purchase's cost (count * price)
    std::int32_t Treasuries; // the count at that moment, before the purchase
    friend bool operator==(const EventFailure&, const EventFailure&) = default;
};

struct ReachOutcome {
    ReachKind Kind = ReachKind::Reached;
    DayNumber Day = 0; // Reached: the reach day; Impossible: Failure->Day; Never: 0
    std::optional<EventFailure> Failure; // exactly when Impossible

    bool Reached() const { return Kind == ReachKind::Reached; }
    bool ReachedBy(DayNumber day) const { return Kind == ReachKind::Reached && Day <= day; }

    static ReachOutcome ReachedOn(DayNumber day) { return {ReachKind::Reached, day, std::nullopt}; }
    static ReachOutcome FailedAt(const EventFailure& failure) {
        return {ReachKind::Impossible, failure.Day, failure};
    }
    static ReachOutcome NeverReached() { return {ReachKind::Never, 0, std::nullopt}; }
    friend bool operator==(const ReachOutcome&, const ReachOutcome&) = default;
};

// What the plan comes to: the reach day, the event that cannot happen before it, or never. Without
// events, ReachDay's day.
ReachOutcome Reach(const SavingsPlan& plan);

} // namespace vorek
