#include "plan/chart/ChartAxes.h"

#include "report/PlanTexts.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace vorek {
namespace {

// The balance axis: at most this many steps of 1, 2 or 5 times a power of ten.
constexpr int kMostBalanceSteps = 5;
// Air between two date labels, in pixels.
constexpr int kDateLabelGap = 16;

DayNumber FloorMod(DayNumber value, DayNumber divisor) {
    const DayNumber rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// The periods of round dates, in days: every day, week starts, the first and third week starts
// of a month, month starts, and the starts of the months whose number is a multiple of 2, 5, 10,
// 20, 50, ... Every such date is 27 days before a multiple of the period (day 1 is 1/1/1).
std::vector<DayNumber> RoundPeriods() {
    std::vector<DayNumber> periods{1, 7, 14};
    for (DayNumber months = 1; months <= DayNumber{1} << 40; months *= 10)
        for (const DayNumber times : {1, 2, 5})
            periods.push_back(28 * months * times);
    return periods;
}

std::vector<DayNumber> RoundDays(DayNumber from, DayNumber to, DayNumber period) {
    std::vector<DayNumber> days;
    for (DayNumber day = from + FloorMod(-27 - from, period); day <= to; day += period)
        days.push_back(day);
    return days;
}

} // namespace

QString AxisDateText(DayNumber day) {
    const DateParts date = DatePartsOf(day);
    return QStringLiteral("%1/%2/%3")
        .arg(RussianLocale().toString(static_cast<qlonglong>(date.Month)))
        .arg(date.Week)
        .arg(date.Day);
}

std::vector<DayNumber> DateTicks(double from, double to, double width,
                                 const QFontMetrics& metrics) {
    const auto first = static_cast<DayNumber>(std::ceil(from));
    const auto last = static_cast<DayNumber>(std::floor(to));
    const double pixelsPerDay = width / std::max(to - from, 1e-9);
    std::vector<DayNumber> days;
    for (const DayNumber period : RoundPeriods()) {
        const DayNumber count = last < first ? 0 : (last - first) / period + 1;
        if (static_cast<double>(period) * pixelsPerDay < 2 * kDateLabelGap && count > 1)
            continue;
        days = RoundDays(first, last, period);
        int widest = 0;
        for (const DayNumber day : days)
            widest = std::max(widest, metrics.horizontalAdvance(AxisDateText(day)));
        if (days.size() <= 1 ||
            static_cast<double>(period) * pixelsPerDay >= widest + kDateLabelGap)
            return days;
    }
    return days;
}

BalanceSteps LinearSteps(double need) {
    const double target = std::max(1.0, need * 1.05);
    for (double magnitude = 1;; magnitude *= 10)
        for (const double times : {1.0, 2.0, 5.0}) {
            const double step = magnitude * times;
            const double steps = std::ceil(target / step);
            if (steps <= kMostBalanceSteps)
                return {step, steps * step};
        }
}

// The logarithmic balance axis, from 1 to a power of its base above `need`: base 10, or 100 when
// the decades are too many to label each.
BalanceSteps LogSteps(double need) {
    int decades = 1;
    double top = 10;
    while (top < need * 1.05) {
        top *= 10;
        ++decades;
    }
    if (decades <= 6)
        return {10, top};
    return {100, decades % 2 == 0 ? top : top * 10};
}

} // namespace vorek
