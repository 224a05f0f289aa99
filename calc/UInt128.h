#pragma once
// An unsigned 128-bit integer of two 64-bit halves, in standard C++20 alone, so that the exact
// week start builds with any compiler and on 32-bit CPUs. Arithmetic wraps modulo 2^128 like
// the built-in unsigned types; a shift count must be in [0, 128).

#include <bit>
#include <compare>
#include <cstdint>
#include <string>

namespace vorek {

class UInt128 {
public:
    constexpr UInt128() = default;
    // Implicit, so that a 64-bit value widens as it would to a built-in 128-bit type.
    constexpr UInt128(std::uint64_t low)
        : low_(low) {}
    constexpr UInt128(std::uint64_t high, std::uint64_t low)
        : high_(high)
        , low_(low) {}

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // The full 128-bit product of two 64-bit values.
    static constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
        // Schoolbook on 32-bit digits: every partial product fits in 64 bits.
        constexpr std::uint64_t mask = 0xFFFFFFFFu;
        const std::uint64_t aLow = a & mask, aHigh = a >> 32;
        const std::uint64_t bLow = b & mask, bHigh = b >> 32;
        const std::uint64_t ll = aLow * bLow;
        const std::uint64_t lh = aLow * bHigh;
        const std::uint64_t hl = aHigh * bLow;
        const std::uint64_t hh = aHigh * bHigh;
        // The middle column's sum needs 66 bits at most: its carries go into the high half.
        const std::uint64_t middle = (ll >> 32) + (lh & mask) + (hl & mask);
        return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & mask)};
    }

    // The quotient and the remainder of a division by a divisor above 0, bit by bit: for the few
    // divisions of counts and sums that are not on any projection's path.
    struct Division;
    constexpr Division DividedBy(std::uint64_t divisor) const;

    // Position of the highest set bit plus one; 0 for zero.
    constexpr int BitLength() const {
        return high_ != 0 ? 128 - std::countl_zero(high_) : 64 - std::countl_zero(low_);
    }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    friend constexpr UInt128 operator<<(UInt128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return {a.low_ << (n - 64), 0};
        }
        return {(a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n};
    }
    friend constexpr UInt128 operator>>(UInt128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return {0, a.high_ >> (n - 64)};
        }
        return {a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n))};
    }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b) {
        return {a.high_ & b.high_, a.low_ & b.low_};
    }

    constexpr UInt128& operator+=(UInt128 b) { return *this = *this + b; }

    friend constexpr bool operator==(UInt128, UInt128) = default;
    friend constexpr std::strong_ordering operator<=>(UInt128 a, UInt128 b) {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct UInt128::Division {
    UInt128 Quotient;
    std::uint64_t Remainder;
};

constexpr UInt128::Division UInt128::DividedBy(std::uint64_t divisor) const {
    UInt128 quotient;
    // The remainder stays below the divisor, so that before each subtraction it needs 65 bits:
    // the bit shifted out of its top is carried.
    std::uint64_t remainder = 0;
    for (int bit = BitLength() - 1; bit >= 0; --bit) {
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((*this >> bit).Low() & 1);
        quotient = quotient << 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient = quotient + UInt128(1);
        }
    }
    return {quotient, remainder};
}

// The decimal digits of n.
inline std::string DecimalDigits(UInt128 n) {
    std::string digits;
    do {
        const UInt128::Division step = n.DividedBy(10);
        digits.insert(digits.begin(), static_cast<char>('0' + step.Remainder));
        n = step.Quotient;
    } while (n != UInt128(0));
    return digits;
}

} // namespace vorek
