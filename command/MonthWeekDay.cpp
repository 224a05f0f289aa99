#include "command/MonthWeekDay.h"

#include "calc/Events.h"

#include <QStringList>

#include <cstdint>

namespace vorek {
namespace {

// A part beyond this, in either direction, puts the day outside the plan's calendar unless the
// other parts take it back, which no date worth writing does; it also keeps the sum in 64 bits.
constexpr std::int64_t kLargestPart = std::int64_t{1} << 48;

std::optional<std::int64_t> ReadPart(const QString& text) {
    const bool negative = text.startsWith(u'-');
    const qsizetype first = negative ? 1 : 0;
    if (text.size() == first)
        return std::nullopt;
    std::int64_t value = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > kLargestPart)
            return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

QString MonthWeekDayText(DayNumber day) {
    const DateParts date = DatePartsOf(day);
    return QStringLiteral("%1/%2/%3").arg(date.Month).arg(date.Week).arg(date.Day);
}

std::optional<DayNumber> ReadMonthWeekDay(const QString& text) {
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    std::int64_t values[3] = {};
    for (qsizetype i = 0; i < 3; ++i) {
        const std::optional<std::int64_t> part = ReadPart(parts[i]);
        if (!part)
            return std::nullopt;
        values[i] = *part;
    }
    const DayNumber day = 28 * (values[0] - 1) + 7 * (values[1] - 1) + values[2];
    if (day < kEarliestPlanDay || day > kLatestPlanDay)
        return std::nullopt;
    return day;
}

} // namespace vorek
