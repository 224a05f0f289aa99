#include "calc/Projection.h"

#include "calc/UInt128.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vorek {
namespace {

// Rounds mant * 2^exp to a significand of `bits` bits, to nearest with ties to even, as the x87
// unit does at its default precision (64 bits) and any IEEE double operation does (53 bits). A
// carry out of the top leaves 2^bits * 2^exp, still the exact value.
void RoundToBits(UInt128& mant, int& exp, int bits) {
    const int excess = mant.BitLength() - bits;
    if (excess <= 0) {
        return;
    }
    const UInt128 kept = mant >> excess;
    const UInt128 rest = mant - (kept << excess);
    const UInt128 half = UInt128{1} << (excess - 1);
    const bool up = rest > half || (rest == half && (kept.Low() & 1) != 0);
    mant = kept + UInt128{up ? 1u : 0u};
    exp += excess;
}

// A factor in [1, 2^31) as m * 2^exp, with m in [2^52, 2^53) and so exp in [-52, -22].
struct SplitDouble {
    std::uint64_t m;
    int exp;
};

SplitDouble SplitFactor(double factor) {
    const auto bits = std::bit_cast<std::uint64_t>(factor);
    return {(bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52),
            static_cast<int>((bits >> 52) & 0x7FF) - 1075};
}

inline Balance WeekStartWith(Balance balance, Money income, SplitDouble factor) {
    int exp = factor.exp;
    UInt128 mant = UInt128::Multiply(balance, factor.m); // exact: below 2^85
    RoundToBits(mant, exp, 64);      // drops at most 21 bits, so exp stays negative
    mant += UInt128{income} << -exp; // exact: below 2^86
    RoundToBits(mant, exp, 64);      // the value is below 2^62, so exp stays negative
    return (mant >> -exp).Low();
}

// Plain days needed to go from b to goal (b < goal) when each adds income.
Balance PlainDaysToGoal(Balance b, Money goal, Money income) {
    return (goal - b + income - 1) / income;
}

} // namespace

constexpr double kFactorLimit = 2147483648.0; // 2^31: keeps every week start below 2^64

void CheckGrowth(Money income, double factor) {
    if (income == 0) {
        throw std::invalid_argument("Дневной доход должен быть больше нуля, а не 0");
    }
    if (!(factor >= 1.0 && factor < kFactorLimit)) {
        throw std::invalid_argument("Недельный множитель должен быть от 1 до 2^31, а не " +
                                    std::to_string(factor));
    }
}

double WeekFactor(std::int32_t treasuries) {
    if (treasuries < 0) {
        throw std::invalid_argument("Число сокровищниц не может быть отрицательным: " +
                                    std::to_string(treasuries));
    }
    // Formed in integers rather than as (10.0 + treasuries) / 10.0: where double expressions are
    // evaluated in x87 precision (32-bit x86), that quotient is rounded twice, first to 64 bits.
    const std::uint64_t tenths = 10 + static_cast<std::uint64_t>(treasuries); // below 2^32
    // Scaled into [2^57, 2^58), the quotient has 54 or 55 bits: at least one to round away.
    const int shift = 58 - static_cast<int>(std::bit_width(tenths));
    const std::uint64_t scaled = tenths << shift;
    // One more bit below the quotient records whether the division left a remainder, which is
    // all that rounding to nearest needs to know of the bits below it.
    UInt128 mant = UInt128{scaled / 10 * 2 + (scaled % 10 != 0 ? 1 : 0)};
    int exp = -shift - 1;
    RoundToBits(mant, exp, 53);
    return std::ldexp(static_cast<double>(mant.Low()), exp); // exact: mant is at most 2^53
}

Balance WeekStart(Balance balance, Money income, double factor) {
    return WeekStartWith(balance, income, SplitFactor(factor));
}

Balance WeekStartSaturating(Balance balance, Money income, double factor) {
    constexpr Balance kMost = ~Balance{0};
    const SplitDouble split = SplitFactor(factor);
    int exp = split.exp;
    UInt128 mant = UInt128::Multiply(balance, split.m); // exact: below 2^117
    RoundToBits(mant, exp, 64);
    // With 64 significant bits, any exponent above 0 puts the value at 2^64 or more, and so does
    // a carry out of the top at exponent 0.
    if (exp > 0 || (exp == 0 && mant.High() != 0)) {
        return kMost;
    }
    mant += UInt128{income} << -exp; // exact: below 2^85
    RoundToBits(mant, exp, 64);
    if (exp > 0 || (exp == 0 && mant.High() != 0)) {
        return kMost;
    }
    return (mant >> -exp).Low();
}

DayNumber ReachDay(Money income, Money balance, Money goal, DayNumber day, double factor) {
    CheckGrowth(income, factor);
    Balance b = balance;
    if (b >= goal) {
        return day;
    }
    // With a factor of exactly 1 a week start adds the income like any other day.
    if (factor == 1.0) {
        return day + static_cast<DayNumber>(PlainDaysToGoal(b, goal, income));
    }
    // Plain days up to the end of the current week.
    const DayNumber lastOfWeek = LastDayOfWeek(day);
    if (lastOfWeek != day) {
        const Balance rest = DaysBetween(day, lastOfWeek);
        if (b + rest * income >= goal) {
            return day + static_cast<DayNumber>(PlainDaysToGoal(b, goal, income));
        }
        b += rest * income;
        day = lastOfWeek;
    }
    // Whole weeks: a week start, then six plain days. The factors WeekFactor gives are 1, done
    // above in closed form, and 1.1 or more for any treasury count: then the balance grows by at
    // least a tenth a week, and even income 1 from 0 reaches 2^32 - 1 within 189 week starts.
    // Another factor just above 1 is accepted but grows almost linearly: a week start adds at
    // least the income, so the loop still ends, after up to goal / (7 * income) weeks (6 * 10^8
    // for income 1 and the largest goal).
    const SplitDouble split = SplitFactor(factor);
    for (;;) {
        b = WeekStartWith(b, income, split);
        ++day;
        if (b >= goal) {
            return day;
        }
        const Balance weekEnd = b + 6 * Balance{income};
        if (weekEnd >= goal) {
            return day + static_cast<DayNumber>(PlainDaysToGoal(b, goal, income));
        }
        b = weekEnd;
        day += 6;
    }
}

} // namespace vorek
