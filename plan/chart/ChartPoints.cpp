#include "plan/chart/ChartPoints.h"

#include <algorithm>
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

// Adds to `days` the days strictly inside the plain run from a, whose balance is `start`, to b,
// `income` a day, at which the balance has grown by `ratio` since the last day added.
void AddRunDays(double start, double income, DayNumber a, DayNumber b, double ratio,
                std::vector<DayNumber>& days) {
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
                AddRunDays(static_cast<double>(path.BalanceOn(knots[i])), path.Income(), knots[i],
                           knots[i + 1], ratio, days);
        }
        if (static_cast<qsizetype>(days.size()) <= maxPoints)
            return ToPoints(path, days);
    }
}

// The days of (from, until] on which a path with events may bend, sorted, at most `room` of them:
// each event's days, and the week starts wherever a count above 0 can make them grow. Thinned
// when some are left out.
struct BendDays {
    std::vector<DayNumber> Days;
    bool Thinned = false;
};

bool CanGrow(const SavingsPlan& plan) {
    if (plan.Inputs().Treasuries > 0)
        return true;
    return std::any_of(plan.Events().begin(), plan.Events().end(), [](const Event& e) {
        return e.Kind == EventKind::Purchase || (e.Kind == EventKind::Treasuries && e.Count > 0);
    });
}

BendDays BendDaysOf(const PlanPath& path, DayNumber from, DayNumber until, std::size_t room) {
    BendDays bends;
    const std::vector<Event>& events = path.Plan().Events();
    // Half the room for the events, shared out evenly; the week starts take what they leave.
    const std::size_t each =
        std::max<std::size_t>(1, room / 2 / std::max<std::size_t>(1, events.size()));
    for (const Event& event : events) {
        if (static_cast<std::uint64_t>(OccurrencesBetween(event, from + 1, until)) > each)
            bends.Thinned = true;
        const std::vector<DayNumber> days = OccurrenceDays(event, from + 1, until, each);
        bends.Days.insert(bends.Days.end(), days.begin(), days.end());
    }
    if (CanGrow(path.Plan())) {
        const DayNumber firstStart = NextWeekStart(from);
        const std::int64_t starts = until < firstStart ? 0 : (until - firstStart) / 7 + 1;
        const auto left = static_cast<std::int64_t>(
            room > bends.Days.size() ? room - bends.Days.size() : room / 2);
        const std::int64_t stride = starts <= left ? 1 : (starts + left - 1) / left;
        bends.Thinned = bends.Thinned || stride > 1;
        for (std::int64_t i = 0; i < starts; i += stride)
            bends.Days.push_back(firstStart + 7 * i);
    }
    std::sort(bends.Days.begin(), bends.Days.end());
    bends.Days.erase(std::unique(bends.Days.begin(), bends.Days.end()), bends.Days.end());
    if (bends.Days.size() > room) {
        // An even choice, the first and the last kept.
        std::vector<DayNumber> kept;
        kept.reserve(room);
        for (std::size_t i = 0; i < room; ++i)
            kept.push_back(bends.Days[room == 1 ? 0 : i * (bends.Days.size() - 1) / (room - 1)]);
        bends.Days = std::move(kept);
        bends.Thinned = true;
    }
    return bends;
}

QList<QPointF> EventPathPoints(const PlanPath& path, DayNumber until, int maxPoints,
                               BalanceScale scale) {
    const DayNumber first = path.FirstDay();
    const BendDays bends =
        BendDaysOf(path, first, until, static_cast<std::size_t>((maxPoints - 2) / 2));
    // The knots: both ends, and the eve and the day of each bend; a run of plain days lies between
    // a bend and the eve of the next.
    std::vector<DayNumber> knots{first};
    for (const DayNumber day : bends.Days) {
        if (day - 1 > knots.back())
            knots.push_back(day - 1);
        knots.push_back(day);
    }
    if (knots.back() < until)
        knots.push_back(until);
    const bool logarithmic = scale == BalanceScale::Logarithmic;
    const auto positive = [&](DayNumber day) { return !logarithmic || path.BalanceOn(day) > 0; };
    for (double ratio = kLogStepRatio;; ratio *= ratio) {
        std::vector<DayNumber> days;
        for (std::size_t i = 0; i < knots.size(); ++i) {
            if (positive(knots[i]))
                days.push_back(knots[i]);
            // Straight between a bend (or the first day) and the eve of the next, unless thinning
            // left bends out between them.
            const bool run =
                i + 1 < knots.size() && !bends.Thinned &&
                !std::binary_search(bends.Days.begin(), bends.Days.end(), knots[i + 1]);
            if (logarithmic && run && path.BalanceOn(knots[i]) > 0)
                AddRunDays(static_cast<double>(path.BalanceOn(knots[i])),
                           static_cast<double>(path.IncomeOn(knots[i] + 1)), knots[i], knots[i + 1],
                           ratio, days);
        }
        if (!logarithmic || static_cast<qsizetype>(days.size()) <= maxPoints) {
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(days.size()));
            for (const DayNumber day : days)
                points.append(
                    QPointF(static_cast<double>(day), static_cast<double>(path.BalanceOn(day))));
            return points;
        }
    }
}

} // namespace

QList<QPointF> PathPoints(const PlanPath& path, DayNumber until, int maxPoints,
                          BalanceScale scale) {
    if (const BalancePath* plain = path.Plain())
        return PathPoints(*plain, until, maxPoints, scale);
    if (path.Empty())
        return {};
    maxPoints = std::max(maxPoints, 4);
    return EventPathPoints(path, std::clamp(until, path.FirstDay(), path.LastDay()), maxPoints,
                           scale);
}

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
