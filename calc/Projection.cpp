#include "Projection.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace vorek {
namespace {

using u128 = unsigned __int128;

// A non-negative value mant * 2^exp, exact until Round64 rounds it.
struct Extended {
    u128 mant;
    int exp;
};

int BitLength(u128 v) {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    const auto lo = static_cast<std::uint64_t>(v);
    return hi != 0 ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(lo);
}

// Rounds to a 64-bit significand, to nearest with ties to even, as the x87 unit does at its
// default precision. A carry out of the top leaves 2^64 * 2^exp, which is still the exact value.
Extended Round64(Extended x) {
    const int shift = BitLength(x.mant) - 64;
    if (shift <= 0) {
        return x;
    }
    u128 kept = x.mant >> shift;
    const u128 rest = x.mant & ((u128{1} << shift) - 1);
    const u128 half = u128{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
    }
    return {kept, x.exp + shift};
}

// A factor in [1, 2^31) as m * 2^e with an integer m below 2^53, so e >= -52.
Extended Decompose(double factor) {
    const auto bits = std::bit_cast<std::uint64_t>(factor);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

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

// Plain days needed to go from b to goal (b < goal) when each adds income.
Balance PlainDaysToGoal(Balance b, Money goal, Money income) {
    return (goal - b + income - 1) / income;
}

} // namespace

double WeekFactor(std::int32_t treasuries) {
    if (treasuries < 0) {
        throw std::invalid_argument("Число сокровищниц не может быть отрицательным: " +
                                    std::to_string(treasuries));
    }
    return (10.0 + treasuries) / 10.0;
}

Balance WeekStart(Balance balance, Money income, double factor) {
    const Extended f = Decompose(factor);
    const Extended product = Round64({u128{balance} * f.mant, f.exp});
    // The product is below 2^63 and its exponent at least -52, so both alignments fit 128 bits.
    const Extended sum =
        product.exp >= 0 ? Extended{(product.mant << product.exp) + income, 0}
                         : Extended{product.mant + (u128{income} << -product.exp), product.exp};
    const Extended rounded = Round64(sum);
    return rounded.exp >= 0 ? static_cast<Balance>(rounded.mant << rounded.exp)
                            : static_cast<Balance>(rounded.mant >> -rounded.exp);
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
    const DayNumber intoWeek = ((day % 7) + 7) % 7;
    if (intoWeek != 0) {
        const auto rest = static_cast<Balance>(7 - intoWeek);
        const Balance need = PlainDaysToGoal(b, goal, income);
        if (need <= rest) {
            return day + static_cast<DayNumber>(need);
        }
        b += rest * income;
        day += static_cast<DayNumber>(rest);
    }
    // Whole weeks: a week start, then six plain days. The balance grows at least by a factor of
    // 1.1 a week for any treasury, so a 32-bit goal is a few hundred weeks away at most.
    for (;;) {
        b = WeekStart(b, income, factor);
        ++day;
        if (b >= goal) {
            return day;
        }
        const Balance need = PlainDaysToGoal(b, goal, income);
        if (need <= 6) {
            return day + static_cast<DayNumber>(need);
        }
        b += 6 * Balance{income};
        day += 6;
    }
}

} // namespace vorek
