#include "Search.h"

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
    const DayNumber weekEarlier = baseDay - 7;
    bool found = false;
    {
        const CountingScope counting(state);
        state.TrialMoney = state.StartMoney;
        // Candidates in [low, high) are still open; `high` past the goal means none found yet.
        // 64-bit bounds, so a goal of 2^32 - 1 cannot wrap the range.
        std::uint64_t low = state.StartMoney;
        std::uint64_t high = std::uint64_t{state.NeedSum} + 1;
        while (low < high) {
            const std::uint64_t mid = low + (high - low) / 2;
            state.TrialMoney = static_cast<Money>(mid);
            if (pump) {
                pump();
            }
            if (state.Aborted) {
                break; // the try of the goal itself, which the cancel key asks for, is not needed
            }
            if (ReachDay(income, state.TrialMoney, state.NeedSum, day, factor) <= weekEarlier) {
                high = mid;
                found = true;
            } else {
                low = mid + 1;
            }
        }
        if (!state.Aborted && found) {
            state.TrialMoney = static_cast<Money>(high);
        }
    }
    if (state.Aborted) {
        return SearchOutcome::Cancelled;
    }
    return found ? SearchOutcome::Found : SearchOutcome::NoSaving;
}

void RequestCancel(SearchState& state) {
    if (!state.Counting) {
        return;
    }
    state.TrialMoney = state.NeedSum;
    state.Aborted = true;
}

} // namespace vorek
