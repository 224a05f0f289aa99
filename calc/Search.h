#pragma once
// The week-saving search: the least starting balance with which the goal comes at least a week
// before the day it comes with the balance the user has.

#include "Calendar.h"
#include "Projection.h"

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
// baseDay. ReachDay never gets later as the balance grows, so the candidates are bisected: at most
// 33 tries, each preceded by one call of pump. While it runs, Counting is true; a cancel key that
// moves TrialMoney to NeedSum and sets Aborted inside pump ends it before the next try,
// with the outcome Cancelled whatever that try gave. On Found, TrialMoney holds the answer.
// Throws std::invalid_argument for the inputs ReachDay rejects; Counting is false again then.
SearchOutcome FindDecWeekGold(SearchState& state, Money income, DayNumber day, double factor,
                              DayNumber baseDay, const Pump& pump);

// The cancel key: while a search runs (Counting), moves TrialMoney to NeedSum and sets Aborted, so
// that the search ends with Cancelled. Does nothing when no search runs.
void RequestCancel(SearchState& state);

} // namespace vorek
