#pragma once
// The calendar: months of 28 days, four weeks of 7 days each. Day 1 is month 1, week 1, day 1.

#include <cstdint>
#include <optional>

namespace vorek {

// Day numbers are 64-bit, so no month, week and day of 32 bits can overflow them.
using DayNumber = std::int64_t;

struct DateParts {
    std::int64_t Month;
    std::int64_t Week;
    std::int64_t Day;
    friend bool operator==(const DateParts&, const DateParts&) = default;
};

// 28 * month + 7 * week + day - 35, with no range check: 1/5/1 and 1/1/29 are both day 29.
DayNumber DayIndexOf(std::int32_t month, std::int32_t week, std::int32_t day);

// The date of a day number, with division truncating toward zero. The last day of a month reads
// as week 4, day 7; day 0 is 0/4/7 and day -1 is 1/1/-1 (no clamping below day 1).
DateParts DatePartsOf(DayNumber n);

// The six below are inline: the projection with events calls them for every run of days.

// n mod 7, floored, in 0..6: 1 on the first day of a week, 0 on the last, for day -6 and -7 too.
inline DayNumber WeekRemainder(DayNumber n) {
    return ((n % 7) + 7) % 7;
}

// True when day n is the first day of a week.
inline bool StartsWeek(DayNumber n) {
    return WeekRemainder(n) == 1;
}

// The last day of the week that holds `day`: day itself when it ends a week (WeekRemainder 0).
// Defined for every day number: the largest, 2^63 - 1, ends a week.
inline DayNumber LastDayOfWeek(DayNumber day) {
    return day + (7 - WeekRemainder(day)) % 7;
}

// The first week start strictly after `day`, LastDayOfWeek(day) + 1: 1 to 7 days later. Needs
// day <= 2^63 - 8, since the days above are in the last week of the range, which none follows.
inline DayNumber NextWeekStart(DayNumber day) {
    return LastDayOfWeek(day) + 1;
}

// The days from `from` to `to`, for from <= to. Unsigned, since the signed difference of two
// 64-bit days can overflow.
inline std::uint64_t DaysBetween(DayNumber from, DayNumber to) {
    return static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

// The day `weeks` (at least 1) weeks before `reach`, when it is not before `today`: the day by
// which a goal reached on `reach` would be reached that many weeks earlier. None when the goal is
// less than that many weeks away (or `reach` is before `today`), where a week earlier would be
// before today; counted from `today`, so that it never wraps at the bottom of the range.
inline std::optional<DayNumber> WeeksBefore(DayNumber reach, DayNumber today,
                                            std::int64_t weeks = 1) {
    if (reach < today || DaysBetween(today, reach) < 7 * static_cast<std::uint64_t>(weeks))
        return std::nullopt;
    return reach - 7 * weeks;
}

} // namespace vorek
