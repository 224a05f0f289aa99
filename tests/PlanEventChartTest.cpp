// The chart of a plan with events: its points against the literal days, its marks within the
// plotted range however long the plan, and what hovering a mark says.

#include "calc/PlanPath.h"
#include "command/EventTexts.h"
#include "plan/chart/ChartPoints.h"
#include "plan/chart/PlanChart.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "tests/DarkPalette.h"
#include "tests/EventOracle.h"
#include "tests/PlanEventsFixture.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <QChart>
#include <QPalette>
#include <QScatterSeries>
#include <QScopeGuard>

#include <set>

namespace vorek::testing {
namespace {

// Each point is the true balance of its day, in order, from today to the line's end; on the
// logarithmic scale none is 0; and between two points of a plan whose bends all fit, the balance
// runs straight: every day between lies on the line between them.
TEST(PlanPathPoints, AreTheLiteralBalancesAndRunStraightBetween) {
    testinputs::RandomPlans plans(31);
    const int count = testscale::RandomCases(600);
    int straight = 0;
    for (int i = 0; i < count; ++i) {
        const testinputs::PlanCase c = plans.Next();
        const PlanPath path(SavingsPlan(c.Inputs, c.Events));
        if (path.Empty())
            continue;
        const DayNumber end = DrawnEnd(path);
        if (end - c.Inputs.Today > 3000)
            continue;
        const std::vector<oracle::LiteralDay> days = oracle::DaysLiteral(c.Inputs, c.Events, end);
        const auto literal = [&](DayNumber d) {
            return static_cast<double>(days.at(static_cast<std::size_t>(d - c.Inputs.Today)).End);
        };
        for (const BalanceScale scale : {BalanceScale::Linear, BalanceScale::Logarithmic}) {
            for (const int most : {8, PlanChart::kMostPoints}) {
                SCOPED_TRACE(::testing::Message()
                             << c << (scale == BalanceScale::Linear ? " linear" : " logarithmic")
                             << " at most " << most);
                const QList<QPointF> points = PathPoints(path, end, most, scale);
                ASSERT_LE(points.size(), most);
                for (qsizetype k = 0; k < points.size(); ++k) {
                    const auto day = static_cast<DayNumber>(points[k].x());
                    ASSERT_EQ(points[k].y(), literal(day)) << "day " << day;
                    if (scale == BalanceScale::Logarithmic) {
                        ASSERT_GT(points[k].y(), 0);
                    }
                    if (k > 0) {
                        ASSERT_GT(points[k].x(), points[k - 1].x());
                    }
                }
                if (scale == BalanceScale::Linear) {
                    ASSERT_EQ(points.front().x(), static_cast<double>(c.Inputs.Today));
                    ASSERT_EQ(points.back().x(), static_cast<double>(end));
                }
                // Short enough that every bend fits: none is left out between two points.
                if (most != PlanChart::kMostPoints || scale != BalanceScale::Linear ||
                    end - c.Inputs.Today > 400)
                    continue;
                ++straight;
                for (qsizetype k = 1; k < points.size(); ++k) {
                    const QPointF a = points[k - 1];
                    const QPointF b = points[k];
                    for (auto d = static_cast<DayNumber>(a.x()) + 1; d < b.x(); ++d)
                        ASSERT_NEAR(literal(d),
                                    a.y() + (b.y() - a.y()) * (d - a.x()) / (b.x() - a.x()),
                                    1e-6 * std::max(1.0, literal(d)))
                            << "day " << d << " between " << a.x() << " and " << b.x();
                }
            }
        }
    }
    EXPECT_GT(straight, count / 2);
}

// The largest plan with a gift once and a weekly bonus and a monthly rent without end, 306 million
// weeks: the marks stay within the plotted range, the gift among them, each repeat's an even
// choice of at most kMostMarksOfAnEvent, and hovering one names the events of its day.
TEST_F(PlanEventsFixture, TheMarksOfRepeatsWithoutEndAreAnEvenChoiceWithinTheRange) {
    Show({0, 1, 0, 2147483647, 1});
    AddEvent(Event::Deposit(1000, 5));
    AddEvent(Event::Deposit(8, 1).Repeated(Repeat::Weekly));
    AddEvent(Event::Withdrawal(15, 2).Repeated(Repeat::Monthly));
    const PlanPath& path = *plan->shownPlan()->Path;
    ASSERT_TRUE(path.Outcome().Reached());
    const std::vector<DayNumber>& marks = Chart()->eventMarkDays();
    ASSERT_FALSE(marks.empty());
    EXPECT_LE(marks.size(), static_cast<std::size_t>(2 * PlanChart::kMostMarksOfAnEvent + 1));
    EXPECT_GE(marks.size(), static_cast<std::size_t>(PlanChart::kMostMarksOfAnEvent));
    EXPECT_TRUE(std::binary_search(marks.begin(), marks.end(), DayNumber{1000}));
    EXPECT_GE(marks.front(), path.FirstDay());
    EXPECT_LE(marks.back(), path.Outcome().Day);
    EXPECT_GT(marks.back(), path.Outcome().Day - 28) << "the choice reaches the end";
    for (const DayNumber day : marks)
        EXPECT_FALSE(path.EventsBetween(day, day).empty()) << "day " << day;

    // Hovering the gift's mark: its day and its event.
    QScatterSeries* series = nullptr;
    for (QAbstractSeries* s : Chart()->chart()->series())
        if (s->name() == QStringLiteral("События"))
            series = qobject_cast<QScatterSeries*>(s);
    ASSERT_NE(series, nullptr);
    const auto index =
        std::lower_bound(marks.begin(), marks.end(), DayNumber{1000}) - marks.begin();
    const QPointF at = Chart()->chart()->mapToPosition(series->at(index), series);
    const QPoint view = Chart()->mapFromScene(Chart()->chart()->mapToScene(at));
    const QString hover = Chart()->hoverText(view);
    EXPECT_TRUE(hover.startsWith(QStringLiteral("События ")));
    EXPECT_TRUE(hover.contains(EventText(Event::Deposit(1000, 5), RussianLocale())))
        << hover.toStdString();
}

// The event that cannot happen: the line ends the day before it, its mark stands on its day, and
// hovering it says why; today's own, with no line at all, in words.
TEST_F(PlanEventsFixture, TheEventThatCannotHappenIsMarkedAndSaid) {
    Show({0, 2, 38, 1000, 1});
    AddEvent(Event::Withdrawal(43, 200));
    const QString why = QStringLiteral("2/3/1: на счёте 120 $, снять 200 $ нельзя");
    const QLineSeries* line = SeriesNamed(BalanceLineName(38));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points().back(), QPointF(42, 120));
    QXYSeries* failure = nullptr;
    for (QAbstractSeries* s : Chart()->chart()->series())
        if (s->name() == QStringLiteral("Событие, которое не выйдет"))
            failure = qobject_cast<QXYSeries*>(s);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->at(0), QPointF(43, 120));
    const QPointF at = Chart()->chart()->mapToPosition(failure->at(0), failure);
    EXPECT_EQ(Chart()->hoverText(Chart()->mapFromScene(Chart()->chart()->mapToScene(at))), why);
    EXPECT_TRUE(Chart()->chart()->title().contains(QStringLiteral("не наберётся: ") + why));
    EXPECT_TRUE(Chart()->accessibleDescription().contains(why));

    plan->eventsPanel()->table()->selectRow(0);
    FillEditor(Event::Withdrawal(1, 500));
    QTest::mouseClick(plan->eventsPanel()->replaceButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(Chart()->chart()->series().isEmpty());
    EXPECT_EQ(Chart()->accessibleDescription(),
              QStringLiteral("Цель не наберётся: 1/1/1: на счёте 38 $, снять 500 $ нельзя"));
}

// On a dark desktop, the chart with its marks and another scenario's line is dark too: the marks
// and every line stand out from its background, and the events' page follows the palette.
TEST_F(PlanEventsFixture, TheMarksAndTheScenariosReadOnADarkDesktop) {
    const QPalette desktop = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    QApplication::setPalette(DarkDesktopPalette());
    Show({1, 10, 300, 600, 1});
    AddEvent(Event::Deposit(8, 50));
    QTest::mouseClick(plan->scenariosPanel()->copyButton(), Qt::LeftButton);
    Settle();
    AddEvent(Event::Purchase(1, 2, 50));
    AddEvent(Event::Withdrawal(10, 20).Repeated(Repeat::Weekly));
    Settle();
    ASSERT_EQ(Chart()->chart()->theme(), QChart::ChartThemeDark);
    const QImage image = plan->grab().toImage();
    const QPoint chartAt = Chart()->viewport()->mapTo(plan.get(), QPoint(0, 0));
    const auto pixelOf = [&](QXYSeries* series, qsizetype i) {
        const QPointF at = Chart()->chart()->mapToPosition(series->at(i), series);
        return image.pixelColor(Chart()->mapFromScene(Chart()->chart()->mapToScene(at)) + chartAt);
    };
    for (QAbstractSeries* s : Chart()->chart()->series()) {
        auto* series = qobject_cast<QXYSeries*>(s);
        if (series == nullptr || !series->isVisible() || series->count() == 0 ||
            series->name() == QStringLiteral("Цель"))
            continue;
        SCOPED_TRACE(series->name().toStdString());
        // Drawn in its own colour, light on the dark plot.
        EXPECT_GT(series->color().lightness(), 100);
        EXPECT_GT(pixelOf(series, series->count() - 1).lightness(), 80);
    }
    SavePicture(QStringLiteral("plan-events-dark"));
}

} // namespace
} // namespace vorek::testing
