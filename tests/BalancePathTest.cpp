#include "calc/BalancePath.h"
#include "tests/AllocatedBytes.h"
#include "tests/Oracle.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>
#include <vector>

// Every allocation of this test program is counted, so that a test can see how much memory a path
// takes: one that materialised days or linear weeks would show at once.
namespace {
std::atomic<std::size_t> gAllocatedBytes{0};
}

std::size_t testalloc::AllocatedBytes() {
    return gAllocatedBytes;
}

void* operator new(std::size_t size) {
    gAllocatedBytes += size;
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// The forms that do not throw (std::stable_sort's buffer is one) must come from the same malloc
// as the delete above frees into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocatedBytes += size;
    return std::malloc(size != 0 ? size : 1);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using vorek::Balance;
using vorek::BalancePath;
using vorek::DayNumber;
using vorek::Money;
using vorek::ReachDay;
using vorek::StartsWeek;
using vorek::WeekFactor;
using vorek::WeekStart;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();

// Bytes allocated while a path is built.
std::size_t BytesToBuild(Money income, Money balance, Money goal, DayNumber day, double factor) {
    const std::size_t before = gAllocatedBytes;
    const BalancePath path(income, balance, goal, day, factor);
    return gAllocatedBytes - before;
}

TEST(BalancePath, AgreesDayByDayWithTheLiteralProjection) {
    std::mt19937_64 rng(88);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> treasuries(1, 9);
    std::uniform_int_distribution<Money> income(1, 60);
    std::uniform_int_distribution<Money> money(0, 400);
    std::uniform_int_distribution<DayNumber> day(-30, 60);
    const int cases = testscale::RandomCases(10000);
    for (int i = 0; i < cases; ++i) {
        const int count = pick(rng) == 0 ? 0 : treasuries(rng);
        const double factor = WeekFactor(count);
        const Money inc = income(rng);
        const Money goal = money(rng);
        const Money balance = pick(rng) == 0 ? goal : money(rng) / 2; // goals already reached too
        const DayNumber start = day(rng);
        SCOPED_TRACE(testing::Message() << "income " << inc << " balance " << balance << " goal "
                                        << goal << " day " << start << " treasuries " << count);

        const BalancePath path(inc, balance, goal, start, factor);
        ASSERT_EQ(path.FirstDay(), start);
        ASSERT_EQ(path.GoalDay(), oracle::ReachDayLiteral(inc, balance, goal, start, factor));
        ASSERT_TRUE(StartsWeek(path.LastDay() + 1));
        ASSERT_LT(path.LastDay() - path.GoalDay(), 7);
        ASSERT_GE(path.LastDay(), path.GoalDay());

        const auto balances = oracle::BalancesLiteral(inc, balance, start, factor, path.LastDay());
        std::vector<BalancePath::WeekStartStep> weekStarts;
        for (DayNumber d = start; d <= path.LastDay(); ++d) {
            const auto at = static_cast<std::size_t>(d - start);
            ASSERT_EQ(path.BalanceOn(d), balances[at]) << "day " << d;
            if (d > start && StartsWeek(d)) {
                weekStarts.push_back({d, balances[at - 1], balances[at]});
            }
        }
        ASSERT_EQ(path.WeekStartCount(), static_cast<std::int64_t>(weekStarts.size()));
        for (std::size_t w = 0; w < weekStarts.size(); ++w) {
            ASSERT_EQ(path.WeekStartAt(static_cast<std::int64_t>(w)), weekStarts[w])
                << "week " << w;
        }
    }
}

TEST(BalancePath, TheLongestLinearPathInClosedFormAndNoMemory) {
    // Income 1 from 0 on 1/1/1 to 2147483647: 306,783,379 weeks, days 1 to 2147483653.
    const BalancePath path(1, 0, 2147483647u, 1, 1.0);
    EXPECT_EQ(path.GoalDay(), 2147483648LL);
    EXPECT_EQ(path.LastDay(), 2147483653LL);
    EXPECT_EQ(path.LastDay(), 7LL * 306783379);
    EXPECT_EQ(path.WeekStartCount(), 306783378); // every week but the first starts inside it
    EXPECT_EQ(path.BalanceOn(1), 0u);
    EXPECT_EQ(path.BalanceOn(path.GoalDay()), 2147483647u);
    EXPECT_EQ(path.BalanceOn(path.LastDay()), 2147483652u);
    EXPECT_EQ(path.WeekStartAt(0), (BalancePath::WeekStartStep{8, 6, 7}));
    EXPECT_EQ(path.WeekStartAt(306783377),
              (BalancePath::WeekStartStep{2147483647LL, 2147483645u, 2147483646u}));
    EXPECT_EQ(BytesToBuild(1, 0, 2147483647u, 1, 1.0), 0u);
    EXPECT_EQ(BytesToBuild(1, 0, 20, 1, 1.0), 0u);
}

TEST(BalancePath, GrowingPathsKeepOnlyTheirWeekStarts) {
    // One treasury, income 1, towards the largest goal: a few hundred weeks at most.
    const BalancePath path(1, 0, kMaxMoney, 1, WeekFactor(1));
    EXPECT_EQ(path.GoalDay(), ReachDay(1, 0, kMaxMoney, 1, WeekFactor(1)));
    EXPECT_LT(path.WeekStartCount(), 400);
    EXPECT_LE(BytesToBuild(1, 0, kMaxMoney, 1, WeekFactor(1)),
              static_cast<std::size_t>(path.WeekStartCount()) * sizeof(Balance));
}

TEST(BalancePath, LargeRandomPathsStepAsTheProjectionDoes) {
    // Too long for the day-by-day projection: the week starts must follow WeekStart from the
    // balance the day before, six plain days of income must lie between them, and the goal day
    // must be the first day the balance reaches the goal, as the fast projection says.
    std::mt19937_64 rng(404);
    std::uniform_int_distribution<Money> money(0, kMaxMoney);
    std::uniform_int_distribution<int> bits(0, 31);
    std::uniform_int_distribution<std::int32_t> treasuries(0, 40);
    std::uniform_int_distribution<DayNumber> day(-(DayNumber{1} << 40), DayNumber{1} << 40);
    std::uniform_int_distribution<std::int64_t> anyIndex(0, std::numeric_limits<int>::max());
    const int cases = testscale::RandomCases(2000);
    for (int i = 0; i < cases; ++i) {
        const double factor = WeekFactor(treasuries(rng));
        const Money income = std::max<Money>(1, money(rng) >> bits(rng));
        const Money goal = money(rng);
        const Money balance = money(rng) >> bits(rng);
        const DayNumber start = day(rng);
        SCOPED_TRACE(testing::Message() << "income " << income << " balance " << balance << " goal "
                                        << goal << " day " << start << " factor " << factor);
        const BalancePath path(income, balance, goal, start, factor);
        ASSERT_EQ(path.GoalDay(), ReachDay(income, balance, goal, start, factor));
        ASSERT_GE(path.BalanceOn(path.GoalDay()), goal);
        if (path.GoalDay() > start) {
            ASSERT_LT(path.BalanceOn(path.GoalDay() - 1), goal);
        }
        const std::int64_t count = path.WeekStartCount();
        // All of a growing path's week starts; a sample of a linear one's.
        std::vector<std::int64_t> indices;
        if (factor != 1.0) {
            for (std::int64_t w = 0; w < count; ++w) {
                indices.push_back(w);
            }
        } else if (count > 0) {
            indices = {0, count - 1, anyIndex(rng) % count};
        }
        for (const std::int64_t w : indices) {
            const auto step = path.WeekStartAt(w);
            ASSERT_TRUE(StartsWeek(step.Day));
            ASSERT_EQ(step.After, WeekStart(step.Before, income, factor)) << "week " << w;
            if (w > 0) {
                const auto previous = path.WeekStartAt(w - 1);
                ASSERT_EQ(step.Day, previous.Day + 7);
                ASSERT_EQ(step.Before, previous.After + 6 * Balance{income});
            } else {
                ASSERT_EQ(step.Before, balance + (step.Day - 1 - start) * Balance{income});
            }
        }
    }
}

TEST(BalancePath, RefusesDaysAndWeeksOutsideItAndInputsThatCannotGrow) {
    const BalancePath path(10, 300, 600, 1, WeekFactor(1)); // goal on day 22, runs to day 28
    EXPECT_EQ(path.LastDay(), 28);
    EXPECT_EQ(path.BalanceOn(28), 650u + 6 * 10);
    EXPECT_THROW(path.BalanceOn(0), std::out_of_range);
    EXPECT_THROW(path.BalanceOn(29), std::out_of_range);
    EXPECT_EQ(path.WeekStartCount(), 3);
    EXPECT_EQ(path.WeekStartAt(2), (BalancePath::WeekStartStep{22, 582, 650}));
    EXPECT_THROW(path.WeekStartAt(-1), std::out_of_range);
    EXPECT_THROW(path.WeekStartAt(3), std::out_of_range);
    EXPECT_THROW(BalancePath(0, 0, 10, 1, 1.0), std::invalid_argument);
    EXPECT_THROW(BalancePath(1, 0, 10, 1, 0.5), std::invalid_argument);
}

} // namespace
