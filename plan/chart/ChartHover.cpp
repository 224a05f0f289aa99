// The chart under the pointer: the nearest line, its day and balance, in a tooltip.

#include "plan/chart/PlanChart.h"

#include "command/EventTexts.h"
#include "platform/Application.h"
#include "report/PlanTexts.h"

#include <QChart>
#include <QHelpEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QStringList>
#include <QToolTip>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vorek {

// The failure mark comes first, then the nearest event mark. Distances are in pixels, between the
// pointer and each mark mapped through its own series.
QString PlanChart::markText(QPointF at) const {
    QChart* c = chart();
    const auto distance = [&](QXYSeries* series, qsizetype i) {
        return QLineF(at, c->mapToPosition(series->at(i), series)).length();
    };
    if (failureMark_ != nullptr && distance(failureMark_, 0) <= kHoverReach)
        return FailureText(*typed_->Outcome().Failure, failedEvent(), RussianLocale());
    if (eventMarks_ == nullptr)
        return {};
    // The nearest mark within reach names its day's events.
    std::optional<qsizetype> nearest;
    // Starting at the reach keeps the search to marks within it; because the test is <=, a tie
    // goes to the later mark.
    double least = kHoverReach;
    for (qsizetype i = 0; i < eventMarks_->count(); ++i) {
        if (const double d = distance(eventMarks_, i); d <= least) {
            least = d;
            nearest = i;
        }
    }
    if (!nearest)
        return {};
    // markDays_ is read at the mark's own index, so the two must stay in the same order.
    const DayNumber day = markDays_[static_cast<std::size_t>(*nearest)];
    QStringList lines{QStringLiteral("События %1, на счёте после них %2 $:")
                          .arg(DayText(day), NumberText(typed_->BalanceAfterEvents(day)))};
    // EventsBetween(day, day) gives that one day's events as indices into the plan's events.
    for (const std::size_t event : typed_->EventsBetween(day, day))
        lines << EventText(typed_->Plan().Events()[event], RussianLocale());
    return lines.join(u'\n');
}

QString PlanChart::hoverText(QPoint position) const {
    if (goalSeries_ == nullptr)
        return {};
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    // Widget to scene to chart coordinates, the same ones plotArea uses.
    const QPointF at = c->mapFromScene(mapToScene(position));
    // The plot widened by the reach, so that a point on its edge still answers.
    if (!plot.adjusted(-kHoverReach, -kHoverReach, kHoverReach, kHoverReach).contains(at))
        return {};
    if (const QString mark = markText(at); !mark.isEmpty())
        return mark;
    const double day = c->mapToValue(at, goalSeries_).x();
    // The pixel reach as days: a reach of 10 pixels, 1000 days across 500 pixels, gives 20 days,
    // and only that window of each path is searched. The max keeps an unsized plot from dividing
    // by zero.
    const double reachInDays = kHoverReach * (lastX_ - firstX_) / std::max(plot.width(), 1.0);
    const auto pointOf = [&](DayNumber d, Balance b) {
        return c->mapToPosition(
            QPointF(static_cast<double>(d), drawnBalance(static_cast<double>(b))), goalSeries_);
    };

    // Starting just beyond the reach means a line counts only when it is within it.
    NearestDay nearest{kHoverReach + 0.5, 0};
    const DrawnLine* nearestLine = nullptr;
    for (const DrawnLine& line : lines_) {
        const PlanPath& path = *line.Path;
        if (path.Empty())
            continue;
        DayNumber from = path.FirstDay();
        // On a logarithmic scale a zero balance has no position, so a path that starts at zero is
        // searched from its next day.
        if (logarithmic_ && path.BalanceOn(from) == 0)
            ++from;
        const NearestDay candidate = NearestDayOf(
            path, std::max(from, static_cast<DayNumber>(std::floor(day - reachInDays))),
            std::min(DrawnEnd(path), static_cast<DayNumber>(std::ceil(day + reachInDays))), at,
            pointOf);
        // Within the pen's width the pointer is on the line; the first line there, the user's
        // own, is the one on top.
        if (std::max(0.0, candidate.Distance - kPenWidth / 2) < nearest.Distance) {
            // The strict < in the test keeps the earlier line on a tie.
            nearest = {std::max(0.0, candidate.Distance - kPenWidth / 2), candidate.Day};
            nearestLine = &line;
        }
    }
    if (nearestLine != nullptr) {
        const PlanPath& path = *nearestLine->Path;
        // The line's name, the day and the balance on it, plus a note that the goal is reached
        // when that day is the path's goal day.
        return QStringLiteral("%1: %2 — %3 $")
                   .arg(nearestLine->Name, DayText(nearest.Day),
                        NumberText(path.BalanceOn(nearest.Day))) +
               (path.Outcome().Reached() && nearest.Day == path.Outcome().Day
                    ? QStringLiteral(", цель достигнута")
                    : QString());
    }
    // The goal line only away from the balance, which says more.
    if (at.x() >= plot.left() && at.x() <= plot.right() &&
        std::abs(at.y() - pointOf(typed_->FirstDay(), goal_).y()) <= kHoverReach)
        return QStringLiteral("Цель: %1 $").arg(NumberText(goal_));
    return {};
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    // The viewport position goes to hoverText and the global one places the tooltip.
    RunHandler([&] { showHover(event->position().toPoint(), event->globalPosition().toPoint()); });
}

bool PlanChart::viewportEvent(QEvent* event) {
    // The scene answers a resting pointer with the tooltip of an item under it, and with none
    // hides ours.
    if (event->type() != QEvent::ToolTip)
        return QChartView::viewportEvent(event);
    RunHandler([&] {
        const auto* help = static_cast<QHelpEvent*>(event);
        showHover(help->pos(), help->globalPos());
    });
    // Returning true marks the tooltip event as handled, so the base view never passes it to the
    // scene.
    return true;
}

void PlanChart::showHover(QPoint position, QPoint global) {
    const QString text = hoverText(position);
    // Empty text hides any tooltip shown, so an old one does not stay once the pointer moves off.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, text, this);
}

void PlanChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    // Leaving the chart hides the tooltip, since no move event follows to hide it.
    RunHandler([] { QToolTip::hideText(); });
}

} // namespace vorek
