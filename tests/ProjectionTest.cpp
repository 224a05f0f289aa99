#include "calc/Projection.h"
#include "calc/UInt128.h"
#include "tests/Oracle.h"
#include "tests/RandomWeekStarts.h"
#include "tests/TestScale.h"
#include "tests/X87Table.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using vorek::Balance;
using vorek::DayNumber;
using vorek::Money;
using vorek::ReachDay;
using vorek::WeekFactor;
using vorek::WeekStart;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();

using testinputs::AsDouble;

// Where long double is the x87 format, the week start and the factor are also checked against
// the native arithmetic on many more inputs than the table holds.
#if LDBL_MANT_DIG == 64

// The week start as the x87 unit computes it: two roundings to a 64-bit significand, then a
// truncation.
Balance NativeWeekStart(Balance balance, Money income, double factor) {
    const long double product = static_cast<long double>(balance) * factor;
    return static_cast<Balance>(product + static_cast<long double>(income));
}

// The treasury factor formed in extended precision and rounded once to double.
double ExtendedFactor(std::int32_t treasuries) {
    return static_cast<double>(static_cast<long double>(treasuries) * 0.1L + 1.0L);
}
#endif

TEST(WeekFactor, IsTheTreasuryCountInTenthsCorrectlyRounded) {
    EXPECT_EQ(WeekFactor(0), 1.0);
    EXPECT_EQ(WeekFactor(7), 1.7);
    EXPECT_EQ(WeekFactor(10), 2.0);
    // The double formation is off by one unit here.
    EXPECT_NE(WeekFactor(7), AsDouble(AsDouble(7 * 0.1) + 1));
}

// Checked in integers, so that it holds whatever precision the CPU evaluates doubles in: with
// the factor m * 2^e, |(10 + c) * 2^-e - 10 * m| is ten times its distance from (10 + c) / 10 in
// units of m's last bit, and a correctly rounded m is less than half a unit away.
TEST(WeekFactor, IsCorrectlyRoundedForEveryCount) {
    const auto check = [](std::int32_t c) {
        int e = 0;
        const double fraction = std::frexp(WeekFactor(c), &e);
        const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = 53 - e; // the factor is m * 2^-shift, shift in [24, 52]
        const vorek::UInt128 exact = vorek::UInt128{10 + static_cast<std::uint64_t>(c)} << shift;
        const vorek::UInt128 tenM = vorek::UInt128::Multiply(m, 10);
        const vorek::UInt128 distance = exact > tenM ? exact - tenM : tenM - exact;
        ASSERT_EQ(distance.High(), 0u) << c;
        ASSERT_LT(distance.Low(), 5u) << c;
    };
    std::mt19937_64 rng(1015);
    std::uniform_int_distribution<std::int32_t> count(0, std::numeric_limits<std::int32_t>::max());
    for (std::int32_t c = 0, n = testscale::RandomCases(100000); c < n; ++c) {
        check(c);
    }
    for (int i = 0, n = testscale::RandomCases(1000000); i < n; ++i) {
        check(count(rng));
    }
    check(std::numeric_limits<std::int32_t>::max());
}

TEST(WeekFactor, EqualsTheExtendedPrecisionFormation) {
    for (const auto& row : x87table::kFactors) {
        EXPECT_EQ(WeekFactor(row.Treasuries), row.Factor) << row.Treasuries;
    }
#if LDBL_MANT_DIG == 64
    for (const auto& row : x87table::kFactors) {
        EXPECT_EQ(ExtendedFactor(row.Treasuries), row.Factor) << row.Treasuries;
    }
    std::mt19937_64 rng(20261215);
    std::uniform_int_distribution<std::int32_t> count(0, std::numeric_limits<std::int32_t>::max());
    for (std::int32_t c = 0, n = testscale::RandomCases(100000); c < n; ++c) {
        ASSERT_EQ(WeekFactor(c), ExtendedFactor(c)) << c;
    }
    for (int i = 0, n = testscale::RandomCases(1000000); i < n; ++i) {
        const std::int32_t c = count(rng);
        ASSERT_EQ(WeekFactor(c), ExtendedFactor(c)) << c;
    }
#endif
}

TEST(WeekFactor, RejectsANegativeCountNamingIt) {
    try {
        WeekFactor(-3);
        FAIL() << "a negative treasury count was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("-3"), std::string::npos) << e.what();
    }
}

// The borderline rows (products just below a whole number, sums whose rounding carries the
// product's fraction up), the extremes and a few hundred random rows, as the x87 unit gave them.
TEST(WeekStart, EqualsTheX87ResultsOfTheTable) {
    for (const auto& row : x87table::kWeekStarts) {
        SCOPED_TRACE(row.Why);
        EXPECT_EQ(WeekStart(row.Balance, row.Income, row.Factor), row.WeekStart)
            << row.Balance << " * " << row.Factor << " + " << row.Income;
#if LDBL_MANT_DIG == 64
        EXPECT_EQ(NativeWeekStart(row.Balance, row.Income, row.Factor), row.WeekStart);
#endif
    }
    // Rounded to double at each step, 10 * 1.7 + 500 would give 517, where the table has 516.
    EXPECT_EQ(static_cast<Balance>(AsDouble(AsDouble(10 * 1.7) + 500.0)), 517u);
}

// On x86 with GCC or Clang (MinGW's Windows build among them) long double is the x87 format, so
// the native checks above and below run there, and they run at its full precision: a unit whose
// precision control were set to double (as some Windows runtimes set it) would lose the 2^-63.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(_MSC_VER)
TEST(WeekStart, NativeLongDoubleIsTheFullX87FormatOnX86) {
    ASSERT_EQ(LDBL_MANT_DIG, 64);
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one);
    // The borderline row computed natively: 10 * 1.7 is 16.999…, and the sum rounds up to 517
    // only at double precision.
    volatile long double balance = 10.0L;
    volatile double factor = 1.7;
    EXPECT_EQ(static_cast<Balance>(balance * factor + 500.0L), 516u);
}
#endif

#if LDBL_MANT_DIG == 64
TEST(WeekStart, AgreesWithNativeExtendedPrecisionOnRandomInputs) {
    testinputs::RandomWeekStarts inputs(42);
    for (int i = 0, n = testscale::RandomCases(2000000); i < n; ++i) {
        const auto [balance, income, factor] = inputs.Next();
        ASSERT_EQ(WeekStart(balance, income, factor), NativeWeekStart(balance, income, factor))
            << balance << " * " << factor << " + " << income;
    }
}
#endif

struct ReachRow {
    const char* name;
    Money income;
    Money balance;
    Money goal;
    DayNumber day;
    double factor;
    DayNumber expected;
};

TEST(ReachDay, KnownProjections) {
    const ReachRow rows[] = {
        {"goal already reached", 500, 900, 900, 5, 1.0, 5},
        {"goal of zero", 500, 0, 0, 1, 1.0, 1},
        {"goal reached today whatever the factor", 1, 10, 3, 12, 1.7, 12},
        {"no treasuries: 50 a day", 50, 0, 900, 1, 1.0, 19},
        {"one treasury: week starts on days 8, 15 and 22", 10, 300, 600, 1, WeekFactor(1), 22},
        {"day 7 ends a week; day 8 truncates to 516", 500, 10, 517, 7, WeekFactor(7), 9},
        {"day 14 ends a week: the next day starts one", 1, 100, 111, 14, WeekFactor(1), 15},
        {"two treasuries from day 10", 20, 100, 900, 10, WeekFactor(2), 36},
        {"income 1 to the largest signed goal passes the 32-bit day range", 1, 0, 2147483647u, 1,
         1.0, 2147483648LL},
        {"income 1 to the largest unsigned goal", 1, 0, kMaxMoney, 1, 1.0, 4294967296LL},
        {"week start far past 2^32 reaches any goal", 1, kMaxMoney - 1, kMaxMoney, 7,
         WeekFactor(std::numeric_limits<std::int32_t>::max()), 8},
        {"huge income does not wrap the balance", kMaxMoney, 1, kMaxMoney, 2, 1.0, 3},
        {"days before day 1 use the calendar's weeks", 1, 0, 3, -7, WeekFactor(1), -4},
        {"largest 32-bit start day", 500, 0, 2147483647u, 2147483647LL, 1.0,
         2147483647LL + 4294968},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReachDay(row.income, row.balance, row.goal, row.day, row.factor), row.expected);
        // Only the cases the day-by-day oracle can walk in a moment.
        if (row.expected - row.day < 100000) {
            EXPECT_EQ(
                oracle::ReachDayLiteral(row.income, row.balance, row.goal, row.day, row.factor),
                row.expected);
        }
    }
}

TEST(ReachDay, AgreesWithTheDayByDayProjection) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> treasuries(0, 12);
    std::uniform_int_distribution<Money> income(1, 1000);
    std::uniform_int_distribution<Money> span(0, 3000);
    std::uniform_int_distribution<DayNumber> day(-60, 400);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int i = 0, n = testscale::RandomCases(100000); i < n; ++i) {
        const int c = coin(rng) == 0 ? 0 : treasuries(rng);
        const double factor = WeekFactor(c);
        const Money inc = coin(rng) == 0 ? 1 : income(rng);
        // Goals at most a few thousand days of income away keep the oracle fast.
        const Money balance = static_cast<Money>(span(rng) * (coin(rng) == 0 ? 1 : 50));
        const Money goal = balance + static_cast<Money>(span(rng)) * (inc / (1 + coin(rng)) + 1);
        const DayNumber start = day(rng);
        ASSERT_EQ(ReachDay(inc, balance, goal, start, factor),
                  oracle::ReachDayLiteral(inc, balance, goal, start, factor))
            << "income " << inc << " balance " << balance << " goal " << goal << " day " << start
            << " treasuries " << c;
    }
}

TEST(ReachDay, RejectsInputsWithWhichTheBalanceNeverGrows) {
    struct Row {
        const char* name;
        Money income;
        double factor;
        const char* named;
    };
    const Row rows[] = {
        {"zero income", 0, 1.0, "0"},
        {"factor below one", 5, 0.9, "0.9"},
        {"not a number", 5, std::numeric_limits<double>::quiet_NaN(), "nan"},
        {"infinite factor", 5, std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            ReachDay(row.income, 0, 100, 1, row.factor);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(row.named), std::string::npos) << e.what();
        }
    }
}

} // namespace
