// The plan's chart as the plan window shows it, over a table of plans from the ordinary to the
// extremes: its axes, what it draws on either scale, hovering with the mouse, and a dark desktop.
// Each case is rendered to chart-<case>.png for people to look at.

#include "plan/chart/PlanChart.h"
#include "calc/BalancePath.h"
#include "calc/PlanPath.h"
#include "calc/WhatIf.h"
#include "command/Calculation.h"
#include "plan/PlanWindow.h"
#include "plan/chart/ChartAxes.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"
#include "tests/DarkPalette.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

// A plan typed from 1/1/1.
struct ChartCase {
    // The instantiation below turns its hyphens into underscores for the test's name, so names
    // must stay unique after that swap.
    const char* name; // also the name of its picture
    std::int32_t treasuries;
    std::int32_t income;
    std::int32_t balance;
    std::int32_t goal;
};

// gtest finds this overload by argument-dependent lookup and prints only the name when a
// parameterised case fails, instead of the struct's raw bytes.
void PrintTo(const ChartCase& c, std::ostream* out) {
    *out << c.name;
}

const ChartCase kChartCases[] = {
    {"seed-example", 1, 10, 300, 600},
    {"goal-reached", 3, 10, 700, 600},
    {"goal-zero", 0, 10, 0, 0},
    {"one-day", 1, 10, 590, 600},
    // Seven days of a straight line from 0; a week earlier is today, with the goal itself.
    {"week-from-nothing", 0, 10, 0, 70},
    {"no-treasuries-largest", 0, 1, 0, 2147483647},
    {"most-treasuries-largest", 2147483647, 1, 0, 2147483647},
    {"one-treasury-largest", 1, 1, 0, 2147483647},
};

// The number is written through RussianLocale with its digit groups. The hover pattern below
// accepts digits and U+00A0 in such numbers, and the label test strips spaces before comparing, so
// both expect groups separated by a space character.
QString Grouped(Balance value) {
    return RussianLocale().toString(static_cast<qulonglong>(value));
}

// Relative luminance and contrast ratio, as the accessibility guidelines define them.
double Luminance(const QColor& colour) {
    // Linearises one channel given in 0..1. White gives 1 and black 0 on every channel, so white's
    // luminance is 0.2126 + 0.7152 + 0.0722 = 1.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}
// Symmetric in its arguments, ranging from 1 for equal colours to 21 for black on white: (1 +
// 0.05) / (0 + 0.05). The tests demand 3 for lines and 7 for the date labels.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The sum of per-channel differences, 0 to 765 (3 × 255). Callers treat under 60 or 90 as the same
// colour, allowing for antialiasing.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The plan window showing one case, as the user sees it.
class PlanChartTest : public ::testing::TestWithParam<ChartCase> {
protected:
    // A fatal assertion here makes gtest skip the test body, so the body may assume the window is
    // exposed and view is non-null.
    void SetUp() override {
        const ChartCase& c = GetParam();
        // The same calculation the window is given, so typed and earlier reproduce, day by day,
        // the balances the chart should draw.
        calculation = CalculationOf(c.treasuries, c.income, 1, 1, 1, c.balance, c.goal);
        typed = std::make_shared<BalancePath>(calculation.Income, calculation.Balance,
                                              calculation.Goal, 1, calculation.WeekFactor);
        // earlier starts from the first row's Need. It stays null when WeeksEarlier returns no
        // rows, and every loop over {typed, earlier} skips a null path.
        const std::vector<EarlierRow> rows =
            WeeksEarlier(calculation.Income, calculation.Balance, calculation.Goal, 1,
                         calculation.WeekFactor, 1);
        if (!rows.empty())
            earlier = std::make_shared<BalancePath>(calculation.Income, rows.front().Need,
                                                    calculation.Goal, 1, calculation.WeekFactor);
        // showPlan comes before show, and the wait for exposure gives the chart its real geometry
        // before positions are mapped or pictures grabbed.
        plan = std::make_unique<PlanWindow>();
        plan->showPlan(calculation);
        plan->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
        view = plan->findChild<PlanChart*>(QStringLiteral("ChartV"));
        ASSERT_NE(view, nullptr);
        Settle();
    }
    // QToolTip is shared by the whole application. A tooltip left visible would make the next
    // case's HoverAt report text it did not cause.
    void TearDown() override {
        QToolTip::hideText();
        plan.reset();
    }

    // A goal day equal to the first day means the goal is met at the start. The window then states
    // this in words and draws no axes.
    bool Reached() const { return typed->GoalDay() == typed->FirstDay(); }
    QChart* Chart() const { return view->chart(); }
    // Several passes also run events that were posted while earlier ones were being handled, such
    // as relayouts after a resize or a scale switch.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Returns null when there are no axes, several axes, or one of another type. An ASSERT_NE on
    // the result therefore also catches the wrong scale.
    template <class Axis> Axis* AxisOf(Qt::Orientation orientation) const {
        const QList<QAbstractAxis*> axes = Chart()->axes(orientation);
        return axes.size() == 1 ? qobject_cast<Axis*>(axes.front()) : nullptr;
    }
    // Returns the first series with exactly this name, or null when none has it or it is not a
    // line.
    QLineSeries* Line(const QString& name) const {
        for (QAbstractSeries* series : Chart()->series())
            if (series->name() == name)
                return qobject_cast<QLineSeries*>(series);
        return nullptr;
    }
    // Lines are found by their starting balance, so the user's line and the earlier one are told
    // apart only by BalanceOn(FirstDay()).
    static QString NameOf(const BalancePath& path) {
        return QStringLiteral("С %1 на счёте").arg(Grouped(path.BalanceOn(path.FirstDay())));
    }
    // The point of the view where the chart draws `value`.
    QPoint ViewPoint(QPointF value) const {
        // Maps through the first series' axes, so the chart must hold at least one series. The
        // path runs chart position to scene to the view's viewport coordinates.
        const QPointF inChart = Chart()->mapToPosition(value, Chart()->series().front());
        return view->mapFromScene(Chart()->mapToScene(inChart));
    }
    // The mouse moved to `at` over the chart, as the window system delivers it; the tooltip's
    // text, or nothing when none shows.
    QString HoverAt(QPoint at) const {
        // Carries both the local and the global position, as a real move would. sendEvent is
        // synchronous, so the tooltip state can be read right after it.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // VOREK_SCREENSHOT_DIR comes from the build. mkpath creates the directory when it is absent,
    // and a failed save only marks the test failed.
    void SavePicture(const QString& name) const {
        const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(view->grab().save(dir + QStringLiteral("/%1.png").arg(name)));
    }

    // The inputs for the shown case; BalancePath and WeeksEarlier take these fields from it.
    Calculation calculation;
    std::shared_ptr<const BalancePath> typed;
    std::shared_ptr<const BalancePath> earlier;
    // Owns the whole window. view points into its child tree and is valid only until TearDown
    // resets it.
    std::unique_ptr<PlanWindow> plan;
    PlanChart* view = nullptr;
};

TEST_P(PlanChartTest, AxesShowRoundDatesAndGroupedBalances) {
    // The picture is saved before any check, so even a failing case leaves one to look at.
    SavePicture(QStringLiteral("chart-%1").arg(QString::fromLatin1(GetParam().name)));
    for (QAbstractSeries* series : Chart()->series()) {
        // A line is drawn, with its marker in the legend, or hidden, without one; the main
        // window's beside a what-if is named in the title instead.
        const bool main = series->name() == QStringLiteral("В главном окне");
        for (const QLegendMarker* marker : Chart()->legend()->markers(series))
            EXPECT_EQ(marker->isVisible(), series->isVisible() && !main)
                << series->name().toStdString();
        // A visible line with fewer than two points draws nothing while still having a marker in
        // the legend.
        if (auto* line = qobject_cast<QLineSeries*>(series); line != nullptr && line->isVisible()) {
            EXPECT_GE(line->count(), 2)
                << "a line in the legend is drawn: " << line->name().toStdString();
        }
    }
    // The goal-met state: the same sentence in the accessible description and as a visible text
    // item in the chart, and no axes at all.
    if (Reached()) {
        EXPECT_EQ(view->accessibleDescription(),
                  QStringLiteral("Цель уже достигнута: на счёте %1 $, цель %2 $")
                      .arg(Grouped(calculation.Balance), Grouped(calculation.Goal)));
        bool shown = false;
        for (QGraphicsItem* item : Chart()->childItems())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                shown |= text->isVisible() &&
                         text->toPlainText().startsWith(QStringLiteral("Цель уже достигнута\n"));
        EXPECT_TRUE(shown) << "the chart says so in words";
        EXPECT_TRUE(Chart()->axes().isEmpty());
        return;
    }
    const DayNumber first = typed->FirstDay();
    const DayNumber reach = typed->GoalDay();

    // Each category label's end value is a day number. The axis must reach from the first day to
    // the goal day.
    auto* dates = AxisOf<QCategoryAxis>(Qt::Horizontal);
    ASSERT_NE(dates, nullptr);
    EXPECT_LE(dates->min(), static_cast<double>(first));
    EXPECT_GE(dates->max(), static_cast<double>(reach));
    const QStringList dateLabels = dates->categoriesLabels();
    ASSERT_GE(dateLabels.size(), 2) << dateLabels.join(u' ').toStdString();
    std::vector<DayNumber> ticks;
    // Each label must sit on a whole day inside the axis, and must read month/week/day for that
    // day. Only the month passes through the locale, so a month of 1000 or more is grouped.
    for (const QString& label : dateLabels) {
        const double value = dates->endValue(label);
        const auto day = static_cast<DayNumber>(value);
        ASSERT_EQ(static_cast<double>(day), value) << label.toStdString();
        EXPECT_GE(value, dates->min());
        EXPECT_LE(value, dates->max());
        const DateParts date = DatePartsOf(day);
        EXPECT_EQ(label, QStringLiteral("%1/%2/%3")
                             .arg(RussianLocale().toString(static_cast<qlonglong>(date.Month)))
                             .arg(date.Week)
                             .arg(date.Day));
        ticks.push_back(day);
    }
    // Every day, week starts, every other week start, month starts, or the starts of months
    // numbered by a multiple of 1, 2 or 5 times a power of ten.
    const DayNumber period = ticks[1] - ticks[0];
    DayNumber months = period % 28 == 0 ? period / 28 : 0;
    // Strips trailing zeros only from a positive count. A period that is no whole number of months
    // keeps months at 0 and must be 1, 7 or 14 instead.
    while (months % 10 == 0 && months > 0)
        months /= 10;
    EXPECT_TRUE(period == 1 || period == 7 || period == 14 || months == 1 || months == 2 ||
                months == 5)
        << "period " << period;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Ticks fall on period boundaries counted from day 1. With a period of 56, day 29 passes,
        // since 29 + 27 = 56, and 29 is the first day of month 2. With a period of 7, days 1, 8,
        // 15 and so on pass.
        EXPECT_EQ((ticks[i] + 27) % period, 0) << "a round date: " << ticks[i];
        if (i > 0) {
            // The ticks must be evenly spaced across the whole axis, not just the first two.
            EXPECT_EQ(ticks[i] - ticks[i - 1], period);
        }
    }

    auto* balances = AxisOf<QCategoryAxis>(Qt::Vertical);
    ASSERT_NE(balances, nullptr);
    const QStringList balanceLabels = balances->categoriesLabels();
    ASSERT_GE(balanceLabels.size(), 3) << balanceLabels.join(u' ').toStdString();
    // Labels sit at 0, step, 2 × step and so on, so the second label's value is the step. At least
    // three labels are needed to check that spacing.
    const double step = balances->endValue(balanceLabels[1]);
    EXPECT_GE(step, 1.0);
    for (int i = 0; i < balanceLabels.size(); ++i) {
        const double value = balances->endValue(balanceLabels[i]);
        EXPECT_EQ(value, i * step);
        // Cutting to Balance must lose nothing, since the value is also compared with i × step. A
        // fractional step would show as repeated or zero labels.
        EXPECT_EQ(balanceLabels[i], Grouped(static_cast<Balance>(value)))
            << "whole and grouped, never 1, 1, 0";
    }
    EXPECT_EQ(balances->min(), 0);
    EXPECT_EQ(balances->max(), balances->endValue(balanceLabels.back()));
    const double top = balances->max();
    // The goal in the upper part of the chart, however far the balance jumps past it.
    EXPECT_GE(static_cast<double>(calculation.Goal), top / 2);
    EXPECT_LE(static_cast<double>(calculation.Goal), top);

    QLineSeries* goal = Line(QStringLiteral("Цель"));
    ASSERT_NE(goal, nullptr);
    // The goal line must reach at least both ends of the date axis.
    EXPECT_LE(goal->at(0).x(), dates->min()) << "the goal line spans the chart";
    EXPECT_GE(goal->at(goal->count() - 1).x(), dates->max());
    // A jump above the axis runs to its top edge, and the title gives its true height.
    for (const auto& path : {typed, earlier}) {
        if (!path)
            continue;
        const Balance final = path->BalanceOn(path->GoalDay());
        if (static_cast<double>(final) <= top)
            continue;
        const QString note =
            QStringLiteral("скачок до %1 $ на дату %2").arg(Grouped(final), DateText(reach));
        // The title is compared case-insensitively, while the description must contain the note
        // exactly.
        EXPECT_TRUE(Chart()->title().contains(note, Qt::CaseInsensitive))
            << Chart()->title().toStdString();
        EXPECT_TRUE(view->accessibleDescription().contains(note))
            << view->accessibleDescription().toStdString();
        if (QLineSeries* line = Line(NameOf(*path))) {
            EXPECT_EQ(line->at(line->count() - 1), QPointF(path->GoalDay(), top));
        }
    }
}

TEST_P(PlanChartTest, LogarithmicScaleDrawsTheTrueBalance) {
    auto* logScale = plan->findChild<QCheckBox*>(QStringLiteral("LogScaleC"));
    ASSERT_NE(logScale, nullptr);
    // Toggling the window's checkbox switches the chart's scale, as the user would do it.
    logScale->setChecked(true);
    Settle();
    SavePicture(QStringLiteral("chart-%1-log").arg(QString::fromLatin1(GetParam().name)));
    // With the goal met there is no chart to switch: the log scale adds no axes either.
    if (Reached()) {
        EXPECT_TRUE(Chart()->axes().isEmpty()) << "still no chart";
        return;
    }
    auto* axis = AxisOf<QLogValueAxis>(Qt::Vertical);
    ASSERT_NE(axis, nullptr);
    // The axis starts at 1 because 0 has no logarithm. Zero balances are therefore left out of the
    // line, not drawn at the bottom.
    EXPECT_EQ(axis->min(), 1.0);
    EXPECT_GE(axis->max(), static_cast<double>(calculation.Goal));
    // Half a pixel of the plot, in decades.
    const double tolerance =
        0.5 * std::log10(axis->max() / axis->min()) / Chart()->plotArea().height();

    for (const auto& path : {typed, earlier}) {
        if (!path)
            continue;
        QLineSeries* line = Line(NameOf(*path));
        // A path that ends on its first day has a single point, so no line is expected.
        if (path->GoalDay() == path->FirstDay()) {
            EXPECT_EQ(line, nullptr) << "a point is no line";
            continue;
        }
        ASSERT_NE(line, nullptr) << NameOf(*path).toStdString();
        const QList<QPointF> points = line->points();
        EXPECT_LE(points.size(), PlanChart::kMostPoints);
        // Every case starts on day 1, so a line that skips a zero first day must begin on day 2.
        // The title's note names that date.
        const bool fromZero = path->BalanceOn(path->FirstDay()) == 0;
        EXPECT_EQ(points.front().x(), path->FirstDay() + (fromZero ? 1 : 0));
        if (fromZero) {
            EXPECT_TRUE(Chart()->title().contains(
                QStringLiteral("0 $ на логарифмической шкале нет: линия начинается с 1/1/2")))
                << Chart()->title().toStdString();
        }
        EXPECT_EQ(points.back().x(), path->GoalDay());
        // What the chart can draw for a day: its balance, capped at the axis top, in decades.
        const auto shown = [&](DayNumber day) {
            return std::log10(std::min(static_cast<double>(path->BalanceOn(day)), axis->max()));
        };
        for (qsizetype i = 0; i < points.size(); ++i) {
            const auto day = static_cast<DayNumber>(points[i].x());
            ASSERT_EQ(static_cast<double>(day), points[i].x());
            // Each point's y must be the capped balance exactly, not rounded or interpolated.
            ASSERT_EQ(std::log10(points[i].y()), shown(day)) << "day " << day;
            if (i == 0)
                continue;
            // Every day between two points lies on the line drawn between them.
            const auto before = static_cast<DayNumber>(points[i - 1].x());
            ASSERT_LT(before, day);
            // Checks at most 64 days in each gap, spread evenly by integer division. For example,
            // with before = 10 and day = 20: between = 9, samples = 9, and d = 10 + 10 × k / 10,
            // which covers days 11 to 19. A gap of 1000 days instead checks every 1001 / 65th day.
            const DayNumber between = day - before - 1;
            const DayNumber samples = std::min<DayNumber>(between, 64);
            for (DayNumber k = 1; k <= samples; ++k) {
                const DayNumber d = before + (between + 1) * k / (samples + 1);
                // In a log plot a straight segment is straight in decades. Each skipped day must
                // then lie within half a pixel of the segment, so dropping points never shows.
                const double along =
                    static_cast<double>(d - before) / static_cast<double>(day - before);
                const double drawn = shown(before) + along * (shown(day) - shown(before));
                ASSERT_NEAR(drawn, shown(d), tolerance)
                    << "day " << d << " between " << before << " and " << day;
            }
        }
    }
}

TEST_P(PlanChartTest, HoverNamesTheNearestLineTheDayAndItsBalance) {
    // With the goal met there are no lines, so even the middle of the viewport gives no hover
    // text.
    if (Reached()) {
        EXPECT_EQ(view->hoverText(view->viewport()->rect().center()), QString());
        return;
    }
    const DayNumber first = typed->FirstDay();
    const DayNumber reach = typed->GoalDay();
    // The captures are the line's name, the date, the day number, the grouped balance, and an
    // optional suffix allowed only on the goal day.
    const QRegularExpression shape(
        QStringLiteral("^(С [0-9\u00a0]+ на счёте): (\\d+/\\d+/\\d+) \\(день (\\d+)\\) — "
                       "([0-9\u00a0]+) \\$(, цель достигнута)?$"));
    // The maximum is read as a property so that the same code works on both kinds of axis. Points
    // above the top are hovered where they are drawn: clamped to it.
    const auto drawn = [&](DayNumber day) {
        const double top = Chart()->axes(Qt::Vertical).front()->property("max").toDouble();
        return QPointF(static_cast<double>(day),
                       std::min(static_cast<double>(typed->BalanceOn(day)), top));
    };
    std::vector<DayNumber> days;
    // Quarter, half and three-quarter points of the user's span, rounded to whole days, plus the
    // goal day itself.
    for (const double part : {0.25, 0.5, 0.75})
        days.push_back(first + std::llround(part * static_cast<double>(reach - first)));
    days.push_back(reach);
    // Below the user's line nothing else is nearer: the other line is above it, or on it.
    const QPoint offsets[] = {{0, 0}, {0, 3}, {0, 6}, {2, 5}};
    for (const DayNumber day : days)
        for (const QPoint offset : offsets) {
            // The goal day is probed only at its own point.
            if (day == reach && !offset.isNull())
                continue;
            const QPoint at = ViewPoint(drawn(day)) + offset;
            SCOPED_TRACE(::testing::Message() << "day " << day << ", " << offset.x() << ", "
                                              << offset.y() << " px from it");
            const QString text = HoverAt(at);
            const QRegularExpressionMatch match = shape.match(text);
            ASSERT_TRUE(match.hasMatch()) << text.toStdString();
            EXPECT_EQ(match.captured(1), NameOf(*typed));
            const DayNumber shown = match.captured(3).toLongLong();
            EXPECT_EQ(match.captured(2), DateText(shown));
            // The tooltip gives the true balance for the day it names, even where the line is
            // drawn clamped at the top.
            EXPECT_EQ(match.captured(4), Grouped(typed->BalanceOn(shown)));
            EXPECT_EQ(match.captured(5).isEmpty(), shown != reach);
            // The day named must be the nearest one the pointer could mean: within the hover
            // reach, plus a pixel for rounding, of where that day is drawn.
            EXPECT_LE(std::abs(ViewPoint(drawn(shown)).x() - at.x()), PlanChart::kHoverReach + 1);
        }
    // The pointer at rest: the tooltip event the view gets then keeps the text (the scene would
    // hide it, a moment later, for want of an item with a tooltip).
    const QPoint rest = ViewPoint(drawn(days.front()));
    const QString text = HoverAt(rest);
    ASSERT_FALSE(text.isEmpty());
    // A real pointer at rest sends this event after the move. The wait lets any pending hide run
    // before visibility is checked.
    QHelpEvent help(QEvent::ToolTip, rest, view->viewport()->mapToGlobal(rest));
    QApplication::sendEvent(view->viewport(), &help);
    QTest::qWait(500);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), text);

    // Far from every line: in the bottom right corner of the plot.
    const QRectF plot = Chart()->plotArea();
    // Three pixels inside the plot's bottom-right corner, so the probe stays on the plot and off
    // its frame.
    const QPoint corner =
        view->mapFromScene(Chart()->mapToScene(plot.bottomRight() - QPointF(3, 3)));
    EXPECT_EQ(view->hoverText(corner), QString());
    HoverAt(corner);
    // After a move onto empty plot, the tooltip must disappear within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_P(PlanChartTest, UsersLineIsDrawnOverTheEarlierOne) {
    // Only runs when an earlier line exists and spans more than one day.
    if (!earlier || earlier->GoalDay() == earlier->FirstDay())
        return;
    QLineSeries* line = Line(NameOf(*typed));
    ASSERT_NE(line, nullptr);
    const QColor colour = line->pen().color();
    const QImage picture = view->grab().toImage();
    const DayNumber first = typed->FirstDay();
    for (const double part : {0.3, 0.5, 0.7}) {
        // Days spread over the earlier line's span, where both lines are drawn.
        const DayNumber day =
            first + std::llround(part * static_cast<double>(earlier->GoalDay() - first));
        // grab() renders the whole view, so viewport coordinates are shifted by the viewport's
        // position inside it. The point uses the unclamped balance.
        const QPoint at = ViewPoint(QPointF(day, typed->BalanceOn(day))) + view->viewport()->pos();
        // Starts at the largest possible Distance. Taking the best of a 3×3 neighbourhood
        // tolerates a line drawn a pixel off the exact point.
        int nearest = 3 * 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                nearest =
                    std::min(nearest, Distance(picture.pixelColor(at + QPoint(dx, dy)), colour));
        EXPECT_LT(nearest, 60) << "the user's line is seen at day " << day;
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanChartTest, ::testing::ValuesIn(kChartCases),
                         [](const auto& info) {
                             // gtest names may hold only letters, digits and underscores, so
                             // hyphens are replaced.
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace(u'-', u'_').toStdString();
                         });

// On the logarithmic scale, however few points are allowed: each the true balance of its day,
// none of them 0, from the first positive day to the end.
TEST(PathPoints, LogarithmicStayWithinTheBoundAndAreExact) {
    // Covers the same cases without a window, calling PathPoints directly with limits from very
    // tight to the chart's own.
    for (const ChartCase& c : kChartCases) {
        const Calculation in = CalculationOf(c.treasuries, c.income, 1, 1, 1, c.balance, c.goal);
        const BalancePath path(in.Income, in.Balance, in.Goal, 1, in.WeekFactor);
        for (const int most : {4, 50, PlanChart::kMostPoints}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", at most " << most);
            const QList<QPointF> points =
                PathPoints(path, path.GoalDay(), most, BalanceScale::Logarithmic);
            EXPECT_LE(points.size(), most);
            // A zero balance on day 1 cannot go on a log scale, so the first point expected is day
            // 2.
            const DayNumber from = path.BalanceOn(1) > 0 ? 1 : 2;
            // When the goal day comes before the first drawable day, nothing is drawn at all,
            // rather than a point that is off the scale.
            if (from > path.GoalDay()) {
                EXPECT_TRUE(points.isEmpty());
                continue;
            }
            ASSERT_FALSE(points.isEmpty());
            EXPECT_EQ(points.front().x(), from);
            EXPECT_EQ(points.back().x(), path.GoalDay());
            for (qsizetype i = 0; i < points.size(); ++i) {
                const auto day = static_cast<DayNumber>(points[i].x());
                // Unlike the chart's series, these points are not capped, so y equals the day's
                // balance exactly.
                EXPECT_EQ(points[i].y(), static_cast<double>(path.BalanceOn(day)));
                EXPECT_GT(points[i].y(), 0);
                if (i > 0) {
                    EXPECT_GT(points[i].x(), points[i - 1].x());
                }
            }
        }
    }
}

// The desktop's palette switched to dark and back while the plan is open.
TEST(BalanceSteps, AsManyAsTheAxisHoldsWithTheTopLabelled) {
    // One row per input: what the axis must reach and how many steps it may take, with the
    // expected results for each scale.
    struct Steps {
        double need;
        int most;
        BalanceSteps linear;
        BalanceSteps log;
    };
    // As the limit tightens for 2147483647, the expected linear pair grows from 5e8 and 2.5e9 at
    // five steps to 1e9 and 3e9 at four, and to 5e9 for both at one. A need of 0 still gets
    // positive values on both scales.
    const Steps cases[] = {
        {600, kNoStepLimit, {200, 800}, {10, 1000}},
        {600, 2, {500, 1000}, {100, 10000}},
        {2147483647, kNoStepLimit, {5e8, 2.5e9}, {100, 1e10}},
        {2147483647, 5, {5e8, 2.5e9}, {100, 1e10}},
        {2147483647, 4, {1e9, 3e9}, {1000, 1e12}},
        {2147483647, 1, {5e9, 5e9}, {1e10, 1e10}},
        {0, kNoStepLimit, {1, 1}, {10, 10}},
    };
    for (const Steps& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.need << " in at most " << c.most << " steps");
        const BalanceSteps linear = LinearSteps(c.need, c.most);
        EXPECT_EQ(linear.Step, c.linear.Step);
        EXPECT_EQ(linear.Top, c.linear.Top);
        const BalanceSteps log = LogSteps(c.need, c.most);
        EXPECT_EQ(log.Step, c.log.Step);
        EXPECT_EQ(log.Top, c.log.Top);
    }
    // A first argument of 0 means no limit at all. When the first argument is smaller than the
    // second, as in 10 and 17, one step is still allowed.
    EXPECT_EQ(BalanceStepsThatFit(0, 15), kNoStepLimit) << "not laid out yet";
    EXPECT_EQ(BalanceStepsThatFit(97, 17), 4);
    EXPECT_EQ(BalanceStepsThatFit(10, 17), 1);
}

// On a short chart (a small screen, a large desktop font) every balance label reads whole: the
// axis takes fewer steps instead of cutting its numbers to «...» or hiding some.
TEST(PlanChartBalanceLabels, ReadWholeOnAShortChart) {
    PlanWindow plan;
    // The largest goal from zero gives the longest labels, the hardest to fit on a short axis.
    plan.showPlan(CalculationOf(0, 1, 1, 1, 1, 0, 2147483647));
    plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plan));
    auto* view = plan.findChild<PlanChart*>(QStringLiteral("ChartV"));
    ASSERT_NE(view, nullptr);
    auto* logScale = plan.findChild<QCheckBox*>(QStringLiteral("LogScaleC"));
    ASSERT_NE(logScale, nullptr);
    // Each height is tried on both scales, with the scale switched before the resize and the
    // events run after both.
    for (const int height : {170, 200, 240}) {
        for (const bool logarithmic : {false, true}) {
            SCOPED_TRACE(::testing::Message() << height << " px, log " << logarithmic);
            logScale->setChecked(logarithmic);
            view->setFixedHeight(height);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            QChart* chart = view->chart();
            const QList<QAbstractAxis*> axes = chart->axes(Qt::Vertical);
            ASSERT_EQ(axes.size(), 1);
            QStringList labels;
            if (auto* linear = qobject_cast<QCategoryAxis*>(axes.front())) {
                labels = linear->categoriesLabels();
            } else {
                const auto* log = qobject_cast<const QLogValueAxis*>(axes.front());
                ASSERT_NE(log, nullptr);
                // The expected log labels are every power of the base from the axis minimum to its
                // maximum, written without decimals.
                for (double value = log->min(); value <= log->max(); value *= log->base())
                    labels << QString::number(value, 'f', 0);
            }
            ASSERT_GE(labels.size(), 2);
            // What the chart draws left of its plot: each label whole and shown, its digits
            // compared without their groups' spaces.
            const auto digits = [](QString text) {
                text.removeIf([](QChar c) { return c.isSpace(); });
                return text;
            };
            for (QString& label : labels)
                label = digits(label);
            QStringList drawn;
            const double plotLeft = chart->plotArea().left();
            for (QGraphicsItem* item : view->scene()->items()) {
                const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
                // Only upright, visible text that ends left of the plot counts as a balance label;
                // this excludes the date labels and rotated axis titles.
                if (text != nullptr && text->isVisible() &&
                    text->mapToScene(text->boundingRect()).boundingRect().right() <= plotLeft &&
                    text->rotation() == 0)
                    drawn << digits(text->toPlainText());
            }
            for (const QString& label : labels)
                EXPECT_TRUE(drawn.contains(label))
                    << label.toStdString() << " drawn: " << drawn.join(u'|').toStdString();
            // Elided labels would end in "..." and must not appear among them.
            EXPECT_FALSE(drawn.join(u'|').contains(u"..."_s)) << drawn.join(u'|').toStdString();
        }
    }
}

TEST(PlanChartPalette, FollowsADarkDesktop) {
    // The palette is application-wide, so it is saved here and restored before the light pass.
    const QPalette original = QApplication::palette();
    PlanWindow plan;
    plan.showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plan));
    auto* view = plan.findChild<PlanChart*>(QStringLiteral("ChartV"));
    ASSERT_NE(view, nullptr);

    // check uses only EXPECT, so a failure in the dark pass still lets the palette be restored
    // afterwards.
    const auto check = [&](const char* picture, bool dark) {
        SCOPED_TRACE(picture);
        QApplication::processEvents();
        const QImage image = plan.grab().toImage();
        const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(dir + QStringLiteral("/%1.png").arg(QString::fromLatin1(picture))));
        QChart* chart = view->chart();
        // The plot's rectangle is mapped into the grabbed window's coordinates, then shrunk by 2
        // px to keep the plot's border out of the samples.
        const QRect plot = view->mapFromScene(chart->mapToScene(chart->plotArea()))
                               .boundingRect()
                               .translated(view->viewport()->mapTo(&plan, QPoint(0, 0)))
                               .adjusted(2, 2, -2, -2);
        // The plot's background: its most common colour.
        std::vector<int> lightness;
        // The median lightness of every second pixel is taken. Lines cover few pixels, so the
        // median falls on the background.
        for (int y = plot.top(); y <= plot.bottom(); y += 2)
            for (int x = plot.left(); x <= plot.right(); x += 2)
                lightness.push_back(image.pixelColor(x, y).lightness());
        std::nth_element(lightness.begin(), lightness.begin() + lightness.size() / 2,
                         lightness.end());
        const int middle = lightness[lightness.size() / 2];
        QColor background;
        // The colour of the first pixel found with exactly the median lightness, so the luminance
        // test uses a real background colour rather than an average.
        for (int y = plot.top(); y <= plot.bottom() && !background.isValid(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                if (image.pixelColor(x, y).lightness() == middle) {
                    background = image.pixelColor(x, y);
                    break;
                }
        if (dark)
            EXPECT_LT(Luminance(background), 0.1) << background.name().toStdString();
        else
            EXPECT_GT(Luminance(background), 0.7) << background.name().toStdString();
        // Each line's own colour is drawn, and stands out from the background.
        int lines = 0;
        // Each visible line must contrast at least 3:1 with the background, and more than 60 plot
        // pixels must be close to its pen colour, showing it is actually drawn.
        for (QAbstractSeries* series : chart->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            if (line == nullptr || !line->isVisible())
                continue;
            ++lines;
            const QColor colour = line->pen().color();
            EXPECT_GE(Contrast(colour, background), 3.0) << line->name().toStdString();
            int hits = 0;
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                for (int x = plot.left(); x <= plot.right(); ++x)
                    hits += Distance(image.pixelColor(x, y), colour) < 90;
            EXPECT_GT(hits, 60) << line->name().toStdString();
        }
        // The seed plan shows exactly three visible lines in both palettes.
        EXPECT_EQ(lines, 3);
        // The date labels under the plot: their strongest pixel against the background.
        double strongest = 1;
        for (int y = plot.bottom() + 6; y <= plot.bottom() + 20; ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                strongest = std::max(strongest, Contrast(image.pixelColor(x, y), background));
        EXPECT_GE(strongest, 7.0);
    };

    // Dark first, then the original palette, so the chart must also follow a switch back.
    QApplication::setPalette(DarkDesktopPalette());
    check("plan-dark", true);
    QApplication::setPalette(original);
    check("plan-light", false);
}

// What a chart shows and tells: its title, description, series with their points and pens, the
// legend's markers and the axes with their labels, in order.
QStringList ChartFacts(const PlanChart& view) {
    // Numbers are written with 'f' at the default precision, so tiny differences between two
    // charts still show when their facts are compared.
    QChart* chart = view.chart();
    QStringList facts{chart->title(), view.accessibleDescription()};
    for (QAbstractSeries* series : chart->series()) {
        QString fact =
            QStringLiteral("%1 «%2» visible %3")
                .arg(QString::fromLatin1(series->metaObject()->className()), series->name())
                .arg(series->isVisible());
        // A series with no legend marker adds nothing here, while one with a marker records its
        // visibility.
        for (const QLegendMarker* marker : chart->legend()->markers(series))
            fact += QStringLiteral(" marker %1").arg(marker->isVisible());
        if (const auto* xy = qobject_cast<const QXYSeries*>(series)) {
            fact +=
                QStringLiteral(" pen %1 %2").arg(xy->pen().color().name()).arg(xy->pen().widthF());
            for (const QPointF& point : xy->points())
                fact += QStringLiteral(" (%1, %2)").arg(point.x(), 0, 'f').arg(point.y(), 0, 'f');
        }
        facts << fact;
    }
    for (QAbstractAxis* axis : chart->axes()) {
        QString fact = QString::fromLatin1(axis->metaObject()->className()) +
                       QStringLiteral(" «%1» %2").arg(axis->titleText()).arg(axis->alignment());
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
            fact += QStringLiteral(" %1…%2 from %3")
                        .arg(categories->min(), 0, 'f')
                        .arg(categories->max(), 0, 'f')
                        .arg(categories->startValue(), 0, 'f');
            for (const QString& label : categories->categoriesLabels())
                fact +=
                    QStringLiteral(" %1@%2").arg(label).arg(categories->endValue(label), 0, 'f');
        } else if (const auto* log = qobject_cast<const QLogValueAxis*>(axis)) {
            // Log axes carry no category labels, so their range, base and minor tick count stand
            // for them.
            fact += QStringLiteral(" %1…%2 base %3 minor %4")
                        .arg(log->min(), 0, 'f')
                        .arg(log->max(), 0, 'f')
                        .arg(log->base())
                        .arg(log->minorTickCount());
        }
        facts << fact;
    }
    return facts;
}

// A chart that takes plan after plan, keeping its chart, axes and series where it can, shows and
// tells what a chart made for the last plan alone does: across what-ifs beside the main window's
// line and without, both scales, a goal reached today, and plans with and without a week earlier.
TEST(PlanChartReuse, APlanAfterOthersLooksAsOnAFreshChart) {
    // shown is the plan drawn. main, when set, adds the main window's line beside it, and
    // logarithmic picks the scale.
    struct Step {
        const char* name;
        Calculation shown;
        std::optional<Calculation> main;
        bool logarithmic;
    };
    const Calculation seed = CalculationOf(1, 10, 1, 1, 1, 300, 600);
    const Calculation largest = CalculationOf(0, 1, 1, 1, 1, 0, 2147483647);
    // The order matters: each step follows the previous one on the kept chart. It moves in and out
    // of the main window's line, to and from the largest goal, onto the log scale, through a goal
    // met today, and with and without a week earlier.
    const Step steps[] = {
        {"the seed's example", seed, std::nullopt, false},
        {"a larger goal beside it", CalculationOf(1, 10, 1, 1, 1, 300, 900), seed, false},
        {"a still larger goal", CalculationOf(1, 10, 1, 1, 1, 300, 1500), seed, false},
        {"two treasuries", CalculationOf(2, 10, 1, 1, 1, 300, 600), seed, false},
        {"the seed's example again", seed, std::nullopt, false},
        {"the largest beside the seed", largest, seed, false},
        {"the seed beside the largest", seed, largest, false},
        {"and on the logarithmic scale", seed, largest, true},
        {"a goal reached today", CalculationOf(1, 10, 1, 1, 1, 700, 600), seed, true},
        {"one treasury, the largest goal", CalculationOf(1, 1, 1, 1, 1, 0, 2147483647), seed, true},
        {"no week earlier", CalculationOf(7, 500, 1, 1, 7, 10, 517), std::nullopt, false},
        {"a week earlier again", CalculationOf(1, 500, 1, 1, 1, 10, 5170), std::nullopt, false},
        {"from nothing on the logarithmic scale", CalculationOf(0, 10, 1, 1, 1, 0, 70), seed, true},
    };
    // Builds a plan with no events. The balance is passed separately, so the earlier line can
    // start from a row's Need instead of the typed balance.
    const auto pathOf = [](const Calculation& c, Money balance) {
        return std::make_shared<PlanPath>(
            SavingsPlan({c.Treasuries, c.Income, balance, c.Goal, c.Today}, std::vector<Event>{}));
    };
    // The scale is set before the plan, in the same order for both charts. earlier and main stay
    // null when absent, so those lines disappear.
    const auto show = [&](PlanChart& view, const Step& step) {
        const Calculation& c = step.shown;
        const std::vector<EarlierRow> earlier =
            WeeksEarlier(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor, 1);
        view.setLogarithmic(step.logarithmic);
        view.setPlan(pathOf(c, c.Balance),
                     earlier.empty() ? nullptr : pathOf(c, earlier.front().Need), c.Goal,
                     step.main ? pathOf(*step.main, step.main->Balance) : nullptr);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    // The kept chart lives through all the steps. Each fresh one is shown at the same size, since
    // layout-dependent results such as label steps depend on size.
    PlanChart kept;
    kept.resize(700, 450);
    kept.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        show(kept, step);
        PlanChart fresh;
        fresh.resize(kept.size());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        show(fresh, step);
        // Every title, series, point, pen, marker and axis label must match those of a chart that
        // has only ever shown this step.
        EXPECT_EQ(ChartFacts(kept), ChartFacts(fresh));
    }
}

} // namespace
} // namespace vorek::testing
