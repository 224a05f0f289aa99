#include "calc/Search.h"

#include "calc/WhatIf.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vorek {
namespace {

// Keeps Counting true for exactly as long as the search runs, also when it throws.
class CountingScope {
public:
    explicit CountingScope(SearchState& state)
        : state_(state) {
        state_.Counting = true;
    }
    ~CountingScope() { state_.Counting = false; }
    CountingScope(const CountingScope&) = delete;
    CountingScope& operator=(const CountingScope&) = delete;

private:
    SearchState& state_;
};

} // namespace

SearchOutcome FindDecWeekGold(SearchState& state, Money income, DayNumber day, double factor,
                              DayNumber baseDay, const Pump& pump) {
    std::optional<Money> least;
    {
        const CountingScope counting(state);
        state.TrialMoney = state.StartMoney;
        if (state.StartMoney > state.NeedSum) {
            return SearchOutcome::NoSaving;
        }
        if (pump) {
            pump();
        }
        if (state.Aborted) {
            return SearchOutcome::Cancelled; // whatever the answer would have been
        }
        // A base day less than a week after today leaves no day to reach the goal by.
        if (const std::optional<DayNumber> target = WeeksBefore(baseDay, day)) {
            least = LeastBalanceBy(income, state.NeedSum, day, factor, *target);
        } else {
            CheckGrowth(income, factor); // the same inputs fail whatever the base day
        }
    }
    if (!least) {
        return SearchOutcome::NoSaving;
    }
    // A larger balance never reaches the goal later: when even less than StartMoney would do,
    // StartMoney itself is the least candidate that gains the week.
    state.TrialMoney = std::max(*least, state.StartMoney);
    return SearchOutcome::Found;
}

void RequestCancel(SearchState& state) {
    if (!state.Counting) {
        return;
    }
    state.TrialMoney = state.NeedSum;
    state.Aborted = true;
}

} // namespace vorek
