#pragma once
// The week-saving search: the least starting balance with which the goal comes at least a week
// before the day it comes with the balance the user has.

#include "calc/Calendar.h"
#include "calc/Projection.h"

#include <functional>

namespace vorek {

// Shared between the calculate command, the search and the cancel key; all on one thread.
struct SearchState {
    Money TrialMoney = 0;  // the candidate being tried; after Found, the answer
    Money StartMoney = 0;  // the balance the user has: the first candidate
    Money NeedSum = 0;     // the goal: the last candidate
    bool Counting = false; // true exactly while the search runs
    bool Aborted = false;  // set by the cancel key, cleared by whoever reports the cancel
};

enum class SearchOutcome { Cancelled, NoSaving, Found };

// Lets the window handle the input waiting for it. The cancel key runs inside it.
using Pump = std::function<void()>;

// Finds the least balance in [StartMoney, NeedSum] whose ReachDay is at least 7 days before
// baseDay (LeastBalanceBy with the target baseDay - 7), and gives NoSaving when there is none.
// Counting is true while it runs. Unless StartMoney is above NeedSum, when it ends at once with
// NoSaving, pump runs exactly once, before the answer is computed: a cancel key that moves
// TrialMoney to NeedSum and sets Aborted inside it ends the search with Cancelled, whatever the
// answer would have been. On Found, TrialMoney holds the answer.
// Throws std::invalid_argument for the inputs ReachDay rejects; Counting is false again then.
SearchOutcome FindDecWeekGold(SearchState& state, Money income, DayNumber day, double factor,
                              DayNumber baseDay, const Pump& pump);

// The cancel key: while a search runs (Counting), moves TrialMoney to NeedSum and sets Aborted, so
// that the search ends with Cancelled. Does nothing when no search runs.
void RequestCancel(SearchState& state);

} // namespace vorek
