/*
 * Gives slow reference answers that the fast calculation is checked against. ReachDayLiteral steps
 * one day at a time until the balance meets the goal, and LiteralWeekStart works out each week
 * start. BalancesLiteral records those same daily steps. Each Least search tries its candidates in
 * rising order and returns the first whose reach day is on or before targetDay.
 * FindDecWeekGoldLiteral does the same for a SearchState, letting pump run before every try.
 */
#include "tests/Oracle.h"

#include "calc/Projection.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>

namespace oracle {
namespace {

// truncate(balance * factor + income), each step rounded to a 64-bit significand.
std::uint64_t LiteralWeekStart(std::uint64_t b, Money income, double factor) {
#if LDBL_MANT_DIG == 64
    // As two separate statements, the product is rounded to long double on its own before the
    // income is added; inside one expression the language would allow both to be contracted into a
    // single rounding.
    const long double product = static_cast<long double>(b) * factor;
    const long double sum = product + static_cast<long double>(income);
    return static_cast<std::uint64_t>(sum); // truncates toward zero
#else
    // Where long double is another format (binary128 on ARM64, double with MSVC), the integer
    // week start stands in: the tests pin it to the x87 results of tests/X87Table.h.
    return vorek::WeekStart(b, income, factor);
#endif
}

} // namespace

DayNumber ReachDayLiteral(Money income, Money balance, Money goal, DayNumber day, double factor) {
    std::uint64_t b = balance;
    // When the balance already meets the goal, day comes back unchanged; e.g. balance 0, income
    // 10, goal 25 from day 2: days 3, 4 and 5 give 10, 20 and 30, so the result is 5.
    while (b < goal) {
        ++day;
        if (vorek::StartsWeek(day)) {
            b = LiteralWeekStart(b, income, factor);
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
        // pump may change TrialMoney, so the next try carries on from the value pump left.
        trial = state.TrialMoney;
        trialDay = ReachDayLiteral(income, state.TrialMoney, state.NeedSum, day, factor);
        // A saving means reaching NeedSum at least a week before baseDay; for baseDay 30 the trial
        // must reach it by day 23.
        if (trialDay <= baseDay - 7) {
            break;
        }
        ++trial;
    }
    state.Counting = false;
    // Cancellation is checked after the loop and takes precedence over both other outcomes.
    if (state.Aborted) {
        return vorek::SearchOutcome::Cancelled;
    }
    // When StartMoney is above NeedSum the loop never runs and trialDay stays baseDay, so the
    // result is NoSaving.
    if (trialDay > baseDay - 7) {
        return vorek::SearchOutcome::NoSaving;
    }
    return vorek::SearchOutcome::Found;
}

std::optional<Money> LeastBalanceByLiteral(Money income, Money goal, DayNumber day, double factor,
                                           DayNumber targetDay) {
    if (targetDay < day) {
        return std::nullopt;
    }
    // A start of goal meets the goal on day itself, so once targetDay is at least day the search
    // stops there at the latest.
    for (std::uint64_t b = 0; b <= goal; ++b) {
        if (ReachDayLiteral(income, static_cast<Money>(b), goal, day, factor) <= targetDay) {
            return static_cast<Money>(b);
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> LeastTreasuriesByLiteral(Money income, Money balance, Money goal,
                                                     DayNumber day, DayNumber targetDay) {
    if (targetDay < day) {
        return std::nullopt;
    }
    // The count stops at 10 * goal, and never goes beyond the int32 maximum, so each count fits
    // WeekFactor's argument.
    const std::int64_t lastCount =
        std::min<std::int64_t>(10 * std::int64_t{goal}, std::numeric_limits<std::int32_t>::max());
    for (std::int64_t count = 0; count <= lastCount; ++count) {
        const double factor = vorek::WeekFactor(static_cast<std::int32_t>(count));
        if (ReachDayLiteral(income, balance, goal, day, factor) <= targetDay) {
            return static_cast<std::int32_t>(count);
        }
    }
    return std::nullopt;
}

std::optional<Money> LeastIncomeByLiteral(Money balance, Money goal, DayNumber day, double factor,
                                          DayNumber targetDay) {
    // max(goal, 1) makes a goal of 0 still try income 1. With no targetDay check, a targetDay
    // before day fails every try and ends in nullopt.
    const std::uint64_t lastIncome = std::min<std::uint64_t>(std::max<Money>(goal, 1), 2147483647);
    for (std::uint64_t income = 1; income <= lastIncome; ++income) {
        if (ReachDayLiteral(static_cast<Money>(income), balance, goal, day, factor) <= targetDay) {
            return static_cast<Money>(income);
        }
    }
    return std::nullopt;
}

std::vector<std::uint64_t> BalancesLiteral(Money income, Money balance, DayNumber day,
                                           double factor, DayNumber lastDay) {
    // Element 0 is the starting balance, so a lastDay at or before day gives just that one
    // element.
    std::vector<std::uint64_t> balances{balance};
    std::uint64_t b = balance;
    while (day < lastDay) {
        ++day;
        if (vorek::StartsWeek(day)) {
            b = LiteralWeekStart(b, income, factor);
        } else {
            b += income;
        }
        balances.push_back(b);
    }
    return balances;
}

} // namespace oracle
