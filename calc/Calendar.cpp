/*
 * Converts between day numbers and the month, week and day of 28-day months.
 */
#include "calc/Calendar.h"

namespace vorek {

DayNumber DayIndexOf(std::int32_t month, std::int32_t week, std::int32_t day) {
    return 28 * DayNumber{month} + 7 * DayNumber{week} + DayNumber{day} - 35;
}

DateParts DatePartsOf(DayNumber n) {
    DateParts parts{};
    // Day 28 gives month 1, week 4, day 7; day 29 starts month 2.
    parts.Month = n / 28 + (n % 28 != 0 ? 1 : 0);
    const DayNumber r = n - 28 * (parts.Month - 1);
    parts.Week = r / 7 + (r % 7 != 0 ? 1 : 0);
    parts.Day = r - 7 * (parts.Week - 1);
    return parts;
}

} // namespace vorek
