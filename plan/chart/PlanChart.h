#pragma once
// The plan's chart: the balance from today to the reach day, for the balance typed and for the
// least balance that gains a week, with the goal as a line and both reach days marked; beside them
// the lines of the other scenarios the user chose, each in a colour of its own; and a mark at each
// day an event of the plan acts on, whose text hovering shows. Drawn with Qt Charts; each series
// holds at most kMostPoints points, whatever the span, and the marks at most kMostEventMarks.

#include "calc/PlanPath.h"
#include "plan/chart/ChartAxes.h"
#include "plan/chart/ChartPoints.h"

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAbstractAxis;
class QCategoryAxis;
class QColor;
class QXYSeries;

namespace vorek {

class PlanChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kMostPoints = 2000;
    // Hovering shows the nearest line within this many pixels of the pointer.
    static constexpr int kHoverReach = 8;
    // The balance lines' width, in pixels; the main window's beside a what-if is thinner.
    static constexpr double kPenWidth = 2;
    static constexpr double kReferencePenWidth = 1;
    // The marks of the events: at most about this many, and this many of one event's repeats,
    // chosen evenly among them, which leaves a few pixels between two on a plot of any width
    // (each event keeps one at least).
    static constexpr int kMostEventMarks = 300;
    static constexpr int kMostMarksOfAnEvent = 100;

    explicit PlanChart(QWidget* parent = nullptr);

    // While one lives, the chart wears its light colours whatever the desktop's, as on paper and
    // in pictures, which are white; the desktop's colours come back with its end. Made and ended
    // between two paints: the screen never shows the light chart on a dark desktop.
    class PaperLook {
    public:
        explicit PaperLook(PlanChart& chart);
        ~PaperLook();
        PaperLook(const PaperLook&) = delete;
        PaperLook& operator=(const PaperLook&) = delete;

    private:
        PlanChart& chart_;
        bool wasDark_;
    };

    // Another scenario's balance, drawn beside the plan's under its name.
    struct ScenarioLine {
        std::shared_ptr<const PlanPath> Path;
        QString Name;
    };

    struct Lines {
        std::shared_ptr<const PlanPath> Typed;
        std::shared_ptr<const PlanPath> Earlier;
        Money Goal = 0;
        std::shared_ptr<const PlanPath> Reference;
        std::vector<ScenarioLine> Others;
        // The shown scenario's name, which its line carries beside others.
        QString Name;
    };

    // Draws `Typed` to its reach day (DrawnEnd) with a mark at each day its events act on and
    // where one cannot happen, and, when given, `Earlier` to its own, `Reference` (the main
    // window's balance beside a what-if) as a thin grey line, and each of `Others` in a colour of
    // its own; the axes span them all. A goal reached today, or an event that cannot happen today,
    // is said in words, with no chart.
    void setPlan(Lines lines);
    void setPlan(std::shared_ptr<const PlanPath> typed, std::shared_ptr<const PlanPath> earlier,
                 Money goal, std::shared_ptr<const PlanPath> reference = nullptr) {
        setPlan({std::move(typed), std::move(earlier), goal, std::move(reference), {}, {}});
    }
    void setLogarithmic(bool on);

    // What hovering at `position` (in the viewport's coordinates) shows: of the balance lines
    // within kHoverReach pixels the nearest (the user's own where both touch the pointer), the
    // day under the pointer and that day's exact balance, as
    // «С 300 на счёте: 1/1/4 (день 4) — 330 $»; with no balance line that near, the goal line's
    // «Цель: 600 $»; else empty. A mark within that reach names its day and the events that act
    // on it (EventText), or the event that cannot happen (FailureText), before any line.
    QString hoverText(QPoint position) const;

    // The days marked for events, in order (for the tests and the description).
    const std::vector<DayNumber>& eventMarkDays() const { return markDays_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A balance line as drawn, for hovering; the user's own first.
    struct DrawnLine {
        std::shared_ptr<const PlanPath> Path;
        QString Name;
    };

    // The points of each balance line as drawn: none for a path that is a single point.
    struct DrawnPoints {
        QList<QPointF> Reference;
        QList<QList<QPointF>> Others;
        QList<QPointF> Earlier;
        QList<QPointF> Typed;
    };
    // Which series a chart of lines holds besides the goal line and the main window's line
    // (hidden when there is none).
    struct OtherShape {
        bool Line;
        bool Reach; // its reach day's mark: it reaches its goal
        friend bool operator==(const OtherShape&, const OtherShape&) = default;
    };
    struct Shape {
        bool Earlier; // its reach day's mark, with or without its line
        bool EarlierLine;
        bool TypedLine;
        bool TypedReach; // the reach day's mark: the goal is reached
        std::vector<OtherShape> Others;
        bool EventMarks;
        bool FailureMark;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    // Shows hoverText(position) at `global`, or hides the tooltip when there is none.
    void showHover(QPoint position, QPoint global);
    // The plan on the chart there is when it holds the same series, else on a fresh one.
    void showPlan();
    // A fresh chart: for a new scale or palette, a goal reached today, or other series.
    void rebuild();
    // Light or dark colours, rebuilt and laid out at once when they change.
    void setDark(bool dark);
    // The chart there is with the new plan's points, axes and texts.
    void refresh(const DrawnPoints& drawn);
    // The steps of rebuild(), top to bottom.
    QChart* createChart() const;
    // The axes' ranges, and whether a final jump is cut at the top edge.
    void measure();
    DrawnPoints drawnPoints() const;
    Shape shapeOf(const DrawnPoints& drawn) const;
    void createSeries(QChart* chart, const Shape& shape);
    void createAxes(QChart* chart);
    void attachSeries(QChart* chart);
    // The series' names and points, and the lines that hovering names.
    void fillSeries(const DrawnPoints& drawn);
    void fillOthers(const DrawnPoints& drawn);
    // The marks of the events and of the one that cannot happen.
    void fillMarks();
    void createMarkSeries(QChart* chart, const Shape& shape);
    QString markText(QPointF at) const;
    void fillBalanceAxis();
    void showReachedToday(QChart* chart);
    void describe(QChart* chart);
    // Chooses the date ticks that fit the plot's width; again when the width changes.
    void fillDateTicks();
    // Takes as many balance steps as the plot's height now holds, the lines drawn again when that
    // changes the axis.
    void followPlotHeight();

    // Where a balance is drawn: at the axis' top for one above it, when a final jump is cut.
    double drawnBalance(double balance) const;
    // Nothing to draw but words: the goal reached today, or an event that cannot happen today.
    bool reachedToday() const;
    bool failsToday() const;
    const Event& failedEvent() const;

    // The days of the typed line that its events act on, as many as its marks may take.
    std::vector<DayNumber> eventDays() const;

    std::shared_ptr<const PlanPath> typed_;
    std::shared_ptr<const PlanPath> earlier_;
    std::shared_ptr<const PlanPath> reference_;
    std::vector<ScenarioLine> others_;
    QString name_;
    Money goal_ = 0;
    bool logarithmic_ = false;
    bool dark_ = false;

    // The frame of the last chart built.
    double firstX_ = 0;
    double lastX_ = 1;
    double top_ = 1;
    double step_ = 1;                 // the linear axis' step, or the logarithmic axis' base
    int fittingSteps_ = kNoStepLimit; // the balance steps the plot's height holds
    bool cut_ = false;
    DayNumber tickPeriod_ = 0;
    QCategoryAxis* dateAxis_ = nullptr;
    QAbstractAxis* balanceAxis_ = nullptr;
    QXYSeries* goalSeries_ = nullptr;
    QXYSeries* referenceLine_ = nullptr;
    QXYSeries* earlierLine_ = nullptr;
    QXYSeries* typedLine_ = nullptr;
    QXYSeries* earlierMark_ = nullptr;
    QXYSeries* typedMark_ = nullptr;
    std::vector<QXYSeries*> otherLines_;
    std::vector<QXYSeries*> otherMarks_;
    QXYSeries* eventMarks_ = nullptr;
    QXYSeries* failureMark_ = nullptr;
    std::vector<DayNumber> markDays_;
    // The series of the chart built; none when it has no lines.
    std::optional<Shape> shape_;
    std::vector<DrawnLine> lines_;
};

} // namespace vorek
