#include "plan/PlanTexts.h"

#include "plan/WeekRows.h"

#include <QFontMetrics>

namespace vorek {

const QLocale& RussianLocale() {
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

int RowHeight(const QFontMetrics& metrics) {
    return metrics.height() + 8;
}

QString DayText(DayNumber day) {
    return QStringLiteral("%1 (день %2)").arg(DateText(day)).arg(day);
}

} // namespace vorek
