/*
 * Checks UInt128 arithmetic in two ways: fixed rows at the boundary between the halves, ordering
 * and bit length, which hold on every CPU, and, where the compiler has a built-in 128-bit type, a
 * random differential test of each operation against that type. The random inputs come from a
 * fixed seed, so a reduced case count tries a prefix of the same inputs.
 */
#include "calc/UInt128.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

using vorek::UInt128;

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

// Values whose exact results every CPU must agree on, without a built-in 128-bit type to compare
// with: each one crosses the boundary between the halves.
TEST(UInt128, CarriesBetweenTheHalves) {
    // Each row carries its name so that SCOPED_TRACE tells which case failed.
    struct Row {
        const char* name;
        UInt128 actual;
        UInt128 expected;
    };
    // Expected values are written high half first; for example (2^64-1)^2 = 2^128 - 2^65 + 1, so
    // the high half is kMax64 - 1 and the low half is 1.
    const Row rows[] = {
        {"largest square", UInt128::Multiply(kMax64, kMax64), {kMax64 - 1, 1}},
        {"2^32 squared", UInt128::Multiply(std::uint64_t{1} << 32, std::uint64_t{1} << 32), {1, 0}},
        {"middle column carries twice",
         UInt128::Multiply(0x80000001FFFFFFFEu, 0x80000001FFFFFFFEu),
         {0x4000000200000001u, 0xFFFFFFF800000004u}},
        {"product by zero", UInt128::Multiply(kMax64, 0), {0, 0}},
        {"add carries into the high half", UInt128{kMax64} + UInt128{1}, {1, 0}},
        {"add wraps at 2^128", UInt128{kMax64, kMax64} + UInt128{1}, {0, 0}},
        {"subtract borrows from the high half", UInt128{1, 0} - UInt128{1}, {0, kMax64}},
        {"subtract wraps below zero", UInt128{0} - UInt128{1}, {kMax64, kMax64}},
        {"shift left across the halves", UInt128{0x8000000000000001u} << 1, {1, 2}},
        {"shift left by 64", UInt128{5} << 64, {5, 0}},
        {"shift left by 127", UInt128{3} << 127, {std::uint64_t{1} << 63, 0}},
        {"shift right across the halves", UInt128{1, 0} >> 1, {0, std::uint64_t{1} << 63}},
        {"shift right by 64", UInt128{7, 9} >> 64, {0, 7}},
        {"shift right by 127", UInt128{kMax64, 0} >> 127, {0, 1}},
        {"shift by 0", UInt128{7, 9} << 0 >> 0, {7, 9}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The halves are compared separately so a failure shows which half is wrong.
        EXPECT_EQ(row.actual.High(), row.expected.High());
        EXPECT_EQ(row.actual.Low(), row.expected.Low());
    }
}

// (0, kMax64) is 2^64 - 1 and (1, 0) is 2^64, so the high half must decide the order even though
// the low half is larger.
TEST(UInt128, OrdersByTheHighHalfFirst) {
    EXPECT_LT(UInt128(0, kMax64), UInt128(1, 0));
    EXPECT_GT(UInt128(1, 0), UInt128(0, kMax64));
    EXPECT_LT(UInt128(1, 1), UInt128(1, 2));
    EXPECT_EQ(UInt128(3, 4), UInt128(3, 4));
    EXPECT_NE(UInt128(3, 4), UInt128(4, 3));
}

// The bit length is the position of the highest set bit across both halves: (1, 0) is 2^64, which
// needs 65 bits, and zero needs none.
TEST(UInt128, BitLengthCountsBothHalves) {
    EXPECT_EQ(UInt128{0}.BitLength(), 0);
    EXPECT_EQ(UInt128{1}.BitLength(), 1);
    EXPECT_EQ(UInt128{kMax64}.BitLength(), 64);
    EXPECT_EQ(UInt128(1, 0).BitLength(), 65);
    EXPECT_EQ(UInt128(kMax64, 0).BitLength(), 128);
}

#ifdef __SIZEOF_INT128__

using Native = unsigned __int128;

// Rebuilds the value as High * 2^64 + Low so each result can be compared with native arithmetic.
Native ToNative(UInt128 v) {
    return (Native{v.High()} << 64) | v.Low();
}

// The casts keep the top and bottom 64 bits of the native value.
UInt128 FromNative(Native v) {
    return {static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v)};
}

// Counts right shifts until the value reaches zero, as a reference independent of
// UInt128::BitLength.
int NativeBitLength(Native v) {
    int n = 0;
    for (; v != 0; v >>= 1) {
        ++n;
    }
    return n;
}

// Halves drawn from the carry boundaries as often as from the whole range, since a wrong carry
// shows only there.
std::uint64_t Half(std::mt19937_64& rng) {
    static constexpr std::uint64_t edges[] = {
        0, 1, 0xFFFFFFFFu, 0x100000000u, kMax64, kMax64 - 1, kMax64 >> 1, std::uint64_t{1} << 63};
    // The range 0 to 16 gives 17 outcomes, 8 of which pick an edge, so an edge comes up about half
    // the time.
    std::uniform_int_distribution<int> pick(0, 2 * static_cast<int>(std::size(edges)));
    const int i = pick(rng);
    if (i < static_cast<int>(std::size(edges))) {
        return edges[i];
    }
    // Random values with a random number of leading zeros.
    return rng() >> std::uniform_int_distribution<int>(0, 63)(rng);
}

TEST(UInt128, AgreesWithTheBuiltInType) {
    // The fixed seed makes every run draw the same inputs.
    std::mt19937_64 rng(128);
    std::uniform_int_distribution<int> shift(0, 127);
    for (int i = 0, n = testscale::RandomCases(1000000); i < n; ++i) {
        const std::uint64_t a = Half(rng), b = Half(rng);
        const UInt128 x{Half(rng), Half(rng)}, y{Half(rng), Half(rng)};
        const Native nx = ToNative(x), ny = ToNative(y);
        const int s = shift(rng);
        // The full 64×64-bit product is exact in 128 bits, so the two results must match with no
        // wrap.
        ASSERT_EQ(ToNative(UInt128::Multiply(a, b)), Native{a} * b) << a << " * " << b;
        ASSERT_EQ(ToNative(x + y), nx + ny);
        ASSERT_EQ(ToNative(x - y), nx - ny);
        // Shifts of 0 to 127 cover every count that is defined for a 128-bit value.
        ASSERT_EQ(ToNative(x << s), nx << s) << s;
        ASSERT_EQ(ToNative(x >> s), nx >> s) << s;
        ASSERT_EQ(ToNative(x & y), nx & ny);
        ASSERT_EQ(x < y, nx < ny);
        ASSERT_EQ(x == y, nx == ny);
        ASSERT_EQ(x.BitLength(), NativeBitLength(nx));
        ASSERT_EQ(FromNative(nx), x);
    }
}

#endif

} // namespace
