#pragma once
// What the plan's widgets draw alike: the goal week's colour and the height of a table row.

#include "report/PlanTexts.h"

#include <QColor>
#include <QFontMetrics>

namespace vorek {

inline const QColor kGoalWeekColour{static_cast<QRgb>(kGoalWeekRgb)};

// A table row: the font's line and some air.
inline int RowHeight(const QFontMetrics& metrics) {
    return metrics.height() + 8;
}

} // namespace vorek
