#include "WhatIf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorek {
namespace {

constexpr Balance kMaxMoney = std::numeric_limits<Money>::max();

// ReachDay checks its inputs before anything else, and with the goal already reached it does
// nothing more: the what-if questions reject exactly what the projection rejects.
void CheckLikeReachDay(Money income, double factor) {
    (void)ReachDay(income, 0, 0, 0, factor);
}

// Days from `from` to `to` (from <= to) as an unsigned count: the signed difference of two 64-bit
// days can overflow, the unsigned one cannot.
std::uint64_t DaysBetween(DayNumber from, DayNumber to) {
    return static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

// The least balance that is at least `need` after `days` plain days of `income` each.
Balance UndoPlainDays(Balance need, std::uint64_t days, Money income) {
    // Compared by division first, so that days * income cannot wrap.
    if (days >= (need + income - 1) / income) {
        return 0;
    }
    return need - days * income;
}

} // namespace

std::optional<Balance> LeastWeekStartBalance(Balance target, Money income, double factor) {
    if (target <= income) {
        return 0; // WeekStart(0) is the income itself
    }
    const auto reaches = [&](Balance b) { return WeekStart(b, income, factor) >= target; };
    // WeekStart(lo) < target, and WeekStart(hi) >= target unless hi is 2^32, which stands for
    // "no 32-bit balance": hi itself is never evaluated, so WeekStart sees only balances < 2^32.
    Balance lo = 0;
    Balance hi = kMaxMoney + 1;
    // The real threshold (target - income) / factor, rounded up. Its error is far below one unit
    // for every 32-bit result, so the exact checks around it settle the answer in two or three
    // calls; the widening steps and the bisection after them only guard the bound.
    const double estimate = std::ceil(static_cast<double>(target - income) / factor);
    const Balance start =
        estimate >= static_cast<double>(kMaxMoney) ? kMaxMoney : static_cast<Balance>(estimate);
    const Balance first = std::max<Balance>(start, 1);
    Balance step = 1;
    if (reaches(first)) {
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
    if (hi > kMaxMoney) {
        return std::nullopt;
    }
    return hi;
}

std::optional<Money> LeastBalanceBy(Money income, Money goal, DayNumber day, double factor,
                                    DayNumber targetDay) {
    CheckLikeReachDay(income, factor);
    if (targetDay < day) {
        return std::nullopt;
    }
    // The balance never falls from one day to the next, so reaching the goal by targetDay means
    // holding it on targetDay, and every step is monotone in the balance: going back from the goal
    // on targetDay, the least balance needed before each step is that step's exact inverse.
    std::uint64_t daysLeft = DaysBetween(day, targetDay);
    Balance need = goal;
    if (factor == 1.0) {
        return static_cast<Money>(UndoPlainDays(need, daysLeft, income));
    }
    DayNumber d = targetDay;
    while (need > 0 && daysLeft > 0) {
        const DayNumber intoWeek = WeekRemainder(d);
        if (intoWeek == 1) {
            // A need below 2^32 always has an inverse: WeekStart(need) >= need + income.
            need = *LeastWeekStartBalance(need, income, factor);
            --d;
            --daysLeft;
            continue;
        }
        // The plain days from the week start (or from today) up to d.
        const auto plain = std::min<std::uint64_t>(intoWeek == 0 ? 6 : intoWeek - 1, daysLeft);
        need = UndoPlainDays(need, plain, income);
        d -= static_cast<DayNumber>(plain);
        daysLeft -= plain;
    }
    return static_cast<Money>(need);
}

std::vector<EarlierRow> WeeksEarlier(Money income, Money balance, Money goal, DayNumber day,
                                     double factor, int maxWeeks) {
    const DayNumber reach = ReachDay(income, balance, goal, day, factor);
    std::vector<EarlierRow> rows;
    for (int weeks = 1; weeks <= maxWeeks; ++weeks) {
        const DayNumber target = reach - 7 * DayNumber{weeks};
        const auto need = LeastBalanceBy(income, goal, day, factor, target);
        if (!need) {
            break;
        }
        // target is before the reach day of `balance`, so the need is above it.
        rows.push_back({weeks, target, *need, *need - balance});
    }
    return rows;
}

DayNumber ReachDayWithTreasuries(std::int32_t treasuries, Money income, Money balance, Money goal,
                                 DayNumber day) {
    return ReachDay(income, balance, goal, day, WeekFactor(treasuries));
}

std::optional<std::int32_t> LeastTreasuriesBy(Money income, Money balance, Money goal,
                                              DayNumber day, DayNumber targetDay) {
    CheckLikeReachDay(income, 1.0);
    const auto reaches = [&](std::int32_t count) {
        return ReachDayWithTreasuries(count, income, balance, goal, day) <= targetDay;
    };
    constexpr std::int32_t kMostTreasuries = std::numeric_limits<std::int32_t>::max();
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
