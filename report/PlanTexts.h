#pragma once
// What the plan's windows and its writers say alike: the window's title, the Russian locale the
// plan's numbers are written in, its dates and day differences, and the goal week's colour. Qt
// Core only, so that the command line writes them as the window does.

#include "calc/Calendar.h"
#include "calc/UInt128.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <charconv>
#include <concepts>
#include <cstdint>

namespace vorek {

inline const QString kPlanTitle = QStringLiteral("План накоплений");

// The colour that marks the goal's week (and the best purchase), on the screen, the page and in
// the workbook, as 0xRRGGBB.
inline constexpr std::uint32_t kGoalWeekRgb = 0xFFEC8C;

// The locale of the plan's own texts, whatever the desktop's.
const QLocale& RussianLocale();

// A number as the plan's tables show it: its digits in groups of three, parted by the no-break
// spaces of the Russian locale. Clipboards and files take plain digits (PlainDigits,
// AppendDigits).
template <std::integral Int> QString NumberText(Int number) {
    return RussianLocale().toString(number);
}

// The same for a sum of 128 bits, which the events' money up to a day can pass 2^64 as.
QString NumberText(UInt128 number);

// A text of the plan's tables as plain digits: without the group separators of NumberText.
QString PlainDigits(QString text);

// Appends the plain digits of a number, with a minus sign below 0, as the C locale writes them.
template <std::integral Int> void AppendDigits(QByteArray& out, Int value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// "m/w/d" of a day number.
QString DateText(DayNumber day);

// "m/w/d (день n)", with n written in the given locale (by default as plain digits).
QString DayText(DayNumber day, const QLocale& locale = QLocale::c());

// How much later a reach day is than another: «так же», «на 7 дн. раньше», «на 9 дн. позже».
QString DaysDifference(DayNumber days);

// What a field of the plan says when it refuses a number above `most`, the largest it takes.
QString LargestNumberHint(std::uint64_t most);

} // namespace vorek
