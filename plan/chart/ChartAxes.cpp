#include "plan/chart/ChartAxes.h"

#include "report/PlanTexts.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace vorek {
namespace {

// The balance axis: at most this many steps of 1, 2 or 5 times a power of ten.
constexpr int kMostBalanceSteps = 5;
// Air between two balance labels, in pixels: the chart's text margins and its rounding to whole
// pixels, which hides a label that would touch the one below.
constexpr double kBalanceLabelAir = 4;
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

int BalanceStepsThatFit(double height, double labelHeight) {
    if (height < 1 || labelHeight <= 0)
        return kNoStepLimit;
    return std::clamp(static_cast<int>(height / (labelHeight + kBalanceLabelAir)), 1, kNoStepLimit);
}

BalanceSteps LinearSteps(double need, int most) {
    const double target = std::max(1.0, need * 1.05);
    const int limit = std::clamp(most, 1, kMostBalanceSteps);
    for (double magnitude = 1;; magnitude *= 10)
        for (const double times : {1.0, 2.0, 5.0}) {
            const double step = magnitude * times;
            const double steps = std::ceil(target / step);
            if (steps <= limit)
                return {step, steps * step};
        }
}

// The logarithmic balance axis, from 1 to a power of its base above `need`: base 10, or 100 when
// the decades are too many to label each.
BalanceSteps LogSteps(double need, int most) {
    int decades = 1;
    while (std::pow(10.0, decades) < need * 1.05)
        ++decades;
    most = std::max(most, 1);
    if (decades <= 6 && decades <= most)
        return {10, std::pow(10.0, decades)};
    // Every k-th decade labelled, k from 2 on, the top rounded up to a labelled one.
    int k = 2;
    while ((decades + k - 1) / k > most)
        ++k;
    return {std::pow(10.0, k), std::pow(10.0, k * ((decades + k - 1) / k))};
}

} // namespace vorek
