#include "plan/chart/PlanChart.h"

#include "command/EventTexts.h"
#include "plan/chart/ChartAxes.h"
#include "plan/chart/ChartColours.h"
#include "plan/chart/ChartTexts.h"
#include "platform/Application.h"
#include "report/PlanTexts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineF>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPen>
#include <QScatterSeries>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vorek {
namespace {

// A final jump above this many times the highest balance before it is cut at the top edge.
constexpr double kMostJump = 2;

// The highest balance of the path from its first day to `until`: the last without events, whose
// balance never falls; with events, the highest of the days its line is drawn through.
double HighestBalance(const PlanPath& path, DayNumber until) {
    if (path.Plain() != nullptr)
        return static_cast<double>(path.BalanceOn(until));
    double highest = 0;
    for (const QPointF& point : PathPoints(path, until, PlanChart::kMostPoints))
        highest = std::max(highest, point.y());
    return highest;
}

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

PlanChart::PlanChart(QWidget* parent)
    : QChartView(parent)
    , dark_(IsDark(palette())) {
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    // Hovering follows the pointer with no button pressed.
    viewport()->setMouseTracking(true);
    rebuild();
}

void PlanChart::setPlan(Lines lines) {
    typed_ = std::move(lines.Typed);
    earlier_ = std::move(lines.Earlier);
    reference_ = std::move(lines.Reference);
    others_ = std::move(lines.Others);
    name_ = std::move(lines.Name);
    goal_ = lines.Goal;
    showPlan();
}

void PlanChart::setLogarithmic(bool on) {
    if (on == logarithmic_)
        return;
    logarithmic_ = on;
    rebuild();
}

bool PlanChart::reachedToday() const {
    return typed_ && typed_->Outcome().ReachedBy(typed_->FirstDay());
}

bool PlanChart::failsToday() const {
    return typed_ && typed_->Empty();
}

const Event& PlanChart::failedEvent() const {
    return typed_->Plan().Events().at(typed_->Outcome().Failure->Event);
}

double PlanChart::drawnBalance(double balance) const {
    return cut_ ? std::min(balance, top_) : balance;
}

void PlanChart::showPlan() {
    // The chart there is takes the new plan when it holds the same lines; anything else needs a
    // fresh one.
    if (shape_ && typed_ && !reachedToday() && !failsToday()) {
        measure();
        const DrawnPoints drawn = drawnPoints();
        if (shapeOf(drawn) == *shape_) {
            refresh(drawn);
            return;
        }
    }
    rebuild();
}

void PlanChart::rebuild() {
    // A fresh chart: the old one's axes and series go with it.
    QChart* chart = createChart();
    lines_.clear();
    goalSeries_ = nullptr;
    referenceLine_ = nullptr;
    earlierLine_ = nullptr;
    typedLine_ = nullptr;
    earlierMark_ = nullptr;
    typedMark_ = nullptr;
    otherLines_.clear();
    otherMarks_.clear();
    eventMarks_ = nullptr;
    failureMark_ = nullptr;
    markDays_.clear();
    dateAxis_ = nullptr;
    balanceAxis_ = nullptr;
    tickPeriod_ = 0;
    shape_.reset();
    if (reachedToday() || failsToday()) {
        showReachedToday(chart);
    } else if (typed_) {
        measure();
        const DrawnPoints drawn = drawnPoints();
        shape_ = shapeOf(drawn);
        createSeries(chart, *shape_);
        createMarkSeries(chart, *shape_);
        createAxes(chart);
        attachSeries(chart);
        fillSeries(drawn);
        fillBalanceAxis();
    }
    describe(chart);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
    fillDateTicks();
}

void PlanChart::refresh(const DrawnPoints& drawn) {
    fillSeries(drawn);
    fillBalanceAxis();
    describe(chart());
    // The dates' range has changed: their ticks are chosen again.
    tickPeriod_ = 0;
    fillDateTicks();
}

QChart* PlanChart::createChart() const {
    auto* chart = new QChart;
    chart->setTheme(dark_ ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The logarithmic axis' labels in the plan's own digit grouping.
    chart->setLocalizeNumbers(true);
    chart->setLocale(RussianLocale());
    return chart;
}

void PlanChart::measure() {
    std::vector<const PlanPath*> paths;
    for (const auto& path : {typed_, earlier_, reference_})
        if (path && !path->Empty())
            paths.push_back(path.get());
    for (const ScenarioLine& other : others_)
        if (!other.Path->Empty())
            paths.push_back(other.Path.get());
    const DayNumber first = typed_->FirstDay();
    DayNumber end = DrawnEnd(*typed_);
    // The mark of an event that cannot happen stands on its day, after the line.
    if (typed_->Outcome().Failure)
        end = typed_->Outcome().Day;
    for (const PlanPath* path : paths)
        end = std::max(end, DrawnEnd(*path));
    firstX_ = static_cast<double>(first);
    // A little room after the reach day, so that its mark is not cut at the edge.
    lastX_ = static_cast<double>(end) + std::max(0.5, static_cast<double>(end - first) / 40);
    // The axis shows the goal and every balance before a goal day, and the final balances unless
    // one jumps far above all that: then the jump runs to the top edge. A line that never reaches
    // its goal has no final jump: its highest balance is among those before.
    double before = goal_;
    double after = 0;
    for (const PlanPath* path : paths) {
        const DayNumber day = DrawnEnd(*path);
        const bool reached = path->Outcome().Reached();
        if (day > path->FirstDay() || !reached)
            before = std::max(before, HighestBalance(*path, reached ? day - 1 : day));
        if (reached)
            after = std::max(after, static_cast<double>(path->BalanceOn(day)));
    }
    if (const std::optional<EventFailure>& failure = typed_->Outcome().Failure)
        before = std::max(before, static_cast<double>(failure->OnAccount));
    cut_ = after > kMostJump * before;
    markDays_ = eventDays();
    const BalanceSteps steps = (logarithmic_ ? LogSteps : LinearSteps)(
        cut_ ? before : std::max(before, after), fittingSteps_);
    step_ = steps.Step;
    top_ = steps.Top;
}

void PlanChart::createAxes(QChart* chart) {
    dateAxis_ = new QCategoryAxis;
    dateAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The marks' legend is the date axis' title: the legend has no room left for them.
    QString dates = QStringLiteral("Дата, m/w/d");
    if (eventMarks_ != nullptr)
        dates += QStringLiteral(";  △ — события");
    if (failureMark_ != nullptr)
        dates += QStringLiteral(";  ■ — событие, которое не выйдет");
    dateAxis_->setTitleText(dates);
    dateAxis_->setStartValue(firstX_);
    dateAxis_->setRange(firstX_, lastX_);
    chart->addAxis(dateAxis_, Qt::AlignBottom);

    if (logarithmic_) {
        auto* log = new QLogValueAxis;
        log->setLabelFormat(QStringLiteral("%.0f"));
        balanceAxis_ = log;
    } else {
        // Labels of our own: whole numbers in the plan's digit grouping.
        auto* linear = new QCategoryAxis;
        linear->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        balanceAxis_ = linear;
    }
    balanceAxis_->setTitleText(QStringLiteral("Баланс, $"));
    // A balance is never cut to «...»: the steps are as many as the plot's height holds whole.
    balanceAxis_->setTruncateLabels(false);
    chart->addAxis(balanceAxis_, Qt::AlignLeft);
    // The dates that fit depend on the plot's width, the balances on its height.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        RunHandler([&] {
            fillDateTicks();
            followPlotHeight();
        });
    });
}

void PlanChart::followPlotHeight() {
    if (balanceAxis_ == nullptr)
        return;
    const int fitting = BalanceStepsThatFit(chart()->plotArea().height(),
                                            QFontMetricsF(balanceAxis_->labelsFont()).height());
    if (fitting == fittingSteps_)
        return;
    fittingSteps_ = fitting;
    const double step = step_;
    const double top = top_;
    measure();
    if (step_ == step && top_ == top)
        return;
    const DrawnPoints drawn = drawnPoints();
    if (shape_ && shapeOf(drawn) == *shape_)
        refresh(drawn);
}

void PlanChart::fillBalanceAxis() {
    if (auto* log = qobject_cast<QLogValueAxis*>(balanceAxis_)) {
        log->setBase(step_);
        log->setRange(1, top_);
        log->setMinorTickCount(step_ == 10 ? -1 : 0);
        return;
    }
    auto* linear = qobject_cast<QCategoryAxis*>(balanceAxis_);
    const QStringList labels = linear->categoriesLabels();
    if (!labels.isEmpty() && linear->endValue(labels.back()) == top_ &&
        linear->endValue(labels.front()) == 0 &&
        (labels.size() < 2 || linear->endValue(labels[1]) == step_))
        return;
    for (const QString& label : labels)
        linear->remove(label);
    linear->setStartValue(0);
    for (double value = 0; value <= top_; value += step_)
        linear->append(NumberText(static_cast<Balance>(value)), value);
    linear->setRange(0, top_);
}

void PlanChart::attachSeries(QChart* chart) {
    for (QAbstractSeries* series : chart->series())
        for (QAbstractAxis* axis : chart->axes())
            series->attachAxis(axis);
}

void PlanChart::showReachedToday(QChart* chart) {
    chart->legend()->hide();
    auto* text = new QGraphicsTextItem(chart);
    text->setPlainText(failsToday() ? FailsTodayText(*typed_->Outcome().Failure, failedEvent(),
                                                     QStringLiteral("\n"))
                                    : ReachedTodayText(*typed_, goal_, QStringLiteral("\n")));
    QFont font = chart->titleFont();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    text->setFont(font);
    text->setDefaultTextColor(chart->titleBrush().color());
    QTextOption centred(Qt::AlignHCenter);
    text->document()->setDefaultTextOption(centred);
    text->setTextWidth(text->document()->idealWidth());
    // In the middle of the chart, wherever its size goes.
    const auto centre = [chart, text] {
        text->setPos(chart->rect().center() - text->boundingRect().center());
    };
    connect(chart, &QChart::geometryChanged, this, [centre] { RunHandler(centre); });
    centre();
}

void PlanChart::describe(QChart* chart) {
    if (!typed_) {
        setAccessibleDescription(QStringLiteral("Плана ещё нет"));
        return;
    }
    if (failsToday()) {
        setAccessibleDescription(
            FailsTodayText(*typed_->Outcome().Failure, failedEvent(), QStringLiteral(": ")));
        return;
    }
    if (reachedToday()) {
        setAccessibleDescription(ReachedTodayText(*typed_, goal_, QStringLiteral(": ")));
        return;
    }
    std::vector<NamedPath> others;
    for (const ScenarioLine& other : others_)
        others.push_back({other.Path.get(), other.Name});
    const ChartWords words =
        DescribeChart({.Typed = *typed_,
                       .Earlier = earlier_.get(),
                       .Reference = reference_.get(),
                       .Others = others,
                       .Goal = goal_,
                       .Logarithmic = logarithmic_,
                       .CutAt = cut_ ? std::optional<double>(top_) : std::nullopt,
                       .EventMarks = markDays_.size()});
    chart->setTitle(words.Title);
    setAccessibleDescription(words.Description);
}

void PlanChart::fillDateTicks() {
    if (dateAxis_ == nullptr)
        return;
    double width = chart()->plotArea().width();
    if (width < 10)
        width = std::max(100, this->width() - 120);
    const std::vector<DayNumber> days =
        DateTicks(firstX_, lastX_, width, QFontMetrics(dateAxis_->labelsFont()));
    const DayNumber period =
        days.size() > 1 ? days[1] - days[0] : -static_cast<DayNumber>(days.size());
    if (period == tickPeriod_ && dateAxis_->count() > 0)
        return;
    tickPeriod_ = period;
    for (const QString& label : dateAxis_->categoriesLabels())
        dateAxis_->remove(label);
    dateAxis_->setStartValue(firstX_);
    for (const DayNumber day : days)
        dateAxis_->append(AxisDateText(day), static_cast<double>(day));
    dateAxis_->setRange(firstX_, lastX_);
}

void PlanChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::ApplicationPaletteChange)
        return;
    RunHandler([&] { setDark(IsDark(palette())); });
}

void PlanChart::setDark(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    rebuild();
    // Laid out now, not at the next turn of the event loop: a picture may be taken at once.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
}

PlanChart::PaperLook::PaperLook(PlanChart& chart)
    : chart_(chart)
    , wasDark_(chart.dark_) {
    chart_.setDark(false);
}

PlanChart::PaperLook::~PaperLook() {
    RunHandler([&] { chart_.setDark(wasDark_); });
}

} // namespace vorek
