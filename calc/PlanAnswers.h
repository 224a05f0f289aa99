#pragma once
// Every answer of the plan, following its events (calc/Events.h): the extra money today that gains
// a week and the weeks-earlier table, the treasuries table, the price rows and the break-even
// prices, «К дате», «Когда купить», and the same for other inputs, which the what-if passes as
// plan.WithInputs(...). Each takes one SavingsPlan. Without events each is the answer of
// calc/WhatIf.h and calc/Decide.h for the same inputs, from the same functions.
//
// Each answer is exact. "Reaches the goal by day T" never turns false for a larger balance, income
// or count (more never hurts; for the count, among those that leave room for the plan's purchases,
// see LeastTreasuriesBy), so the least of each is well defined. The least balance comes from one
// backward pass from T over the same days the projection walks forward (its cost is about a
// projection's); the least income and count from a bisection of projections. Every function only
// reads the plan: plans may be answered on several threads at once.

#include "calc/Calendar.h"
#include "calc/Decide.h"
#include "calc/Events.h"
#include "calc/Projection.h"
#include "calc/UInt128.h"
#include "calc/WhatIf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorek {

// The least balance typed today with which the plan reaches the goal on or before targetDay, or
// nullopt when none up to 2^32 - 1 does (targetDay before today, an event on the way that no
// balance can make possible, or not even 2^32 - 1 reaches it in time).
std::optional<Money> LeastBalanceBy(const SavingsPlan& plan, DayNumber targetDay);

// «Раньше на недели»: rows for 1, 2, ... up to maxWeeks weeks before the reach day, ending at the
// first that no balance can make (or whose target day is before today); each row's Need is above
// the balance typed. Row 1 is the extra money today that gains a week. Empty when the goal is not
// reached (an Impossible or Never outcome).
std::vector<EarlierRow> WeeksEarlier(const SavingsPlan& plan, int maxWeeks);

// The least daily income in 1..kMostIncome with which the plan reaches the goal on or before
// targetDay, the typed income replaced until an event sets one; nullopt when none does. 1 when the
// goal is reached today. An income set by an event dated today applies from tomorrow's step, so
// that the typed income then changes nothing.
std::optional<Money> LeastIncomeBy(const SavingsPlan& plan, DayNumber targetDay);

// The least treasury count with which the plan reaches the goal on or before targetDay, the typed
// count replaced until an event sets one; nullopt when none does. The counts tried are those that
// leave room for what the plan's purchases up to targetDay add to the typed count (before an event
// sets it): 0 to kMostTreasuries less that. A larger count would make one of those purchases pass
// kMostTreasuries, impossible unless the goal came first, and it is no count a player has.
std::optional<std::int32_t> LeastTreasuriesBy(const SavingsPlan& plan, DayNumber targetDay);

// The outcome with `treasuries` typed instead (the rows of «Сокровищницы»).
ReachOutcome ReachWithTreasuries(const SavingsPlan& plan, std::int32_t treasuries);

// Buying `bought` treasuries today at `price` each: a purchase dated today, acting after the plan's
// own events of today (PurchaseOutcome: Reaches when bought and paid; NotAffordable when the
// balance after today's events is below Cost; Impossible when the count would pass
// kMostTreasuries). Reach is the outcome of the plan with that purchase, or without it for 0;
// meaningful when Outcome is Reaches.
struct PlanPurchaseRow {
    std::int32_t Bought;
    Balance Cost;
    PurchaseOutcome Outcome;
    ReachOutcome Reach;
    friend bool operator==(const PlanPurchaseRow&, const PlanPurchaseRow&) = default;
};

// Throws std::invalid_argument for a negative `bought`.
PlanPurchaseRow BuyTreasuries(const SavingsPlan& plan, Money price, std::int32_t bought);

struct PlanPriceTable {
    std::array<PlanPurchaseRow, kPurchaseCounts.size()> Rows; // for kPurchaseCounts
    // The row with the earliest reach day among those bought and paid that reach the goal; among
    // equal days the fewest treasuries. nullopt when none reaches it.
    std::optional<std::size_t> Best;
    friend bool operator==(const PlanPriceTable&, const PlanPriceTable&) = default;
};

PlanPriceTable PriceRows(const SavingsPlan& plan, Money price);

struct PlanBreakEven {
    ReachOutcome Reach; // as typed
    // The most one more treasury, bought today after today's events, may cost and still have the
    // goal reached by the reach day, or by a week before it; nullopt when no price (not even 0)
    // does, when the goal is not reached, or when the day is before today. A price above
    // 2^32 - 1 (deposits today) reads as 2^32 - 1.
    std::optional<Money> ByReachDay;
    std::optional<Money> WeekEarlier;
    friend bool operator==(const PlanBreakEven&, const PlanBreakEven&) = default;
};

PlanBreakEven BreakEvenPrices(const SavingsPlan& plan);

// «К дате» for a date after today.
struct PlanDateAnswer {
    ReachOutcome Reach; // as typed
    // The balance at the end of the date, below the goal; nullopt when the goal is reached or an
    // event fails on or before the date.
    std::optional<Balance> BalanceOnDate;
    // Each alone, the least that reaches the goal by the date (LeastBalanceBy, LeastIncomeBy,
    // LeastTreasuriesBy), and how much more than the balance typed the least balance is (0 when
    // the balance typed is enough or none reaches).
    std::optional<Money> LeastBalance;
    Money Missing;
    std::optional<Money> LeastIncome;
    std::optional<std::int32_t> LeastTreasuries;
    friend bool operator==(const PlanDateAnswer&, const PlanDateAnswer&) = default;
};

// nullopt when the date is today or before.
std::optional<PlanDateAnswer> AnswerByDate(const SavingsPlan& plan, DayNumber date);

// «Когда купить»: buying `count` treasuries at `price` each today + 7 * Weeks, for Weeks 0 to 8.
inline constexpr int kMostWeeksOfWaiting = 8;

struct BuyLaterRow {
    int Weeks;
    DayNumber Day; // today + 7 * Weeks
    // The plan with that purchase at the end of its events. A failure of the purchase itself names
    // the event index plan.Events().size().
    ReachOutcome Reach;
    // The purchase takes place: false when the goal comes before its day (Reach is then the
    // plan's own) or when it cannot happen.
    bool Made;
    friend bool operator==(const BuyLaterRow&, const BuyLaterRow&) = default;
};

struct BuyLaterTable {
    ReachOutcome WithoutBuying;
    std::array<BuyLaterRow, kMostWeeksOfWaiting + 1> Rows;
    // Among the rows whose purchase is made and that reach the goal, the earliest reach day, and on
    // equal days the fewest weeks of waiting; nullopt when none. Whether it beats not buying is
    // WithoutBuying's to say.
    std::optional<std::size_t> Best;
    friend bool operator==(const BuyLaterTable&, const BuyLaterTable&) = default;
};

// Throws std::invalid_argument for a count below 1.
BuyLaterTable WhenToBuy(const SavingsPlan& plan, Money price, std::int32_t count);

// The money the plan's events move from today to lastDay, both included: every occurrence that is
// part of the plan (calc/Events.h), counted whether or not the plan gets that far, so that the
// caller asks only up to a day the plan reaches (the reach day, or a day before a failure). In
// 128 bits: one event's occurrences over the plan's calendar move less than 2^110, so that only
// more than 2^18 events could pass it.
struct MoneyMoved {
    UInt128 Deposited; // «Пополнение»
    UInt128 Withdrawn; // «Снятие»
    UInt128 Spent;     // «Покупка сокровищниц»: count * price an occurrence
    UInt128 TakenOut() const { return Withdrawn + Spent; }
    friend bool operator==(const MoneyMoved&, const MoneyMoved&) = default;
};

// Nothing moved when lastDay is before today.
MoneyMoved MoneyMovedBy(const SavingsPlan& plan, DayNumber lastDay);

} // namespace vorek
