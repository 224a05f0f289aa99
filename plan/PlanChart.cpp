#include "plan/PlanChart.h"

#include "plan/WeekRows.h"
#include "platform/Application.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorek {
namespace {

// The chart's colours: one per line, each reach day marked in its line's colour.
const QColor kGoalColour(200, 40, 40);
const QColor kTypedColour(20, 90, 200);
const QColor kEarlierColour(20, 150, 60);
const QColor kReachColour(230, 120, 0);

void Add(QList<QPointF>& points, DayNumber day, Balance balance, double floor) {
    points.append(QPointF(static_cast<double>(day), std::max(static_cast<double>(balance), floor)));
}

DayNumber DayOf(const QPointF& point, DayNumber first, DayNumber last) {
    return std::clamp<DayNumber>(std::llround(point.x()), first, last);
}

} // namespace

QList<QPointF> PathPoints(const BalancePath& path, DayNumber until, int maxPoints, double floor) {
    maxPoints = std::max(maxPoints, 4);
    const DayNumber first = path.FirstDay();
    until = std::clamp(until, first, path.LastDay());
    QList<QPointF> points;
    if (path.Factor() == 1.0) {
        // Straight: any choice of days is exact, the week starts among them too.
        const DayNumber span = until - first;
        const DayNumber count = std::min<DayNumber>(span + 1, maxPoints);
        points.reserve(count);
        for (DayNumber i = 0; i < count; ++i) {
            const DayNumber day = count == 1 ? first : first + span * i / (count - 1);
            Add(points, day, path.BalanceOn(day), floor);
        }
        return points;
    }
    // Week starts come every 7 days from the first one.
    std::int64_t starts = path.WeekStartCount();
    if (starts > 0) {
        const DayNumber firstStart = path.WeekStartAt(0).Day;
        starts =
            until < firstStart ? 0 : std::min<std::int64_t>(starts, (until - firstStart) / 7 + 1);
    }
    // Two points a week start, and both ends.
    const std::int64_t room = (maxPoints - 2) / 2;
    const std::int64_t stride = starts <= room ? 1 : (starts + room - 1) / room;
    points.reserve(static_cast<qsizetype>(2 * (starts / stride + 1) + 2));
    Add(points, first, path.BalanceOn(first), floor);
    for (std::int64_t i = 0; i < starts; i += stride) {
        const BalancePath::WeekStartStep step = path.WeekStartAt(i);
        if (step.Day - 1 > first)
            Add(points, step.Day - 1, step.Before, floor);
        Add(points, step.Day, step.After, floor);
    }
    if (points.last().x() < static_cast<double>(until))
        Add(points, until, path.BalanceOn(until), floor);
    return points;
}

PlanChart::PlanChart(QWidget* parent)
    : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    rebuild();
}

QString PlanChart::pointText(DayNumber day, Balance balance) {
    return QStringLiteral("%1 (день %2): %3").arg(DateText(day)).arg(day).arg(balance);
}

void PlanChart::setPlan(std::shared_ptr<const BalancePath> typed,
                        std::shared_ptr<const BalancePath> earlier, Money goal) {
    typed_ = std::move(typed);
    earlier_ = std::move(earlier);
    goal_ = goal;
    rebuild();
}

void PlanChart::setLogarithmic(bool on) {
    if (on == logarithmic_)
        return;
    logarithmic_ = on;
    rebuild();
}

void PlanChart::rebuild() {
    // A fresh chart each time: the old one's axes and series go with it.
    auto* c = new QChart;
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(QMargins(4, 4, 4, 4));
    QChart* old = chart();
    setChart(c);
    delete old;
    if (!typed_) {
        setAccessibleDescription(QStringLiteral("Плана ещё нет"));
        return;
    }
    // A logarithmic axis cannot show 0: it starts at 1.
    const double floor = logarithmic_ ? 1.0 : 0.0;
    const DayNumber first = typed_->FirstDay();
    const DayNumber reach = typed_->GoalDay();

    auto* axisX = new QCategoryAxis;
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisX->setTitleText(QStringLiteral("Дата, m/w/d"));
    const DayNumber span = reach - first;
    // Fewer labels when the dates are long, so that they never overlap.
    const DayNumber labels = DateText(reach).size() > 8 ? 3 : 6;
    const DayNumber step = std::max<DayNumber>(1, (span + labels - 1) / labels);
    axisX->setStartValue(static_cast<double>(first));
    for (DayNumber day = first; day <= reach; day += step)
        axisX->append(DateText(day), static_cast<double>(day));
    // A little room after the reach day, so that its mark is not cut at the edge.
    const double room = std::max(1.0, static_cast<double>(span) / 40);
    axisX->setRange(static_cast<double>(first) - (span == 0 ? room : 0),
                    static_cast<double>(reach) + room);
    c->addAxis(axisX, Qt::AlignBottom);

    double top = std::max<double>(goal_, static_cast<double>(typed_->BalanceOn(reach)));
    QAbstractAxis* axisY;
    if (logarithmic_) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%.0f"));
        log->setRange(1, std::max(10.0, top * 2));
        log->setMinorTickCount(-1);
        axisY = log;
    } else {
        auto* linear = new QValueAxis;
        linear->setLabelFormat(QStringLiteral("%.0f"));
        linear->setRange(0, std::max(1.0, top * 1.05));
        linear->applyNiceNumbers();
        axisY = linear;
    }
    axisY->setTitleText(QStringLiteral("Баланс, $"));
    c->addAxis(axisY, Qt::AlignLeft);

    const auto addSeries = [&](QXYSeries* series) {
        c->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    };
    const auto hoverPath = [this](QXYSeries* series, std::shared_ptr<const BalancePath> path) {
        connect(series, &QXYSeries::hovered, this, [this, path](const QPointF& point, bool on) {
            RunHandler([&] {
                if (!on) {
                    QToolTip::hideText();
                    return;
                }
                const DayNumber day = DayOf(point, path->FirstDay(), path->GoalDay());
                QToolTip::showText(QCursor::pos(), pointText(day, path->BalanceOn(day)), this);
            });
        });
    };

    auto* goal = new QLineSeries;
    goal->setName(QStringLiteral("Цель"));
    goal->setPen(QPen(kGoalColour, 1.5, Qt::DashLine));
    goal->append(static_cast<double>(first), std::max<double>(goal_, floor));
    goal->append(static_cast<double>(reach) + room, std::max<double>(goal_, floor));
    addSeries(goal);

    auto* typed = new QLineSeries;
    typed->setName(QStringLiteral("С %1 на счёте").arg(typed_->BalanceOn(first)));
    typed->setPen(QPen(kTypedColour, 2));
    typed->replace(PathPoints(*typed_, reach, kMostPoints, floor));
    addSeries(typed);
    hoverPath(typed, typed_);

    if (earlier_) {
        auto* earlier = new QLineSeries;
        earlier->setName(QStringLiteral("С %1").arg(earlier_->BalanceOn(first)));
        earlier->setPen(QPen(kEarlierColour, 2));
        earlier->replace(PathPoints(*earlier_, earlier_->GoalDay(), kMostPoints, floor));
        addSeries(earlier);
        hoverPath(earlier, earlier_);
    }

    const auto mark = [&](const QString& name, const QColor& color, DayNumber day,
                          Balance balance) {
        auto* dot = new QScatterSeries;
        dot->setName(name);
        dot->setColor(color);
        dot->setBorderColor(Qt::black);
        dot->setMarkerSize(11);
        dot->append(static_cast<double>(day), std::max(static_cast<double>(balance), floor));
        addSeries(dot);
        connect(dot, &QXYSeries::hovered, this, [this, name](const QPointF&, bool on) {
            RunHandler([&] {
                if (on)
                    QToolTip::showText(QCursor::pos(), name, this);
                else
                    QToolTip::hideText();
            });
        });
    };
    mark(QStringLiteral("День цели"), kReachColour, reach, typed_->BalanceOn(reach));
    QString description = QStringLiteral("Баланс от %1 до %2 на дату %3 (день %4), цель %5")
                              .arg(typed_->BalanceOn(first))
                              .arg(typed_->BalanceOn(reach))
                              .arg(DateText(reach))
                              .arg(reach)
                              .arg(goal_);
    if (earlier_) {
        const DayNumber day = earlier_->GoalDay();
        mark(QStringLiteral("Неделей раньше"), kEarlierColour, day, earlier_->BalanceOn(day));
        description += QStringLiteral("; с %1 на счёте цель на дату %2 (день %3)")
                           .arg(earlier_->BalanceOn(first))
                           .arg(DateText(day))
                           .arg(day);
    }
    setAccessibleDescription(description);
    QString title = QStringLiteral("Цель %1 — %2").arg(goal_).arg(DateText(reach));
    if (earlier_)
        title += QStringLiteral(", с %1 на счёте — %2")
                     .arg(earlier_->BalanceOn(first))
                     .arg(DateText(earlier_->GoalDay()));
    c->setTitle(title);
}

} // namespace vorek
