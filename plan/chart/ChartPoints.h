#pragma once
// The points a chart line is drawn through: few enough for any span, each a true balance, such
// that the straight line between two is the balance in between; and the day of a drawn path
// nearest to a point, for hovering.

#include "calc/BalancePath.h"
#include "calc/PlanPath.h"

#include <QLineF>
#include <QList>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorek {

enum class BalanceScale { Linear, Logarithmic };

// Points (day, balance) of path from FirstDay() to `until`, at most maxPoints of them (at least
// 4), each the true balance of its day, such that the line drawn between two of them on that
// scale is the balance of the days between:
// - Linear: both ends, and around each week start the day before and the day itself. When the
//   week starts are too many for that, an even choice of them is kept (still exact), or, with a
//   factor of 1, whose balance is a straight line, evenly spaced days.
// - Logarithmic: the same, and within each run of plain days enough days that the balance grows
//   by a small ratio from one point to the next. A balance of 0 has no place on that scale: the
//   points start at the first day with a positive balance (none when there is no such day).
QList<QPointF> PathPoints(const BalancePath& path, DayNumber until, int maxPoints,
                          BalanceScale scale = BalanceScale::Linear);

// The same for a plan with events, from FirstDay() to `until` (within the path): without events
// the points of its BalancePath; with them, both ends, and around each day on which an event acts
// or a week start can grow the balance, the day before and the day itself, so that between two
// points the balance runs straight. Where those days are too many, an even choice of them (each
// event keeping some of its own, so that one that acts once is never crowded out by another's
// repeats), each point still a true balance. On the logarithmic scale, the runs between them get
// points as above, and a day whose balance is 0 has none.
QList<QPointF> PathPoints(const PlanPath& path, DayNumber until, int maxPoints,
                          BalanceScale scale = BalanceScale::Linear);

// The last day a line of the path is drawn to: the reach day, or the path's last day where the
// goal is not reached (the day before an event that cannot happen, or where the days start to
// repeat for ever).
inline DayNumber DrawnEnd(const PlanPath& path) {
    return path.Outcome().Reached() ? path.Outcome().Day : path.LastDay();
}

// The day of a path whose drawn point is nearest to `at`, among the days from `lo` to `hi`, and
// the distance to the line there; infinitely far when lo > hi. `pointOf(day, balance)` is where
// the chart draws a balance.
struct NearestDay {
    double Distance;
    DayNumber Day;
};
template <class Path, class PointOf>
NearestDay NearestDayOf(const Path& path, DayNumber lo, DayNumber hi, QPointF at,
                        const PointOf& pointOf) {
    NearestDay nearest{std::numeric_limits<double>::infinity(), lo};
    if (lo > hi)
        return nearest;
    // The days in reach, or an even choice of them under a pixel apart: between two of them the
    // balance runs from one's to the other's.
    const DayNumber parts = std::min<DayNumber>(hi - lo, 32);
    DayNumber previousDay = lo;
    QPointF previous = pointOf(lo, path.BalanceOn(lo));
    for (DayNumber i = 0; i <= parts; ++i) {
        const DayNumber day = parts == 0 ? lo : lo + (hi - lo) * i / parts;
        const QPointF point = pointOf(day, path.BalanceOn(day));
        // The nearest point of the segment from the previous day's point to this one.
        const QPointF along = point - previous;
        const double length = QPointF::dotProduct(along, along);
        const double t =
            length == 0 ? 0
                        : std::clamp(QPointF::dotProduct(at - previous, along) / length, 0.0, 1.0);
        const double distance = QLineF(at, previous + t * along).length();
        if (distance < nearest.Distance)
            nearest = {distance,
                       previousDay + std::llround(t * static_cast<double>(day - previousDay))};
        previous = point;
        previousDay = day;
    }
    return nearest;
}

} // namespace vorek
