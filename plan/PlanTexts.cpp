/*
 * Text helpers shared by the plan's parts: a single Russian locale, built on first use and reused,
 * plus row heights, removal of digit grouping, the largest-number hint, day labels, and signed day
 * differences in words.
 */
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

QString PlainDigits(QString text) {
    // For example, NumberText's «12 345» becomes «12345».
    return text.remove(RussianLocale().groupSeparator());
}

QString LargestNumberHint(std::uint64_t most) {
    return QStringLiteral("Здесь можно ввести не больше %1").arg(NumberText(most));
}

QString DayText(DayNumber day, const QLocale& locale) {
    return QStringLiteral("%1 (день %2)").arg(DateText(day), locale.toString(day));
}

QString DaysDifference(DayNumber days) {
    if (days == 0)
        return QStringLiteral("так же");
    // A negative difference is given by its size: −7 gives «на 7 дн. раньше».
    if (days < 0)
        return QStringLiteral("на %1 дн. раньше").arg(NumberText(-days));
    return QStringLiteral("на %1 дн. позже").arg(NumberText(days));
}

} // namespace vorek
