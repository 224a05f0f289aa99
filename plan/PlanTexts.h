#pragma once
// What the plan's parts share: the window's title, the Russian locale its numbers and sizes are
// written in, and the height of a table row.

#include "calc/Calendar.h"

#include <QColor>
#include <QLocale>
#include <QString>

#include <concepts>
#include <cstdint>

class QFontMetrics;

namespace vorek {

inline const QString kPlanTitle = QStringLiteral("План накоплений");

// The colour that marks the goal's week (and the best purchase), on the screen, the page and in
// the workbook.
inline const QColor kGoalWeekColour(255, 236, 140);

// The locale of the plan's own texts, whatever the desktop's.
const QLocale& RussianLocale();

// A table row: the font's line and some air.
int RowHeight(const QFontMetrics& metrics);

// A number as the plan's tables show it: its digits in groups of three, parted by the no-break
// spaces of the Russian locale. Clipboards and files take plain digits (PlainDigits).
template <std::integral Int> QString NumberText(Int number) {
    return RussianLocale().toString(number);
}

// A text of the plan's tables as plain digits: without the group separators of NumberText.
QString PlainDigits(QString text);

// How much later a reach day is than another: «так же», «на 7 дн. раньше», «на 9 дн. позже».
QString DaysDifference(DayNumber days);

// What a field of the plan says when it refuses a number above `most`, the largest it takes.
QString LargestNumberHint(std::uint64_t most);

// "m/w/d (день n)", with n written in the given locale (by default as plain digits).
QString DayText(DayNumber day, const QLocale& locale = QLocale::c());

} // namespace vorek
