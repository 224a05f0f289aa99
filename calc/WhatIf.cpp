#include "calc/WhatIf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorek {
namespace {

constexpr Balance kMaxMoney = std::numeric_limits<Money>::max();

// The least balance that is at least `need` (below 2^32) after `days` plain days of `income` each.
Balance UndoPlainDays(Balance need, std::uint64_t days, Money income) {
    if (days >> 32 != 0) {
        return 0; // days * income >= 2^32 > need; and below that the product cannot wrap
    }
    const Balance added = days * income;
    return need > added ? need - added : 0;
}

// The least b in (lo, hi] for which `reaches`, monotone, holds, given that it fails at lo and
// holds at hi (neither is evaluated, so either may stand for "out of range"). The search starts
// at a good estimate `first` in (lo, hi], steps away from it by doubling strides until the answer
// is bracketed, then bisects: a few evaluations when the estimate is close, about twice a plain
// bisection's when it is not.
template <class Reaches> Balance LeastFrom(Balance lo, Balance hi, Balance first, Reaches reaches) {
    Balance step = 1;
    if (first == hi || reaches(first)) {
        hi = first;
        while (hi - lo > 1) {
            const Balance probe = hi - std::min(step, hi - lo - 1);
            if (!reaches(probe)) {
                lo = probe;
                break;
            }
            hi = probe;
            step *= 2;
        }
    } else {
        lo = first;
        while (hi - lo > 1) {
            const Balance probe = lo + std::min(step, hi - lo - 1);
            if (reaches(probe)) {
                hi = probe;
                break;
            }
            lo = probe;
            step *= 2;
        }
    }
    while (hi - lo > 1) {
        const Balance mid = lo + (hi - lo) / 2;
        (reaches(mid) ? hi : lo) = mid;
    }
    return hi;
}

// The least balance that holds `need` on targetDay, daysLeft days after the start, with a factor
// above 1: the plain days back to the last week start, then whole weeks.
Balance UndoWeeks(Balance need, std::uint64_t daysLeft, DayNumber targetDay, Money income,
                  double factor) {
    // The days of targetDay's week after its week start, up to targetDay.
    std::uint64_t plainDays = 6 - DaysBetween(targetDay, LastDayOfWeek(targetDay));
    for (;;) {
        const std::uint64_t run = std::min(plainDays, daysLeft);
        need = UndoPlainDays(need, run, income);
        daysLeft -= run;
        if (need == 0 || daysLeft == 0) {
            break;
        }
        // A need below 2^32 always has an inverse: WeekStart(need) >= need + income.
        need = *LeastWeekStartBalance(need, income, factor);
        --daysLeft;
        plainDays = 6;
    }
    return need;
}

// The income that brings the balance to the goal on targetDay (after `day`) if the week starts did
// not truncate: the balance there is a + c * income, carried in doubles week by week until the
// target or until income 1 would do. Truncating loses less than 1 at a week start, which later
// week starts multiply as they multiply the income's 7 a week, so the exact answer lies at or just
// above this estimate: one or two checks settle it. With the factors of a treasury count the loop
// ends within about 230 weeks, since c grows by a tenth a week and stops it once past the goal.
double IncomeEstimate(Money balance, Money goal, DayNumber day, double factor,
                      DayNumber targetDay) {
    std::uint64_t daysLeft = DaysBetween(day, targetDay);
    const std::uint64_t firstRun = std::min(DaysBetween(day, LastDayOfWeek(day)), daysLeft);
    double a = balance;
    auto c = static_cast<double>(firstRun);
    daysLeft -= firstRun;
    while (daysLeft > 0 && a + c < goal) {
        a *= factor;
        c = c * factor + 1;
        const std::uint64_t run = std::min<std::uint64_t>(6, daysLeft - 1);
        c += static_cast<double>(run);
        daysLeft -= run + 1;
    }
    return (goal - a) / c;
}

} // namespace

std::optional<Balance> LeastWeekStartBalance(Balance target, Money income, double factor) {
    if (target <= income) {
        return 0; // WeekStart(0) is the income itself
    }
    // The two roundings to a 64-bit significand move b * factor + income by less than
    // factor * 2^-30 for b < 2^32, which is less than 2^-30 in units of b; the double quotient
    // below is within 2^-20 of the real threshold (target - income) / factor. So when the quotient
    // lies more than 2^-18 from every whole number, no balance within 2^-30 of the threshold is
    // whole, and the least whole balance above the threshold is the answer without a single
    // WeekStart.
    constexpr double kMargin = 1.0 / (1 << 18);
    const double threshold = static_cast<double>(target - income) / factor;
    const double up = std::ceil(threshold);
    if (threshold < static_cast<double>(kMaxMoney - 1) && up - threshold > kMargin &&
        threshold - (up - 1) > kMargin) {
        return static_cast<Balance>(up);
    }
    const auto reaches = [&](Balance b) { return WeekStart(b, income, factor) >= target; };
    // Near a whole number, or at the top of the range, exact checks decide: the whole number next
    // to the threshold settles it in two or three of them. WeekStart(0) < target, and 2^32 stands
    // for "no 32-bit balance": it is never evaluated, so WeekStart sees only balances < 2^32.
    const Balance start =
        up >= static_cast<double>(kMaxMoney) ? kMaxMoney : static_cast<Balance>(up);
    const Balance least = LeastFrom(0, kMaxMoney + 1, std::max<Balance>(start, 1), reaches);
    if (least > kMaxMoney) {
        return std::nullopt;
    }
    return least;
}

Balance LeastBalanceOrNone(Money income, Money goal, DayNumber day, double factor,
                           DayNumber targetDay) {
    CheckGrowth(income, factor);
    if (targetDay < day) {
        return kMaxMoney + 1;
    }
    // The balance never falls from one day to the next, so reaching the goal by targetDay means
    // holding it on targetDay, and every step is monotone in the balance: going back from the goal
    // on targetDay, the least balance needed before each step is that step's exact inverse.
    const std::uint64_t daysLeft = DaysBetween(day, targetDay);
    if (factor == 1.0) {
        return UndoPlainDays(goal, daysLeft, income);
    }
    return UndoWeeks(goal, daysLeft, targetDay, income, factor);
}

std::vector<EarlierRow> WeeksEarlier(Money income, Money balance, Money goal, DayNumber day,
                                     double factor, int maxWeeks) {
    const DayNumber reach = ReachDay(income, balance, goal, day, factor);
    std::vector<EarlierRow> rows;
    for (int weeks = 1; weeks <= maxWeeks; ++weeks) {
        const std::optional<DayNumber> target = WeeksBefore(reach, day, weeks);
        if (!target) {
            break; // the target is before today: no balance gets there
        }
        const auto need = LeastBalanceBy(income, goal, day, factor, *target);
        // target is before the reach day of `balance`, so the need is above it.
        rows.push_back({weeks, *target, *need, *need - balance});
    }
    return rows;
}

std::optional<Money> LeastIncomeBy(Money balance, Money goal, DayNumber day, double factor,
                                   DayNumber targetDay) {
    CheckGrowth(1, factor);
    if (balance >= goal) {
        return targetDay >= day ? std::optional<Money>(1) : std::nullopt;
    }
    if (targetDay <= day) {
        return std::nullopt; // no day to earn anything on
    }
    // Over `days` days an income adds at least `days` times itself, since a week start adds it
    // on top of a balance it never shrinks: the least income of a factor of 1 reaches the goal
    // with any factor, and is the answer when the factor is 1. Above 1 the incomes are searched
    // outward from an estimate.
    const std::uint64_t days = DaysBetween(day, targetDay);
    const Balance need = goal - balance;
    const Balance linear = need / days + (need % days != 0 ? 1 : 0);
    if (factor == 1.0) {
        return linear <= kMostIncome ? std::optional<Money>(static_cast<Money>(linear))
                                     : std::nullopt;
    }
    const auto reaches = [&](Balance income) {
        return ReachDay(static_cast<Money>(income), balance, goal, day, factor) <= targetDay;
    };
    Balance hi = linear;
    if (hi > kMostIncome) {
        if (!reaches(kMostIncome)) {
            return std::nullopt;
        }
        hi = kMostIncome;
    }
    // reaches(hi) holds, and 0 stands for "no income", below the range.
    const double estimate = std::ceil(IncomeEstimate(balance, goal, day, factor, targetDay));
    const Balance first = !(estimate > 1)                      ? 1
                          : estimate < static_cast<double>(hi) ? static_cast<Balance>(estimate)
                                                               : hi;
    return static_cast<Money>(LeastFrom(0, hi, first, reaches));
}

DayNumber ReachDayWithTreasuries(std::int32_t treasuries, Money income, Money balance, Money goal,
                                 DayNumber day) {
    return ReachDay(income, balance, goal, day, WeekFactor(treasuries));
}

std::optional<std::int32_t> LeastTreasuriesBy(Money income, Money balance, Money goal,
                                              DayNumber day, DayNumber targetDay) {
    CheckGrowth(income, 1.0);
    const auto reaches = [&](std::int32_t count) {
        return ReachDayWithTreasuries(count, income, balance, goal, day) <= targetDay;
    };
    if (targetDay < day || !reaches(kMostTreasuries)) {
        return std::nullopt;
    }
    // reaches(hi) holds, and reaches(lo) fails unless lo is -1, which stands for "none needed".
    std::int64_t lo = -1;
    std::int64_t hi = kMostTreasuries;
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (reaches(static_cast<std::int32_t>(mid)) ? hi : lo) = mid;
    }
    return static_cast<std::int32_t>(hi);
}

} // namespace vorek
