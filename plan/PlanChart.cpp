#include "plan/PlanChart.h"

#include "platform/Application.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"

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

// On the logarithmic scale, a run of plain days gets a point wherever the balance has grown by
// this ratio since the last one: the straight line between two points then stays well under a
// pixel from the balance.
constexpr double kLogStepRatio = 1.05;
// The balance axis: at most this many steps of 1, 2 or 5 times a power of ten.
constexpr int kMostBalanceSteps = 5;
// A final jump above this many times the highest balance before it is cut at the top edge.
constexpr double kMostJump = 2;
// Air between two date labels, in pixels.
constexpr int kDateLabelGap = 16;

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

QString Amount(Balance balance) {
    return RussianLocale().toString(static_cast<qulonglong>(balance));
}

// The name of a balance line in the legend and when hovered.
QString BalanceName(const BalancePath& path) {
    return QStringLiteral("С %1 на счёте").arg(Amount(path.BalanceOn(path.FirstDay())));
}

// m/w/d with the month's digits grouped, as long plans have months in the millions.
QString AxisDateText(DayNumber day) {
    const DateParts date = DatePartsOf(day);
    return QStringLiteral("%1/%2/%3")
        .arg(RussianLocale().toString(static_cast<qlonglong>(date.Month)))
        .arg(date.Week)
        .arg(date.Day);
}

DayNumber FloorMod(DayNumber value, DayNumber divisor) {
    const DayNumber rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// The periods of round dates, in days: every day, week starts, the first and third week starts
// of a month, month starts, and the starts of the months whose number is a multiple of 2, 5, 10,
// 20, 50, ... Every such date is 27 days before a multiple of the period (day 1 is 1/1/1).
std::vector<DayNumber> RoundPeriods() {
    std::vector<DayNumber> periods{1, 7, 14};
    for (DayNumber months = 1; months <= DayNumber{1} << 40; months *= 10)
        for (const DayNumber times : {1, 2, 5})
            periods.push_back(28 * months * times);
    return periods;
}

std::vector<DayNumber> RoundDays(DayNumber from, DayNumber to, DayNumber period) {
    std::vector<DayNumber> days;
    for (DayNumber day = from + FloorMod(-27 - from, period); day <= to; day += period)
        days.push_back(day);
    return days;
}

// The round dates of [from, to] whose labels fit `width` pixels without touching: the densest
// kind that fits.
std::vector<DayNumber> DateTicks(double from, double to, double width,
                                 const QFontMetrics& metrics) {
    const auto first = static_cast<DayNumber>(std::ceil(from));
    const auto last = static_cast<DayNumber>(std::floor(to));
    const double pixelsPerDay = width / std::max(to - from, 1e-9);
    std::vector<DayNumber> days;
    for (const DayNumber period : RoundPeriods()) {
        const DayNumber count = last < first ? 0 : (last - first) / period + 1;
        if (static_cast<double>(period) * pixelsPerDay < 2 * kDateLabelGap && count > 1)
            continue;
        days = RoundDays(first, last, period);
        int widest = 0;
        for (const DayNumber day : days)
            widest = std::max(widest, metrics.horizontalAdvance(AxisDateText(day)));
        if (days.size() <= 1 ||
            static_cast<double>(period) * pixelsPerDay >= widest + kDateLabelGap)
            return days;
    }
    return days;
}

// The linear balance axis: from 0 in steps of 1, 2 or 5 times a power of ten (never below 1, so
// that every label is a whole number), to a little above `need`.
struct BalanceSteps {
    double Step;
    double Top;
};
BalanceSteps LinearSteps(double need) {
    const double target = std::max(1.0, need * 1.05);
    for (double magnitude = 1;; magnitude *= 10)
        for (const double times : {1.0, 2.0, 5.0}) {
            const double step = magnitude * times;
            const double steps = std::ceil(target / step);
            if (steps <= kMostBalanceSteps)
                return {step, steps * step};
        }
}

// The logarithmic balance axis, from 1 to a power of its base above `need`: base 10, or 100 when
// the decades are too many to label each.
BalanceSteps LogSteps(double need) {
    int decades = 1;
    double top = 10;
    while (top < need * 1.05) {
        top *= 10;
        ++decades;
    }
    if (decades <= 6)
        return {10, top};
    return {100, decades % 2 == 0 ? top : top * 10};
}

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

// Adds to `days` the days strictly inside the plain run from a to b at which the balance has
// grown by `ratio` since the last day added.
void AddRunDays(const BalancePath& path, DayNumber a, DayNumber b, double ratio,
                std::vector<DayNumber>& days) {
    const double start = static_cast<double>(path.BalanceOn(a));
    const double income = path.Income();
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
                AddRunDays(path, knots[i], knots[i + 1], ratio, days);
        }
        if (static_cast<qsizetype>(days.size()) <= maxPoints)
            return ToPoints(path, days);
    }
}

// The day of a path whose drawn point is nearest to `at`, among the days from `lo` to `hi`, and
// the distance to the line there; infinitely far when lo > hi. `pointOf(day, balance)` is where
// the chart draws a balance.
struct NearestDay {
    double Distance;
    DayNumber Day;
};
template <class PointOf>
NearestDay NearestDayOf(const BalancePath& path, DayNumber lo, DayNumber hi, QPointF at,
                        const PointOf& pointOf) {
    NearestDay nearest{std::numeric_limits<double>::infinity(), lo};
    if (lo > hi)
        return nearest;
    // The days in reach, or an even choice of them under a pixel apart: between two of them the
    // balance runs from one's to the other's.
    const DayNumber parts = std::min<DayNumber>(hi - lo, 32);
    DayNumber previousDay = lo;
    QPointF previous = pointOf(lo, path.BalanceOn(lo));
    for (DayNumber i = 0; i <= parts; ++i) {
        const DayNumber day = parts == 0 ? lo : lo + (hi - lo) * i / parts;
        const QPointF point = pointOf(day, path.BalanceOn(day));
        // The nearest point of the segment from the previous day's point to this one.
        const QPointF along = point - previous;
        const double length = QPointF::dotProduct(along, along);
        const double t =
            length == 0 ? 0
                        : std::clamp(QPointF::dotProduct(at - previous, along) / length, 0.0, 1.0);
        const double distance = QLineF(at, previous + t * along).length();
        if (distance < nearest.Distance)
            nearest = {distance,
                       previousDay + std::llround(t * static_cast<double>(day - previousDay))};
        previous = point;
        previousDay = day;
    }
    return nearest;
}

} // namespace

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
        linear->append(Amount(static_cast<Balance>(value)), value);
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
    text->setPlainText(QStringLiteral("Цель уже достигнута\nна счёте %1 $, цель %2 $")
                           .arg(Amount(typed_->BalanceOn(typed_->FirstDay())), Amount(goal_)));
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
    const DayNumber first = typed_->FirstDay();
    const DayNumber reach = typed_->GoalDay();
    if (reachedToday()) {
        const QString text = QStringLiteral("Цель уже достигнута: на счёте %1 $, цель %2 $")
                                 .arg(Amount(typed_->BalanceOn(first)), Amount(goal_));
        setAccessibleDescription(text);
        return;
    }
    QString title = QStringLiteral("Цель %1 $ — %2").arg(Amount(goal_), DateText(reach));
    QString description = QStringLiteral("Баланс от %1 $ до %2 $ на дату %3, цель %4 $")
                              .arg(Amount(typed_->BalanceOn(first)),
                                   Amount(typed_->BalanceOn(reach)), DayText(reach), Amount(goal_));
    if (earlier_) {
        const DayNumber day = earlier_->GoalDay();
        const QString balance = Amount(earlier_->BalanceOn(first));
        title += QStringLiteral(", с %1 $ на счёте — %2").arg(balance, DateText(day));
        description +=
            QStringLiteral("; с %1 $ на счёте цель на дату %2").arg(balance, DayText(day));
    }
    // The main window's line has no room in the legend beside a what-if's: the title names it.
    if (reference_) {
        title += QStringLiteral("<br>Серая линия — главное окно: цель %1")
                     .arg(DateText(reference_->GoalDay()));
        description +=
            QStringLiteral("; в главном окне с %1 $ на счёте цель на дату %2")
                .arg(Amount(reference_->BalanceOn(first)), DayText(reference_->GoalDay()));
    }
    QStringList notes;
    for (const auto& path : {typed_, earlier_}) {
        const Balance final = path ? path->BalanceOn(path->GoalDay()) : 0;
        if (drawnBalance(static_cast<double>(final)) < static_cast<double>(final))
            notes << QStringLiteral("скачок до %1 $ на дату %2 выше края графика")
                         .arg(Amount(final), DateText(path->GoalDay()));
    }
    if (logarithmic_ && typed_->BalanceOn(first) == 0)
        notes << QStringLiteral("0 $ на логарифмической шкале нет: линия начинается с %1")
                     .arg(DateText(first + 1));
    // Each note on a line of its own under the title.
    for (const QString& note : notes) {
        title += QStringLiteral("<br>") + note[0].toUpper() + note.mid(1);
        description += QStringLiteral("; ") + note;
    }
    chart->setTitle(title);
    setAccessibleDescription(description);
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

QString PlanChart::hoverText(QPoint position) const {
    if (goalSeries_ == nullptr)
        return {};
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    const QPointF at = c->mapFromScene(mapToScene(position));
    if (!plot.adjusted(-kHoverReach, -kHoverReach, kHoverReach, kHoverReach).contains(at))
        return {};
    const double day = c->mapToValue(at, goalSeries_).x();
    const double reachInDays = kHoverReach * (lastX_ - firstX_) / std::max(plot.width(), 1.0);
    const auto pointOf = [&](DayNumber d, Balance b) {
        return c->mapToPosition(
            QPointF(static_cast<double>(d), drawnBalance(static_cast<double>(b))), goalSeries_);
    };

    NearestDay nearest{kHoverReach + 0.5, 0};
    const DrawnLine* nearestLine = nullptr;
    for (const DrawnLine& line : lines_) {
        const BalancePath& path = *line.Path;
        DayNumber from = path.FirstDay();
        if (logarithmic_ && path.BalanceOn(from) == 0)
            ++from;
        const NearestDay candidate = NearestDayOf(
            path, std::max(from, static_cast<DayNumber>(std::floor(day - reachInDays))),
            std::min(path.GoalDay(), static_cast<DayNumber>(std::ceil(day + reachInDays))), at,
            pointOf);
        // Within the pen's width the pointer is on the line; the first line there, the user's
        // own, is the one on top.
        if (std::max(0.0, candidate.Distance - kPenWidth / 2) < nearest.Distance) {
            nearest = {std::max(0.0, candidate.Distance - kPenWidth / 2), candidate.Day};
            nearestLine = &line;
        }
    }
    if (nearestLine != nullptr) {
        const BalancePath& path = *nearestLine->Path;
        return QStringLiteral("%1: %2 — %3 $")
                   .arg(nearestLine->Name, DayText(nearest.Day),
                        Amount(path.BalanceOn(nearest.Day))) +
               (nearest.Day == path.GoalDay() ? QStringLiteral(", цель достигнута") : QString());
    }
    // The goal line only away from the balance, which says more.
    if (at.x() >= plot.left() && at.x() <= plot.right() &&
        std::abs(at.y() - pointOf(typed_->FirstDay(), goal_).y()) <= kHoverReach)
        return QStringLiteral("Цель: %1 $").arg(Amount(goal_));
    return {};
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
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
    return true;
}

void PlanChart::showHover(QPoint position, QPoint global) {
    const QString text = hoverText(position);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, text, this);
}

void PlanChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    RunHandler([] { QToolTip::hideText(); });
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
