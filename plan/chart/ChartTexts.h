#pragma once
// What the chart says in words: the names of its lines, its title and the description a screen
// reader reads.

#include "calc/BalancePath.h"

#include <QString>

#include <optional>

namespace vorek {

// The name of a balance line in the legend and when hovered: «С 300 на счёте».
QString BalanceName(const BalancePath& path);

// «Цель уже достигнута», `between`, and the balance and the goal: what the chart says instead of a
// chart when the goal is reached today.
QString ReachedTodayText(const BalancePath& path, Money goal, const QString& between);

// The lines of a chart that has some: the balance typed, the least balance a week earlier and the
// main window's beside a what-if (each drawn to its goal day), the goal, the scale, and the top of
// the balance axis where a final jump above it is cut.
struct ChartLines {
    const BalancePath& Typed;
    const BalancePath* Earlier;
    const BalancePath* Reference;
    Money Goal;
    bool Logarithmic;
    std::optional<double> CutAt;
};

// The chart's title (its lines parted by <br>) and its accessible description (the same facts in
// one line): the goal and its date for each line, and notes for a jump cut at the top edge and a
// logarithmic line that cannot start at 0.
struct ChartWords {
    QString Title;
    QString Description;
};
ChartWords DescribeChart(const ChartLines& lines);

} // namespace vorek
