#pragma once
// The chart's axes: the round dates that label the date axis, and the steps of the balance axis,
// linear or logarithmic.

#include "calc/Calendar.h"

#include <QString>

#include <vector>

class QFontMetrics;

namespace vorek {

// m/w/d with the month's digits grouped, as long plans have months in the millions.
QString AxisDateText(DayNumber day);

// The round dates of [from, to] whose labels (AxisDateText in `metrics`) fit `width` pixels
// without touching: the densest kind that fits of every day, week starts, the first and third
// week starts of a month, month starts, and the starts of the months whose number is a multiple
// of 2, 5, 10, 20, 50, ...
std::vector<DayNumber> DateTicks(double from, double to, double width, const QFontMetrics& metrics);

// No limit on a balance axis' steps from its height.
inline constexpr int kNoStepLimit = 1 << 20;

// A balance axis: its step (the linear axis' step, or the logarithmic axis' base) and its top.
struct BalanceSteps {
    double Step;
    double Top;
};

// The most steps a balance axis of `height` pixels holds with its labels (`labelHeight` pixels
// each) clear of one another, so that none is hidden: at least 1, and no limit while the plot has
// no height yet.
int BalanceStepsThatFit(double height, double labelHeight);

// The linear balance axis: from 0 in steps of 1, 2 or 5 times a power of ten (never below 1, so
// that every label is a whole number), at most five of them and at most `most`, to a little above
// `need`.
BalanceSteps LinearSteps(double need, int most = kNoStepLimit);

// The logarithmic balance axis, from 1 to a power of its base above `need`: base 10, or 100 when
// the decades are too many to label each, or a higher power of 10 when not even every other
// decade's label fits in `most` steps.
BalanceSteps LogSteps(double need, int most = kNoStepLimit);

} // namespace vorek
