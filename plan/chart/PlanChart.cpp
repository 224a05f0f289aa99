#include "plan/chart/PlanChart.h"

#include "plan/chart/ChartAxes.h"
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

// One colour per line, each reach day marked in its line's colour; on a dark desktop lighter
// ones, which read on the dark theme's background.
struct ChartColours {
    QColor Goal;
    QColor Typed;
    QColor Earlier;
    QColor Reach;
    QColor MarkBorder;
    QColor Reference;
};
const ChartColours kLightColours{{200, 40, 40}, {20, 90, 200}, {20, 150, 60},
                                 {230, 120, 0}, {0, 0, 0},     {120, 120, 120}};
const ChartColours kDarkColours{{255, 110, 110}, {100, 170, 255}, {90, 210, 120},
                                {255, 170, 60},  {235, 235, 235}, {170, 170, 170}};

// A final jump above this many times the highest balance before it is cut at the top edge.
constexpr double kMostJump = 2;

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

void PlanChart::setPlan(std::shared_ptr<const BalancePath> typed,
                        std::shared_ptr<const BalancePath> earlier, Money goal,
                        std::shared_ptr<const BalancePath> reference) {
    typed_ = std::move(typed);
    earlier_ = std::move(earlier);
    reference_ = std::move(reference);
    goal_ = goal;
    showPlan();
}

void PlanChart::setLogarithmic(bool on) {
    if (on == logarithmic_)
        return;
    logarithmic_ = on;
    rebuild();
}

bool PlanChart::reachedToday() const {
    return typed_ && typed_->GoalDay() == typed_->FirstDay();
}

double PlanChart::drawnBalance(double balance) const {
    return cut_ ? std::min(balance, top_) : balance;
}

void PlanChart::showPlan() {
    // The chart there is takes the new plan when it holds the same lines; anything else needs a
    // fresh one.
    if (shape_ && typed_ && !reachedToday()) {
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
    dateAxis_ = nullptr;
    balanceAxis_ = nullptr;
    tickPeriod_ = 0;
    shape_.reset();
    if (reachedToday()) {
        showReachedToday(chart);
    } else if (typed_) {
        measure();
        const DrawnPoints drawn = drawnPoints();
        shape_ = shapeOf(drawn);
        createSeries(chart, *shape_);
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
    const DayNumber first = typed_->FirstDay();
    const DayNumber reach =
        std::max(typed_->GoalDay(), reference_ ? reference_->GoalDay() : typed_->GoalDay());
    firstX_ = static_cast<double>(first);
    // A little room after the reach day, so that its mark is not cut at the edge.
    lastX_ = static_cast<double>(reach) + std::max(0.5, static_cast<double>(reach - first) / 40);
    // The axis shows the goal and every balance before a goal day, and the final balances unless
    // one jumps far above all that: then the jump runs to the top edge.
    double before = goal_;
    double after = 0;
    for (const auto& path : {typed_, earlier_, reference_}) {
        if (!path)
            continue;
        const DayNumber day = path->GoalDay();
        if (day > path->FirstDay())
            before = std::max(before, static_cast<double>(path->BalanceOn(day - 1)));
        after = std::max(after, static_cast<double>(path->BalanceOn(day)));
    }
    cut_ = after > kMostJump * before;
    const BalanceSteps steps =
        (logarithmic_ ? LogSteps : LinearSteps)(cut_ ? before : std::max(before, after));
    step_ = steps.Step;
    top_ = steps.Top;
}

PlanChart::DrawnPoints PlanChart::drawnPoints() const {
    const auto pointsOf = [this](const std::shared_ptr<const BalancePath>& path) {
        if (!path)
            return QList<QPointF>();
        QList<QPointF> points =
            PathPoints(*path, path->GoalDay(), kMostPoints,
                       logarithmic_ ? BalanceScale::Logarithmic : BalanceScale::Linear);
        // A path that reaches its goal today is a point: its mark shows it.
        if (points.size() < 2)
            return QList<QPointF>();
        for (QPointF& point : points)
            point.setY(drawnBalance(point.y()));
        return points;
    };
    return {pointsOf(reference_), pointsOf(earlier_), pointsOf(typed_)};
}

PlanChart::Shape PlanChart::shapeOf(const DrawnPoints& drawn) const {
    return {.Earlier = earlier_ != nullptr,
            .EarlierLine = !drawn.Earlier.isEmpty(),
            .TypedLine = !drawn.Typed.isEmpty()};
}

void PlanChart::createSeries(QChart* chart, const Shape& shape) {
    const ChartColours& colours = dark_ ? kDarkColours : kLightColours;
    const auto line = [chart](const QPen& pen) {
        auto* series = new QLineSeries;
        series->setPen(pen);
        chart->addSeries(series);
        return series;
    };
    const auto mark = [&](const QColor& colour) {
        auto* dot = new QScatterSeries;
        dot->setColor(colour);
        dot->setBorderColor(colours.MarkBorder);
        dot->setMarkerSize(11);
        chart->addSeries(dot);
        return dot;
    };
    goalSeries_ = line(QPen(colours.Goal, 1.5, Qt::DashLine));
    goalSeries_->setName(QStringLiteral("Цель"));
    // The main window's line under the plan's, hidden while there is none, since a what-if
    // comes and goes with every step of a drag; the user's own line and reach day last, so that
    // they are drawn over the others where they meet.
    referenceLine_ = line(QPen(colours.Reference, kReferencePenWidth));
    referenceLine_->setName(QStringLiteral("В главном окне"));
    if (shape.EarlierLine)
        earlierLine_ = line(QPen(colours.Earlier, kPenWidth));
    if (shape.Earlier)
        earlierMark_ = mark(colours.Earlier);
    if (shape.TypedLine)
        typedLine_ = line(QPen(colours.Typed, kPenWidth));
    typedMark_ = mark(colours.Reach);
    typedMark_->setName(QStringLiteral("День цели"));
}

void PlanChart::fillSeries(const DrawnPoints& drawn) {
    const auto name = [](QAbstractSeries* series, const QString& text) {
        if (series->name() != text)
            series->setName(text);
    };
    const auto mark = [this](QXYSeries* dot, const BalancePath& path) {
        const DayNumber day = path.GoalDay();
        dot->replace({QPointF(static_cast<double>(day),
                              drawnBalance(static_cast<double>(path.BalanceOn(day))))});
    };
    goalSeries_->replace({QPointF(firstX_, goal_), QPointF(lastX_, goal_)});
    // Hovering names the user's own line first, the main window's last.
    lines_.clear();
    if (reference_)
        lines_.push_back({reference_, QStringLiteral("В главном окне")});
    referenceLine_->replace(drawn.Reference);
    referenceLine_->setVisible(!drawn.Reference.isEmpty());
    // Showing a series shows its legend marker too.
    for (QLegendMarker* marker : referenceLine_->chart()->legend()->markers(referenceLine_))
        marker->setVisible(false);
    if (earlier_) {
        const QString line = BalanceName(*earlier_);
        lines_.push_back({earlier_, line});
        if (earlierLine_ != nullptr) {
            name(earlierLine_, line);
            earlierLine_->replace(drawn.Earlier);
        }
        name(earlierMark_, earlierLine_ != nullptr
                               ? QStringLiteral("Неделей раньше")
                               : QStringLiteral("Неделей раньше: %1").arg(line));
        mark(earlierMark_, *earlier_);
    }
    lines_.push_back({typed_, BalanceName(*typed_)});
    if (typedLine_ != nullptr) {
        name(typedLine_, lines_.back().Name);
        typedLine_->replace(drawn.Typed);
    }
    mark(typedMark_, *typed_);
    std::reverse(lines_.begin(), lines_.end());
}

void PlanChart::createAxes(QChart* chart) {
    dateAxis_ = new QCategoryAxis;
    dateAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dateAxis_->setTitleText(QStringLiteral("Дата, m/w/d"));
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
    chart->addAxis(balanceAxis_, Qt::AlignLeft);
    // The dates that fit depend on the plot's width.
    connect(chart, &QChart::plotAreaChanged, this,
            [this] { RunHandler([&] { fillDateTicks(); }); });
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
    text->setPlainText(ReachedTodayText(*typed_, goal_, QStringLiteral("\n")));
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
    if (reachedToday()) {
        setAccessibleDescription(ReachedTodayText(*typed_, goal_, QStringLiteral(": ")));
        return;
    }
    const ChartWords words =
        DescribeChart({.Typed = *typed_,
                       .Earlier = earlier_.get(),
                       .Reference = reference_.get(),
                       .Goal = goal_,
                       .Logarithmic = logarithmic_,
                       .CutAt = cut_ ? std::optional<double>(top_) : std::nullopt});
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
