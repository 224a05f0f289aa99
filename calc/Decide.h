#pragma once
// The decisions the plan weighs today: buying treasuries at a price, the most one more treasury
// may cost, and what it takes to reach the goal by a chosen date. Each answer is exact and comes
// from a few projections and backward passes, never from a day-by-day loop.

#include "calc/Calendar.h"
#include "calc/Projection.h"
#include "calc/WhatIf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vorek {

enum class PurchaseOutcome {
    Reaches,       // bought and paid: ReachDay holds the new reach day
    NotAffordable, // the balance is below the cost
    Impossible,    // the count would pass kMostTreasuries
};

// `Bought` treasuries bought today at one price each.
struct PurchaseRow {
    std::int32_t Bought;
    Balance Cost; // Bought * price, exact in 64 bits
    PurchaseOutcome Outcome;
    DayNumber ReachDay; // when Outcome is Reaches; 0 otherwise
    friend bool operator==(const PurchaseRow&, const PurchaseRow&) = default;
};

// Buying `bought` treasuries today at `price` each: the balance becomes balance - bought * price
// and the count treasuries + bought, and the row holds the reach day of that projection. A count
// beyond kMostTreasuries is Impossible whatever the money; otherwise a cost above the balance is
// NotAffordable. Throws std::invalid_argument for a negative `bought` and for the inputs
// ReachDayWithTreasuries rejects.
PurchaseRow BuyTreasuries(std::int32_t treasuries, Money income, Money balance, Money goal,
                          DayNumber day, Money price, std::int32_t bought);

// The purchases the plan offers, in this order: not buying, then 1, 2, 3, 5 and 10 treasuries.
inline constexpr std::array<std::int32_t, 6> kPurchaseCounts{0, 1, 2, 3, 5, 10};

struct PriceTable {
    std::array<PurchaseRow, kPurchaseCounts.size()> Rows;
    // The row with the earliest reach day, and among equal days the fewest treasuries: row 0,
    // not buying, always reaches and wins every tie it is in.
    std::size_t Best;
};

// BuyTreasuries for every count of kPurchaseCounts at `price`. Throws as BuyTreasuries does.
PriceTable PriceRows(std::int32_t treasuries, Money income, Money balance, Money goal,
                     DayNumber day, Money price);

// The largest price P at which one more treasury bought today still has the goal reached on or
// before `targetDay`: balance - LeastBalanceBy(income, goal, day, WeekFactor(treasuries + 1),
// targetDay). At P the balance left reaches the goal by targetDay; at P + 1 it no longer does:
// either the balance left, balance - P - 1, is below the least that reaches, or, when P is the
// whole balance, P + 1 cannot be paid. nullopt when no price, not even 0, does: targetDay is before
// `day`, the least balance is above `balance` or there is none, or treasuries is kMostTreasuries.
// Throws std::invalid_argument for the inputs ReachDayWithTreasuries rejects.
std::optional<Money> BreakEvenPrice(std::int32_t treasuries, Money income, Money balance,
                                    Money goal, DayNumber day, DayNumber targetDay);

struct BreakEven {
    DayNumber ReachDay; // with the balance and count as typed
    // BreakEvenPrice by ReachDay: the most a treasury may cost and not delay the goal. Never
    // nullopt below kMostTreasuries, since one more treasury never delays it.
    std::optional<Money> ByReachDay;
    // BreakEvenPrice by ReachDay - 7: the most a treasury may cost and gain a week; nullopt also
    // when ReachDay - 7 is before today.
    std::optional<Money> WeekEarlier;
    friend bool operator==(const BreakEven&, const BreakEven&) = default;
};

// Both break-even prices of the plan. Throws as BreakEvenPrice does.
BreakEven BreakEvenPrices(std::int32_t treasuries, Money income, Money balance, Money goal,
                          DayNumber day);

// What the goal looks like on a chosen date after today.
struct DateAnswer {
    DayNumber ReachDay; // with the inputs as typed; on, before or after the date
    // The balance at the end of the date, below the goal; nullopt when the goal is reached on or
    // before the date, since past the reach day the balance can outgrow what a projection carries.
    std::optional<Balance> BalanceOnDate;
    // Each with the other inputs as typed, the least that reaches the goal by the date, or nullopt
    // when nothing in its range does: the starting balance (LeastBalanceBy), and how much more
    // that is than the balance typed (0 when the balance typed is enough or none reaches), the
    // daily income (LeastIncomeBy) and the treasury count (LeastTreasuriesBy).
    std::optional<Money> LeastBalance;
    Money Missing;
    std::optional<Money> LeastIncome;
    std::optional<std::int32_t> LeastTreasuries;
    friend bool operator==(const DateAnswer&, const DateAnswer&) = default;
};

// The answers for `date`, or nullopt when the date is today or before: nothing is left to decide
// for it. Throws std::invalid_argument for the inputs ReachDayWithTreasuries rejects.
std::optional<DateAnswer> AnswerByDate(std::int32_t treasuries, Money income, Money balance,
                                       Money goal, DayNumber day, DayNumber date);

} // namespace vorek
