#pragma once
// Dates of a plan with events as month/week/day texts: how an event, its last repeat and the
// scenario file write a day, and how they read one back. Every day the plan can hold is written
// and read back as itself.

#include "calc/Calendar.h"

#include <QString>

#include <optional>

namespace vorek {

// "m/w/d" of a day number, the parts as DatePartsOf gives them: "2/1/1" for day 29, "0/4/7" for
// day 0.
QString MonthWeekDayText(DayNumber day);

// The day of "M/W/D": three whole numbers in decimal digits, each with an optional minus sign,
// taken by the calendar's rule 28 * M + 7 * W + D - 35, so that a week past 4 or a day past 7 runs
// on (1/5/1 is 2/1/1) and a 0 is a 0 (0/4/7 is day 0), unlike the window's date fields. nullopt for
// any other text, and for a day outside [kEarliestPlanDay, kLatestPlanDay].
std::optional<DayNumber> ReadMonthWeekDay(const QString& text);

// How a date is written, for the messages that refuse one.
inline const QString kMonthWeekDayRule =
    QStringLiteral("дата пишется как месяц/неделя/день целыми числами, например 2/1/1");

} // namespace vorek
