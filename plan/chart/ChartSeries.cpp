// The chart's series: the lines with their reach days' marks, the other scenarios' lines, and the
// marks of the events.

#include "plan/chart/ChartColours.h"
#include "plan/chart/ChartTexts.h"
#include "plan/chart/PlanChart.h"
#include "report/PlanTexts.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>

#include <algorithm>

namespace vorek {

// The days of the typed plan's events, from its first day to its drawn end, sorted and without
// repeats. Each event gets kMostEventMarks divided by the number of events, clamped to between 1
// and kMostMarksOfAnEvent. When events outnumber kMostEventMarks, the quotient 0 is raised to 1,
// so each event still gets one day. With no events or an empty path the list is empty.
std::vector<DayNumber> PlanChart::eventDays() const {
    std::vector<DayNumber> days;
    const std::vector<Event>& events = typed_->Plan().Events();
    if (events.empty() || typed_->Empty())
        return days;
    // Marks stop where the typed line ends, at its reach day or its last day.
    const DayNumber last = DrawnEnd(*typed_);
    const std::size_t each =
        std::clamp<std::size_t>(kMostEventMarks / events.size(), 1, kMostMarksOfAnEvent);
    for (const Event& event : events) {
        const std::vector<DayNumber> own = OccurrenceDays(event, typed_->FirstDay(), last, each);
        days.insert(days.end(), own.begin(), own.end());
    }
    // Two events on the same day give one mark. The size of markDays_ therefore counts days, which
    // the description reports as "days".
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// Gives the points of every line, each balance passed through drawnBalance so that a final jump
// above the cut ends at top_. A null or empty path, or one that is a single point, gives an empty
// list. createSeries, shapeOf and fillSeries read an empty list as "no line".
PlanChart::DrawnPoints PlanChart::drawnPoints() const {
    const auto pointsOf = [this](const std::shared_ptr<const PlanPath>& path) {
        if (!path || path->Empty())
            return QList<QPointF>();
        QList<QPointF> points =
            PathPoints(*path, DrawnEnd(*path), kMostPoints,
                       logarithmic_ ? BalanceScale::Logarithmic : BalanceScale::Linear);
        // A path that reaches its goal today is a point: its mark shows it.
        if (points.size() < 2)
            return QList<QPointF>();
        for (QPointF& point : points)
            point.setY(drawnBalance(point.y()));
        return points;
    };
    // Others starts empty. It gets one list per entry of others_, in the same order, because
    // shapeOf and fillOthers index it by position.
    DrawnPoints drawn{pointsOf(reference_), {}, pointsOf(earlier_), pointsOf(typed_)};
    for (const ScenarioLine& other : others_)
        drawn.Others << pointsOf(other.Path);
    return drawn;
}

// Records which series the chart needs. showPlan compares it with shape_: when they are equal the
// present series are refilled, and otherwise the chart is rebuilt. The earlier mark is needed
// whenever earlier_ exists, even when its line is empty.
PlanChart::Shape PlanChart::shapeOf(const DrawnPoints& drawn) const {
    Shape shape{.Earlier = earlier_ != nullptr,
                .EarlierLine = !drawn.Earlier.isEmpty(),
                .TypedLine = !drawn.Typed.isEmpty(),
                .TypedReach = typed_->Outcome().Reached(),
                .Others = {},
                .EventMarks = !markDays_.empty(),
                .FailureMark = typed_->Outcome().Failure.has_value()};
    for (std::size_t i = 0; i < others_.size(); ++i)
        shape.Others.push_back({!drawn.Others[static_cast<qsizetype>(i)].isEmpty(),
                                others_[i].Path->Outcome().Reached()});
    return shape;
}

namespace {

// The chart owns the series once it is added (QChart::addSeries), so the pointer stays valid until
// rebuild deletes the old chart.
QLineSeries* AddLine(QChart* chart, const QPen& pen) {
    auto* series = new QLineSeries;
    series->setPen(pen);
    chart->addSeries(series);
    return series;
}

// The round mark used for reach days. Event and failure marks change its shape and size
// afterwards.
QScatterSeries* AddMark(QChart* chart, const QColor& colour, const QColor& border) {
    auto* dot = new QScatterSeries;
    dot->setColor(colour);
    dot->setBorderColor(border);
    dot->setMarkerSize(11);
    chart->addSeries(dot);
    return dot;
}

} // namespace

// Series are drawn in the order they are added, so later ones lie on top. A missing line or mark
// is stored as nullptr rather than skipped, so that otherLines_ and otherMarks_ stay aligned with
// others_ by index.
void PlanChart::createSeries(QChart* chart, const Shape& shape) {
    const ChartColours& colours = dark_ ? kDarkColours : kLightColours;
    goalSeries_ = AddLine(chart, QPen(colours.Goal, 1.5, Qt::DashLine));
    goalSeries_->setName(QStringLiteral("Цель"));
    // The main window's line under the plan's, hidden while there is none, since a what-if
    // comes and goes with every step of a drag; the other scenarios' above it; the user's own line
    // and reach day last, so that they are drawn over the others where they meet.
    referenceLine_ = AddLine(chart, QPen(colours.Reference, kReferencePenWidth));
    referenceLine_->setName(QStringLiteral("В главном окне"));
    for (std::size_t i = 0; i < shape.Others.size(); ++i) {
        // Colours repeat once the scenarios outnumber them: with four colours, the fifth scenario
        // takes the first colour.
        const QColor& colour = colours.Others[i % colours.Others.size()];
        otherLines_.push_back(shape.Others[i].Line ? AddLine(chart, QPen(colour, kPenWidth))
                                                   : nullptr);
        otherMarks_.push_back(shape.Others[i].Reach ? AddMark(chart, colour, colours.MarkBorder)
                                                    : nullptr);
    }
    if (shape.EarlierLine)
        earlierLine_ = AddLine(chart, QPen(colours.Earlier, kPenWidth));
    // An earlier path that reaches its goal on its first day has no line, but still gets its mark.
    if (shape.Earlier)
        earlierMark_ = AddMark(chart, colours.Earlier, colours.MarkBorder);
    if (shape.TypedLine)
        typedLine_ = AddLine(chart, QPen(colours.Typed, kPenWidth));
    if (shape.TypedReach) {
        typedMark_ = AddMark(chart, colours.Reach, colours.MarkBorder);
        typedMark_->setName(QStringLiteral("День цели"));
    }
}

// Added after createSeries, so event and failure marks lie above every line. It must run before
// createAxes, which reads eventMarks_ and failureMark_ to write the date axis' title.
void PlanChart::createMarkSeries(QChart* chart, const Shape& shape) {
    const ChartColours& colours = dark_ ? kDarkColours : kLightColours;
    if (shape.EventMarks) {
        auto* marks = AddMark(chart, colours.Event, colours.MarkBorder);
        marks->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        marks->setMarkerSize(10);
        marks->setName(QStringLiteral("События"));
        eventMarks_ = marks;
    }
    if (shape.FailureMark) {
        auto* mark = AddMark(chart, colours.Failure, colours.MarkBorder);
        mark->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        mark->setName(QStringLiteral("Событие, которое не выйдет"));
        failureMark_ = mark;
    }
}

// Fills each series from `drawn` and rebuilds lines_, the lines hovering searches. lines_ is
// filled from the main window's line through the other scenarios and the earlier line to the typed
// one, then reversed at the end. Names are set only when they differ from the present ones.
void PlanChart::fillSeries(const DrawnPoints& drawn) {
    const auto name = [](QAbstractSeries* series, const QString& text) {
        if (series->name() != text)
            series->setName(text);
    };
    // A single point at the path's drawn end. Its balance is cut like the lines', so a jump above
    // the top edge puts the mark on the edge.
    const auto mark = [this](QXYSeries* dot, const PlanPath& path) {
        const DayNumber day = DrawnEnd(path);
        dot->replace({QPointF(static_cast<double>(day),
                              drawnBalance(static_cast<double>(path.BalanceOn(day))))});
    };
    // The goal is a flat line across the whole date range.
    goalSeries_->replace({QPointF(firstX_, goal_), QPointF(lastX_, goal_)});
    // Hovering names the user's own line first, the main window's last.
    lines_.clear();
    if (reference_)
        lines_.push_back({reference_, QStringLiteral("В главном окне")});
    referenceLine_->replace(drawn.Reference);
    // The line always exists, since createSeries adds it without condition, and it is hidden while
    // there is no main-window path.
    referenceLine_->setVisible(!drawn.Reference.isEmpty());
    // Showing a series shows its legend marker too.
    for (QLegendMarker* marker : referenceLine_->chart()->legend()->markers(referenceLine_))
        marker->setVisible(false);
    fillOthers(drawn);
    if (earlier_) {
        const QString line = BalanceName(*earlier_);
        lines_.push_back({earlier_, line});
        if (earlierLine_ != nullptr) {
            name(earlierLine_, line);
            earlierLine_->replace(drawn.Earlier);
        }
        // Without a line of its own, the mark is the earlier path's only legend entry, so it
        // carries the balance name as well.
        name(earlierMark_, earlierLine_ != nullptr
                               ? QStringLiteral("Неделей раньше")
                               : QStringLiteral("Неделей раньше: %1").arg(line));
        mark(earlierMark_, *earlier_);
    }
    // Beside other scenarios, each line is its scenario's.
    lines_.push_back({typed_, others_.empty() ? BalanceName(*typed_) : name_});
    if (typedLine_ != nullptr) {
        name(typedLine_, lines_.back().Name);
        typedLine_->replace(drawn.Typed);
    }
    if (typedMark_ != nullptr)
        mark(typedMark_, *typed_);
    fillMarks();
    // Beside other scenarios the legend has room for the lines alone: each reach day's mark is in
    // its line's colour.
    std::vector<QXYSeries*> unnamed;
    if (!others_.empty()) {
        unnamed = otherMarks_;
        unnamed.push_back(earlierMark_);
    }
    for (QXYSeries* dot : unnamed)
        if (dot != nullptr)
            for (QLegendMarker* marker : dot->chart()->legend()->markers(dot))
                marker->setVisible(false);
    // The typed line now comes first and the main window's line last.
    std::reverse(lines_.begin(), lines_.end());
}

// Index i walks others_, otherLines_, otherMarks_ and drawn.Others in step. createSeries pushed
// one entry per scenario, and refresh runs only while the shape is unchanged, so the four have the
// same size.
void PlanChart::fillOthers(const DrawnPoints& drawn) {
    for (std::size_t i = 0; i < others_.size(); ++i) {
        const ScenarioLine& other = others_[i];
        lines_.push_back({other.Path, other.Name});
        if (QXYSeries* line = otherLines_[i]) {
            line->setName(other.Name);
            line->replace(drawn.Others[static_cast<qsizetype>(i)]);
        }
        if (QXYSeries* dot = otherMarks_[i]) {
            // A mark exists only for a scenario that reaches its goal, so Outcome().Day is its
            // reach day.
            const DayNumber day = other.Path->Outcome().Day;
            // A scenario with a line names its mark as that line's reach day. Without a line, the
            // mark alone stands for the scenario under its plain name.
            dot->setName(otherLines_[i] != nullptr
                             ? QStringLiteral("«%1»: день цели").arg(other.Name)
                             : other.Name);
            dot->replace({QPointF(static_cast<double>(day),
                                  drawnBalance(static_cast<double>(other.Path->BalanceOn(day))))});
        }
    }
}

// Puts the event marks on the typed balance of each day in markDays_, and the failure mark on the
// failure's day at the amount then on the account.
void PlanChart::fillMarks() {
    // On the logarithmic scale a balance of 0 stands at the axis' foot.
    const auto at = [this](DayNumber day, Balance balance) {
        const double shown = drawnBalance(static_cast<double>(balance));
        // The logarithmic axis runs from 1 to top_ (fillBalanceAxis), so a balance of 0 is drawn
        // at 1.
        return QPointF(static_cast<double>(day), logarithmic_ ? std::max(shown, 1.0) : shown);
    };
    if (eventMarks_ != nullptr) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(markDays_.size()));
        for (const DayNumber day : markDays_)
            points.append(at(day, typed_->BalanceOn(day)));
        eventMarks_->replace(points);
    }
    if (failureMark_ != nullptr) {
        // failureMark_ exists only when the shape had a failure, and refresh keeps the same shape,
        // so the optional holds a value here.
        const EventFailure& failure = *typed_->Outcome().Failure;
        failureMark_->replace({at(failure.Day, failure.OnAccount)});
    }
    // The date axis' title names the marks.
    for (QXYSeries* marks : {eventMarks_, failureMark_})
        if (marks != nullptr)
            for (QLegendMarker* marker : marks->chart()->legend()->markers(marks))
                marker->setVisible(false);
}

} // namespace vorek
