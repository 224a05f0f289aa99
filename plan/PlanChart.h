#pragma once
// The plan's chart: the balance from today to the reach day, for the balance typed and for the
// least balance that gains a week, with the goal as a line and both reach days marked. Drawn with
// Qt Charts; each series holds at most kMostPoints points, whatever the span.

#include "calc/BalancePath.h"

#include <QChartView>
#include <QList>
#include <QPointF>

#include <memory>

namespace vorek {

// Points (day, balance) of path from FirstDay() to `until`, at most maxPoints of them (at least
// 4): both ends, and around each week start the day before and the day itself, so that the line
// between two points is the true balance. When the week starts are too many for that, an even
// choice of them is kept (still exact), or, with a factor of 1, whose balance is a straight line,
// evenly spaced days. On a logarithmic axis, values below `floor` are raised to it.
QList<QPointF> PathPoints(const BalancePath& path, DayNumber until, int maxPoints,
                          double floor = 0);

class PlanChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kMostPoints = 2000;

    explicit PlanChart(QWidget* parent = nullptr);

    // Draws `typed` to its goal day and, when given, `earlier` to its own.
    void setPlan(std::shared_ptr<const BalancePath> typed,
                 std::shared_ptr<const BalancePath> earlier, Money goal);
    void setLogarithmic(bool on);

    // The text hovering a point of a series shows.
    static QString pointText(DayNumber day, Balance balance);

private:
    void rebuild();

    std::shared_ptr<const BalancePath> typed_;
    std::shared_ptr<const BalancePath> earlier_;
    Money goal_ = 0;
    bool logarithmic_ = false;
};

} // namespace vorek
