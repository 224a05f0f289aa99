#include "Oracle.h"

#include <cstdint>
#include <limits>

namespace oracle {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the oracle needs long double to be the x87 80-bit format");

DayNumber ReachDayLiteral(Money income, Money balance, Money goal, DayNumber day, double factor) {
    std::uint64_t b = balance;
    while (b < goal) {
        ++day;
        if (vorek::StartsWeek(day)) {
            const long double product = static_cast<long double>(b) * factor;
            const long double sum = product + static_cast<long double>(income);
            b = static_cast<std::uint64_t>(sum); // truncates toward zero
        } else {
            b += income;
        }
    }
    return day;
}

vorek::SearchOutcome FindDecWeekGoldLiteral(vorek::SearchState& state, Money income, DayNumber day,
                                            double factor, DayNumber baseDay,
                                            const vorek::Pump& pump) {
    state.Counting = true;
    std::uint64_t trial = state.StartMoney;
    DayNumber trialDay = baseDay;
    while (trial <= state.NeedSum) {
        state.TrialMoney = static_cast<Money>(trial);
        if (pump) {
            pump();
        }
        trial = state.TrialMoney;
        trialDay = ReachDayLiteral(income, state.TrialMoney, state.NeedSum, day, factor);
        if (trialDay <= baseDay - 7) {
            break;
        }
        ++trial;
    }
    state.Counting = false;
    if (state.Aborted) {
        return vorek::SearchOutcome::Cancelled;
    }
    if (trialDay > baseDay - 7) {
        return vorek::SearchOutcome::NoSaving;
    }
    return vorek::SearchOutcome::Found;
}

} // namespace oracle
