#include "plan/chart/ChartPoints.h"

#include <vector>

namespace vorek {
namespace {

// On the logarithmic scale, a run of plain days gets a point wherever the balance has grown by
// this ratio since the last one: the straight line between two points then stays well under a
// pixel from the balance.
constexpr double kLogStepRatio = 1.05;

QList<QPointF> ToPoints(const BalancePath& path, const std::vector<DayNumber>& days) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(days.size()));
    for (const DayNumber day : days)
        points.append(QPointF(static_cast<double>(day), static_cast<double>(path.BalanceOn(day))));
    return points;
}

// The days a path of week starts passes through, from `from` to `until` (see PathPoints).
std::vector<DayNumber> KnotDays(DayNumber from, DayNumber until, int maxPoints) {
    std::vector<DayNumber> days;
    // Week starts come every 7 days from the first one after `from`.
    const DayNumber firstStart = NextWeekStart(from);
    const std::int64_t starts = until < firstStart ? 0 : (until - firstStart) / 7 + 1;
    // Two points a week start, and both ends.
    const std::int64_t room = (maxPoints - 2) / 2;
    const std::int64_t stride = starts <= room ? 1 : (starts + room - 1) / room;
    days.push_back(from);
    for (std::int64_t i = 0; i < starts; i += stride) {
        const DayNumber day = firstStart + 7 * i;
        if (day - 1 > from)
            days.push_back(day - 1);
        days.push_back(day);
    }
    if (days.back() < until)
        days.push_back(until);
    return days;
}

// Adds to `days` the days strictly inside the plain run from a to b at which the balance has
// grown by `ratio` since the last day added.
void AddRunDays(const BalancePath& path, DayNumber a, DayNumber b, double ratio,
                std::vector<DayNumber>& days) {
    const double start = static_cast<double>(path.BalanceOn(a));
    const double income = path.Income();
    if (income <= 0)
        return;
    double last = start;
    DayNumber day = a;
    while (true) {
        const double next = std::ceil((last * ratio - start) / income);
        day = std::max(day + 1,
                       a + static_cast<DayNumber>(std::min(next, static_cast<double>(b - a))));
        if (day >= b)
            return;
        days.push_back(day);
        last = start + static_cast<double>(day - a) * income;
    }
}

QList<QPointF> LogPathPoints(const BalancePath& path, DayNumber until, int maxPoints) {
    DayNumber from = path.FirstDay();
    if (path.BalanceOn(from) == 0) {
        if (from == until || path.BalanceOn(from + 1) == 0)
            return {};
        ++from;
    }
    // With a factor of 1 the whole path is one run; otherwise each week is, and runs across a
    // week start that thinning left out stay as they are (a week is then under a pixel wide).
    const bool straight = path.Factor() == 1.0;
    const std::vector<DayNumber> knots = !straight       ? KnotDays(from, until, maxPoints)
                                         : from == until ? std::vector<DayNumber>{from}
                                                         : std::vector<DayNumber>{from, until};
    // A larger ratio, fewer points, until they fit.
    for (double ratio = kLogStepRatio;; ratio *= ratio) {
        std::vector<DayNumber> days;
        for (std::size_t i = 0; i < knots.size(); ++i) {
            days.push_back(knots[i]);
            if (i + 1 < knots.size() && (straight || NextWeekStart(knots[i]) > knots[i + 1]))
                AddRunDays(path, knots[i], knots[i + 1], ratio, days);
        }
        if (static_cast<qsizetype>(days.size()) <= maxPoints)
            return ToPoints(path, days);
    }
}

} // namespace

QList<QPointF> PathPoints(const BalancePath& path, DayNumber until, int maxPoints,
                          BalanceScale scale) {
    maxPoints = std::max(maxPoints, 4);
    const DayNumber first = path.FirstDay();
    until = std::clamp(until, first, path.LastDay());
    if (scale == BalanceScale::Logarithmic)
        return LogPathPoints(path, until, maxPoints);
    if (path.Factor() == 1.0) {
        // Straight: any choice of days is exact, the week starts among them too.
        const DayNumber span = until - first;
        const DayNumber count = std::min<DayNumber>(span + 1, maxPoints);
        std::vector<DayNumber> days;
        days.reserve(static_cast<std::size_t>(count));
        for (DayNumber i = 0; i < count; ++i)
            days.push_back(count == 1 ? first : first + span * i / (count - 1));
        return ToPoints(path, days);
    }
    return ToPoints(path, KnotDays(first, until, maxPoints));
}

} // namespace vorek
