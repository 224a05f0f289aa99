#include "calc/Calendar.h"

namespace vorek {

DayNumber DayIndexOf(std::int32_t month, std::int32_t week, std::int32_t day) {
    return 28 * DayNumber{month} + 7 * DayNumber{week} + DayNumber{day} - 35;
}

DateParts DatePartsOf(DayNumber n) {
    DateParts parts{};
    parts.Month = n / 28 + (n % 28 != 0 ? 1 : 0);
    const DayNumber r = n - 28 * (parts.Month - 1);
    parts.Week = r / 7 + (r % 7 != 0 ? 1 : 0);
    parts.Day = r - 7 * (parts.Week - 1);
    return parts;
}

DayNumber WeekRemainder(DayNumber n) {
    return ((n % 7) + 7) % 7;
}

bool StartsWeek(DayNumber n) {
    return WeekRemainder(n) == 1;
}

DayNumber LastDayOfWeek(DayNumber day) {
    return day + (7 - WeekRemainder(day)) % 7;
}

DayNumber NextWeekStart(DayNumber day) {
    return LastDayOfWeek(day) + 1;
}

std::uint64_t DaysBetween(DayNumber from, DayNumber to) {
    return static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

} // namespace vorek
