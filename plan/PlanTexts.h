#pragma once
// What the plan's parts share: the window's title, the Russian locale its numbers and sizes are
// written in, and the height of a table row.

#include "calc/Calendar.h"

#include <QLocale>
#include <QString>

class QFontMetrics;

namespace vorek {

inline const QString kPlanTitle = QStringLiteral("План накоплений");

// The locale of the plan's own texts, whatever the desktop's.
const QLocale& RussianLocale();

// A table row: the font's line and some air.
int RowHeight(const QFontMetrics& metrics);

// "m/w/d (день n)".
QString DayText(DayNumber day);

} // namespace vorek
