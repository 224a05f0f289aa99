/*
 * Checks a calendar of 28-day months of four 7-day weeks, where DayIndexOf(m, w, d) is 28m + 7w +
 * d − 35 and DatePartsOf turns a positive day back into parts. Tables check both directions, parts
 * out of range and at the 32-bit extremes, days at and below zero, and StartsWeek, LastDayOfWeek
 * and NextWeekStart across day zero and at both ends of DayNumber, with a one-by-one search as
 * reference.
 */
#include "calc/Calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using vorek::DateParts;
using vorek::DatePartsOf;
using vorek::DayIndexOf;
using vorek::DayNumber;

// One expected pairing of a day number with its month, week and day.
struct DateRow {
    DayNumber day;
    DateParts date;
};

TEST(Calendar, DayNumbersAndDatesMatchTheCalendar) {
    const DateRow rows[] = {
        {1, {1, 1, 1}},  {7, {1, 1, 7}},  {8, {1, 2, 1}},  {28, {1, 4, 7}},
        {29, {2, 1, 1}}, {56, {2, 4, 7}}, {57, {3, 1, 1}}, {36, {2, 2, 1}},
    };
    // Each row is checked both ways; day 36, for example, is 28·2 + 7·2 + 1 − 35, so 2/2/1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(DatePartsOf(row.day), row.date);
        EXPECT_EQ(DayIndexOf(static_cast<std::int32_t>(row.date.Month),
                             static_cast<std::int32_t>(row.date.Week),
                             static_cast<std::int32_t>(row.date.Day)),
                  row.day);
    }
}

// Parts are not range-checked and simply carry: week 5 of month 1 is 28 + 35 + 1 − 35 = 29, the
// same as day 29, and month −1 gives −28 + 7 + 1 − 35 = −55.
TEST(Calendar, DayIndexRunsOnPastTheWeekAndMonthWithoutRangeCheck) {
    EXPECT_EQ(DayIndexOf(1, 5, 1), 29);
    EXPECT_EQ(DayIndexOf(1, 1, 29), 29);
    EXPECT_EQ(DayIndexOf(0, 0, 0), -35);
    EXPECT_EQ(DayIndexOf(-1, 1, 1), -55);
}

TEST(Calendar, DayIndexOfExtreme32BitPartsDoesNotOverflow) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // With every part at 2^31 − 1 the result needs more than 32 bits, so the sum must be taken in
    // DayNumber.
    EXPECT_EQ(DayIndexOf(kMax, kMax, kMax), 36 * DayNumber{kMax} - 35);
    EXPECT_EQ(DayIndexOf(kMin, kMin, kMin), 36 * DayNumber{kMin} - 35);
}

TEST(Calendar, DatesAtAndBelowDayZeroFollowTheTruncatingFormulas) {
    // Day 0 is 0 + 28 + 7 − 35, so 0/4/7; day −1 gets a day part of −1, outside 1..7.
    EXPECT_EQ(DatePartsOf(0), (DateParts{0, 4, 7}));
    EXPECT_EQ(DatePartsOf(-1), (DateParts{1, 1, -1}));
}

TEST(Calendar, EveryPositiveDayHasAValidDateThatMapsBack) {
    // Fifty months of days; each must get parts in range that sum back to the same day.
    for (DayNumber n = 1; n <= 28 * 50; ++n) {
        const DateParts d = DatePartsOf(n);
        ASSERT_GE(d.Month, 1) << n;
        ASSERT_GE(d.Week, 1) << n;
        ASSERT_LE(d.Week, 4) << n;
        ASSERT_GE(d.Day, 1) << n;
        ASSERT_LE(d.Day, 7) << n;
        ASSERT_EQ(28 * d.Month + 7 * d.Week + d.Day - 35, n);
    }
    // Beyond the 32-bit range: the date of the day after 2147483647.
    const DayNumber big = DayNumber{1} << 31;
    const DateParts d = DatePartsOf(big);
    EXPECT_EQ(28 * d.Month + 7 * d.Week + d.Day - 35, big);
    // 28·76695845 + 7·3 + 2 − 35 = 2147483648.
    EXPECT_EQ(d, (DateParts{76695845, 3, 2}));
}

TEST(Calendar, WeekStartsAreOneMoreThanAMultipleOfSeven) {
    // Floored remainders: −6 and −13 leave 1 on division by 7 and start weeks, while 0, −1 and −7
    // do not.
    const std::pair<DayNumber, bool> rows[] = {{1, true},   {8, true},   {7, false},
                                               {2, false},  {0, false},  {-6, true},
                                               {-7, false}, {-13, true}, {-1, false}};
    for (const auto& [day, starts] : rows) {
        EXPECT_EQ(vorek::StartsWeek(day), starts) << day;
    }
}

struct WeekBoundsRow {
    DayNumber day;
    DayNumber lastDay;
    std::optional<DayNumber> nextStart; // none in the last week of the range
};

TEST(Calendar, WeekEndsAndNextWeekStartsOnBothSidesOfDayZero) {
    constexpr DayNumber kFirst = std::numeric_limits<DayNumber>::min();
    constexpr DayNumber kLast = std::numeric_limits<DayNumber>::max();
    const WeekBoundsRow rows[] = {
        {1, 7, 8},
        {7, 7, 8},
        {8, 14, 15},
        {13, 14, 15},
        {0, 0, 1},
        {-1, 0, 1},
        {-6, 0, 1},
        {-7, -7, -6},
        {-8, -7, -6},
        {-13, -7, -6},
        {-14, -14, -13},
        // 2^63 - 1 is 7 * 1317624576693539401: the range ends with a whole week.
        {kLast, kLast, std::nullopt},
        {kLast - 6, kLast, std::nullopt},
        {kLast - 7, kLast - 7, kLast - 6},
        {kLast - 13, kLast - 7, kLast - 6},
        // -2^63 is 6 more than a multiple of 7 (floored): the day before a week's last day.
        {kFirst, kFirst + 1, kFirst + 2},
        {kFirst + 1, kFirst + 1, kFirst + 2},
        {kFirst + 2, kFirst + 8, kFirst + 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(vorek::LastDayOfWeek(row.day), row.lastDay);
        // Rows without a next start are the last week of the range, where one more day would
        // overflow.
        if (row.nextStart) {
            EXPECT_EQ(vorek::NextWeekStart(row.day), *row.nextStart);
        }
    }
    // Against the plainest statement: the next day that starts a week, counted one by one.
    for (DayNumber day = -60; day <= 60; ++day) {
        // The reference: step forward from the day after until StartsWeek holds; the week's last
        // day is the one before that.
        DayNumber next = day + 1;
        while (!vorek::StartsWeek(next)) {
            ++next;
        }
        ASSERT_EQ(vorek::NextWeekStart(day), next) << day;
        ASSERT_EQ(vorek::LastDayOfWeek(day), next - 1) << day;
    }
}

} // namespace
