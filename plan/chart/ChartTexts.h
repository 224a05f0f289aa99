#pragma once
// What the chart says in words: the names of its lines, its title and the description a screen
// reader reads.

#include "calc/Events.h"
#include "calc/PlanPath.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vorek {

// The name of a balance line in the legend and when hovered: «С 300 на счёте», the balance typed.
QString BalanceName(const PlanPath& path);

// «Цель уже достигнута», `between`, and the balance and the goal: what the chart says instead of a
// chart when the goal is reached today.
QString ReachedTodayText(const PlanPath& path, Money goal, const QString& between);

// «Цель не наберётся», `between`, and the event of today that cannot happen (FailureText): what
// the chart says instead of a chart then.
QString FailsTodayText(const EventFailure& failure, const Event& failed, const QString& between);

// What a line comes to, after the goal: «1/4/1», «не наберётся: 2/3/1: на счёте 120 $, снять 200 $
// нельзя», «не наберётся никогда».
QString LineEndText(const PlanPath& path);

// Another scenario's line, by its name.
struct NamedPath {
    const PlanPath* Path;
    QString Name;
};

// The lines of a chart that has some: the balance typed, the least balance a week earlier, the
// main window's beside a what-if and the other scenarios' (each drawn to its reach day or its
// end), the goal, the scale, the top of the balance axis where a final jump above it is cut, and
// how many days the events' marks stand on.
struct ChartLines {
    const PlanPath& Typed;
    const PlanPath* Earlier;
    const PlanPath* Reference;
    const std::vector<NamedPath>& Others;
    Money Goal;
    bool Logarithmic;
    std::optional<double> CutAt;
    std::size_t EventMarks;
};

// The chart's title (its lines parted by <br>) and its accessible description (the same facts in
// one line): the goal and its date for each line (or why it is not reached), and notes for a jump
// cut at the top edge, a logarithmic line that cannot start at 0 and the events' marks.
struct ChartWords {
    QString Title;
    QString Description;
};
ChartWords DescribeChart(const ChartLines& lines);

} // namespace vorek
