#pragma once
// The plan's chart: the balance from today to the reach day, for the balance typed and for the
// least balance that gains a week, with the goal as a line and both reach days marked. Drawn with
// Qt Charts; each series holds at most kMostPoints points, whatever the span.

#include "calc/BalancePath.h"

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QCategoryAxis;
class QColor;
class QXYSeries;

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

class PlanChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kMostPoints = 2000;
    // Hovering shows the nearest line within this many pixels of the pointer.
    static constexpr int kHoverReach = 8;

    explicit PlanChart(QWidget* parent = nullptr);

    // Draws `typed` to its goal day and, when given, `earlier` to its own. A goal reached today
    // is said in words, with no chart.
    void setPlan(std::shared_ptr<const BalancePath> typed,
                 std::shared_ptr<const BalancePath> earlier, Money goal);
    void setLogarithmic(bool on);

    // What hovering at `position` (in the viewport's coordinates) shows: of the balance lines
    // within kHoverReach pixels the nearest (the user's own where both touch the pointer), the
    // day under the pointer and that day's exact balance, as
    // «С 300 на счёте: 1/1/4 (день 4) — 330 $»; with no balance line that near, the goal line's
    // «Цель: 600 $»; else empty.
    QString hoverText(QPoint position) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A balance line as drawn, for hovering; the user's own first.
    struct DrawnLine {
        std::shared_ptr<const BalancePath> Path;
        QString Name;
    };

    // Shows hoverText(position) at `global`, or hides the tooltip when there is none.
    void showHover(QPoint position, QPoint global);
    void rebuild();
    // The steps of rebuild(), top to bottom.
    QChart* createChart() const;
    // The axes' ranges, and whether a final jump is cut at the top edge.
    void measure();
    void createSeries(QChart* chart);
    // A path's line to its goal day; false when that is today, a point and no line.
    bool addBalanceLine(QChart* chart, const std::shared_ptr<const BalancePath>& path,
                        const QColor& colour);
    void addReachMark(QChart* chart, const BalancePath& path, const QColor& colour,
                      const QString& name) const;
    void createAxes(QChart* chart);
    void attachSeries(QChart* chart);
    void showReachedToday(QChart* chart);
    void describe(QChart* chart);
    // Chooses the date ticks that fit the plot's width; again when the width changes.
    void fillDateTicks();

    // Where a balance is drawn: at the axis' top for one above it, when a final jump is cut.
    double drawnBalance(double balance) const;
    bool reachedToday() const;

    std::shared_ptr<const BalancePath> typed_;
    std::shared_ptr<const BalancePath> earlier_;
    Money goal_ = 0;
    bool logarithmic_ = false;
    bool dark_ = false;

    // The frame of the last chart built.
    double firstX_ = 0;
    double lastX_ = 1;
    double top_ = 1;
    double step_ = 1; // the linear axis' step, or the logarithmic axis' base
    bool cut_ = false;
    DayNumber tickPeriod_ = 0;
    QCategoryAxis* dateAxis_ = nullptr;
    QXYSeries* goalSeries_ = nullptr;
    std::vector<DrawnLine> lines_;
};

} // namespace vorek
