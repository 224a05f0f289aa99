// The plan window: its rows, tables and chart against the calculation, the CSV file, the keyboard,
// and how the main window opens, feeds and closes it.

#include "app/AttachPlan.h"
#include "app/PlanLink.h"
#include "calc/BalancePath.h"
#include "calc/WhatIf.h"
#include "command/Calculation.h"
#include "plan/PlanFactory.h"
#include "plan/PlanWindow.h"
#include "plan/chart/PlanChart.h"
#include "plan/share/PlanSharing.h"
#include "plan/weeks/WeekTable.h"
#include "report/CsvExport.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"
#include "tests/FormFixture.h"
#include "tests/Oracle.h"
#include "tests/ParamName.h"
#include "tests/Pictures.h"
#include "tests/PlanTabStops.h"
#include "tests/ScreenReader.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

// Tests that check each part of the plan window against the calculation and against an independent
// day-by-day projection: the per-week rows, the scrolling table model over them, the chart points,
// the earlier-weeks and treasury tables, the CSV file, the clipboard, the chart's hover text, the
// tab order and a rendered picture. The Case rows feed both a BalancePath (PathOf) and the main
// window's Calculation (CalculationFor), so every check compares two routes from the same inputs.
// PlanWindowTest swaps every message box and file dialog for lambdas that record what they are
// given and answer from the fixture's fields, so each test sets chosen, confirm and cancel before
// calling saveCsv. MainWindowPlan instead drives the plan through the main window, as AttachPlan
// links it, with Ctrl+G, the action and the form's fields.
struct Case {
    const char* name;
    // Turned into the weekly growth factor by WeekFactor; the seed example's one treasury grows
    // 1.1 a week.
    std::int32_t treasuries;
    Money income;
    Money balance;
    // The day number the plan starts from; it may be below 1, as kBeforeDay1's -20 shows.
    DayNumber today;
    Money goal;
};

// Names the case in test output and in the names ctest gives the tests.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Shared because WeekRows and the table model are built from the shared path; the argument order
// (income, balance, goal, today, factor) differs from the field order of Case.
std::shared_ptr<BalancePath> PathOf(const Case& c) {
    return std::make_shared<BalancePath>(c.income, c.balance, c.goal, c.today,
                                         WeekFactor(c.treasuries));
}

// What the main window computes for these inputs, typed as month 1, week 1 and the day number as
// the day of that week (which runs on to it).
Calculation CalculationFor(const Case& c) {
    // Every value is narrowed to 32 bits as the main window's fields hold them, so the cases keep
    // to that range: kLargest's goal 2147483647 is the largest such value.
    return CalculationOf(c.treasuries, static_cast<std::int32_t>(c.income), 1, 1,
                         static_cast<std::int32_t>(c.today), static_cast<std::int32_t>(c.balance),
                         static_cast<std::int32_t>(c.goal));
}

const Case kSeedExample{"seed example", 1, 10, 300, 1, 600};
// Income 1 from a balance of 0 with no treasury: the plan with the most weeks, 306,783,379 of them
// as the test below counts.
const Case kLargest{"income 1, goal 2147483647", 0, 1, 0, 1, 2147483647};
const Case kNoTreasuries{"no treasuries, goal 900", 0, 50, 0, 1, 900};
const Case kSevenFromDay7{"seven treasuries from day 7", 7, 500, 10, 7, 517};
const Case kMidWeek{"from the middle of a week", 2, 3, 5, 10, 5000};
// The balance 700 already exceeds the goal 600 on the first day.
const Case kGoalReached{"goal already reached", 3, 10, 700, 4, 600};
const Case kBeforeDay1{"before day 1", 1, 7, 0, -20, 2000};
// The slowest growth with a factor above 1: the most week starts.
const Case kOneTreasuryLargest{"one treasury, income 1, largest goal", 1, 1, 0, 1, 2147483647};

// Small enough to project day by day.
const Case kSmallCases[] = {kSeedExample, kNoTreasuries, kSevenFromDay7,     kMidWeek,
                            kGoalReached, kBeforeDay1,   kOneTreasuryLargest};

// Runs the day-by-day comparison once for each entry of kSmallCases; kLargest is left out, as its
// projection would run to over two billion days.
class WeekRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(WeekRowsTest, EveryRowMatchesTheDayByDayProjection) {
    const Case c = GetParam();
    const auto path = PathOf(c);
    const WeekRows rows(path);
    // The day the goal is reached, computed apart from WeekRows so the goal marking can be
    // checked.
    const DayNumber reach =
        ReachDay(c.income, c.balance, c.goal, c.today, WeekFactor(c.treasuries));
    // The projection runs on to the end of the goal's week, so the last row's week-end balance can
    // be looked up too.
    const DayNumber lastDay = LastDayOfWeek(reach);
    const std::vector<Balance> literal =
        oracle::BalancesLiteral(c.income, c.balance, c.today, WeekFactor(c.treasuries), lastDay);
    // The oracle's vector starts at today, so day d sits at index d - today; at() fails the test
    // on an index past its end rather than reading past it.
    const auto on = [&](DayNumber d) { return literal.at(static_cast<std::size_t>(d - c.today)); };

    // Both the count of rows expected so far and the index of the next row to check.
    std::int64_t expected = 0;
    for (DayNumber d = c.today; d <= lastDay; ++d) {
        // Rows begin on today and on each later week start; every other day is skipped.
        if (d != c.today && !StartsWeek(d))
            continue;
        // Fatal, so that At is never called with an index past the rows WeekRows holds.
        ASSERT_LT(expected, rows.Count());
        const WeekRow row = rows.At(expected);
        SCOPED_TRACE(::testing::Message() << "row " << expected << ", day " << d);
        EXPECT_EQ(row.FirstDay, d);
        EXPECT_EQ(row.AfterStart, on(d));
        // Today's row has no week start behind it, so it has no Added value; on a week start Added
        // is the growth beyond the day's income: in the seed example day 8 gives 406 - 360 - 10 =
        // 36.
        if (d == c.today)
            EXPECT_FALSE(row.Added.has_value());
        else
            EXPECT_EQ(row.Added, on(d) - on(d - 1) - c.income);
        EXPECT_EQ(row.AtWeekEnd, on(LastDayOfWeek(d)));
        // The goal row is the one whose span, from its first day to its week's last, holds the
        // reach day.
        const bool holdsGoal = reach >= d && reach <= LastDayOfWeek(d);
        EXPECT_EQ(row.HoldsGoalDay, holdsGoal);
        ++expected;
    }
    // No rows may follow the goal's week.
    EXPECT_EQ(rows.Count(), expected);
}

INSTANTIATE_TEST_SUITE_P(Plans, WeekRowsTest, ::testing::ValuesIn(kSmallCases),
                         vorek::testing::ParamName());

TEST(WeekRows, LargestPlanHasItsWeeksAndExactEnds) {
    // With income 1 from 1/1/1 and a balance of 0, day d ends with d - 1.
    const WeekRows rows(PathOf(kLargest));
    // One row for day 1 and one per week start after it: the last start is 1 + 7 * 306,783,378 =
    // 2147483647.
    ASSERT_EQ(rows.Count(), 306'783'379);
    // Fields in the order FirstDay, AfterStart, Added, AtWeekEnd, HoldsGoalDay; day 7 ends with 6,
    // and with no treasury the week start on day 8 adds nothing beyond the income, so Added is 0.
    EXPECT_EQ(rows.At(0), (WeekRow{1, 0, std::nullopt, 6, false}));
    EXPECT_EQ(rows.At(1), (WeekRow{8, 7, 0, 13, false}));
    const DayNumber lastStart = 1 + 7 * DayNumber{306'783'378};
    ASSERT_EQ(lastStart, 2147483647);
    // The week-end balance of the last row, 2147483652 on day 2147483653, is past the 32-bit
    // range, so Balance must hold wider values; the goal 2147483647 falls on day 2147483648,
    // inside this last week.
    EXPECT_EQ(rows.At(rows.Count() - 1),
              (WeekRow{lastStart, Balance{2147483646}, 0, Balance{2147483652}, true}));
    // Only the last row marks the goal.
    EXPECT_FALSE(rows.At(rows.Count() - 2).HoldsGoalDay);
}

TEST(WeekRows, CellsShowDateDayAndBalances) {
    const WeekRows rows(PathOf(kSeedExample));
    const WeekRow first = rows.At(0);
    // Columns run date, day number, balance after the week start, added, balance at week end.
    EXPECT_EQ(WeekRows::Cell(first, 0), QStringLiteral("1/1/1"));
    // The first row has no Added value and shows a dash instead.
    EXPECT_EQ(WeekRows::Cell(first, 3), QStringLiteral("—"));
    // Day 22 is 1/4/1: the balance 582 of day 21 becomes trunc(582 * 1.1 + 10) = 650.
    const WeekRow last = rows.At(3);
    QStringList cells;
    for (int column = 0; column < WeekRows::kColumnCount; ++column)
        cells << WeekRows::Cell(last, column);
    // 58 is 650 - 582 - 10, and 710 is 650 plus six more days of income 10.
    EXPECT_EQ(cells, (QStringList{u"1/4/1"_s, u"22"_s, u"650"_s, u"58"_s, u"710"_s}));
}

TEST(WeekTableModel, WindowShowsAbsoluteRowsAndMarksTheGoalRow) {
    WeekTableModel model;
    model.setRows(std::make_shared<WeekRows>(PathOf(kLargest)));
    // The model shows a window of 20 rows out of the 306,783,379, starting at its offset.
    model.setWindowRows(20);
    EXPECT_EQ(model.rowCount(), 20);
    // An offset past the end is clamped so that the window's last row is the plan's last row.
    model.setOffset(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(model.offset(), 306'783'379 - 20);
    const QModelIndex last = model.index(19, 1);
    // Digits in groups of three, parted by no-break spaces.
    EXPECT_EQ(model.data(last).toString(), QStringLiteral("2\u00a0147\u00a0483\u00a0647"));
    // The vertical header counts absolute rows from 1, and the goal row carries its mark after the
    // number.
    EXPECT_EQ(model.headerData(19, Qt::Vertical).toString(),
              QStringLiteral("306\u00a0783\u00a0379 цель"));
    // Only the goal row is given a background; its neighbour has none.
    EXPECT_TRUE(model.data(last, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(18, 1), Qt::BackgroundRole).isValid());
    // A negative offset is clamped to 0, which brings row number 1 back to the top.
    model.setOffset(-5);
    EXPECT_EQ(model.offset(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
}

TEST(PathPoints, StayWithinTheBoundAndAreExact) {
    for (const Case& c : {kLargest, kSeedExample, kOneTreasuryLargest, kMidWeek}) {
        SCOPED_TRACE(c.name);
        const auto path = PathOf(c);
        // The points run from the first day to the goal day, at most kMostPoints of them.
        const QList<QPointF> points = PathPoints(*path, path->GoalDay(), PlanChart::kMostPoints);
        ASSERT_GE(points.size(), 1);
        EXPECT_LE(points.size(), PlanChart::kMostPoints);
        EXPECT_EQ(points.front().x(), static_cast<double>(path->FirstDay()));
        EXPECT_EQ(points.back().x(), static_cast<double>(path->GoalDay()));
        for (const QPointF& p : points) {
            // Each x must be a whole day number; doubles hold every day number here exactly, as
            // all are far below 2 to the 53rd.
            const auto day = static_cast<DayNumber>(p.x());
            ASSERT_EQ(static_cast<double>(day), p.x());
            // Each y is the exact balance on its day, not a value read off a line between points.
            ASSERT_EQ(p.y(), static_cast<double>(path->BalanceOn(day))) << "day " << day;
        }
    }
}

TEST(PathPoints, ThinTheWeekStartsWhenThereAreTooMany) {
    const auto path = PathOf(kOneTreasuryLargest);
    // More week starts than the point budget of 50, so the points must be thinned.
    ASSERT_GT(path->WeekStartCount(), 100);
    const QList<QPointF> points = PathPoints(*path, path->GoalDay(), 50);
    EXPECT_LE(points.size(), 50);
    // Thinning still uses at least 40 of the 50 points, so the line keeps its shape.
    EXPECT_GE(points.size(), 40);
}

// The window on its own, with dialogs that never wait.
class PlanWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every message box is recorded in boxes instead of shown, and the hook in place before is
        // kept to be put back in TearDown.
        previousHook_ = SetMessageBoxHook(
            [this](QWidget*, const QString& text, const QString&) { boxes.push_back(text); });
        plan = std::make_unique<PlanWindow>();
        // ChooseFile answers with whatever path the test put in chosen, with ReplaceAsked set;
        // Confirm records the question and answers with confirm; OnProgress counts its calls and
        // cancels the dialog when cancel is set; no print dialog is given.
        plan->sharing()->setDialogs({.ChooseFile =
                                         [this](QWidget*, const SaveRequest&) {
                                             return SaveChoice{.Path = chosen,
                                                               .ReplaceAsked = true};
                                         },
                                     .Confirm =
                                         [this](QWidget*, const QString& question) {
                                             questions.push_back(question);
                                             return confirm;
                                         },
                                     .OnProgress =
                                         [this](QProgressDialog& progress) {
                                             ++progressSteps;
                                             if (cancel)
                                                 progress.cancel();
                                         },
                                     .Print = nullptr});
    }
    void TearDown() override {
        // The window goes before the hook is restored, so a box it raises while being destroyed
        // still lands in this fixture's lambda.
        plan.reset();
        SetMessageBoxHook(previousHook_);
    }
    // Finds a child by its object name; the check is not fatal, so a missing part is reported and
    // the test goes on with a null pointer.
    template <class W> W* Part(const char* name) const {
        W* w = plan->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no part named " << name;
        return w;
    }
    // A missing cell gives an empty string, so rows holding only a note in their first cell still
    // compare.
    static QStringList RowTexts(const QTableWidget* table, int row) {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return texts;
    }

    std::unique_ptr<PlanWindow> plan;
    std::vector<QString> boxes;
    std::vector<QString> questions;
    QString chosen;
    bool confirm = true;
    bool cancel = false;
    int progressSteps = 0;

private:
    MessageBoxHook previousHook_;
};

TEST_F(PlanWindowTest, EarlierRowsMatchTheCalculationAndRowOneTheSearch) {
    for (const Case& c : {kSeedExample, kNoTreasuries, kMidWeek, kOneTreasuryLargest, kLargest}) {
        SCOPED_TRACE(c.name);
        const Calculation in = CalculationFor(c);
        plan->showPlan(in);
        const auto* table = Part<QTableWidget>("EarlierV");
        // Up to eight rows, one for each whole week the goal could be reached earlier.
        const std::vector<EarlierRow> rows =
            WeeksEarlier(c.income, c.balance, c.goal, c.today, in.WeekFactor, 8);
        ASSERT_FALSE(rows.empty());
        ASSERT_EQ(in.Outcome, SearchOutcome::Found);
        // The one-week-earlier row needs exactly the main window's answer, and its last two cells
        // are that need and the need minus today's balance.
        EXPECT_EQ(rows.front().Need, in.Answer);
        EXPECT_EQ(RowTexts(table, 0).mid(2),
                  (QStringList{NumberText(in.Answer), NumberText(in.Answer - c.balance)}));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const EarlierRow& r = rows[i];
            EXPECT_EQ(
                RowTexts(table, static_cast<int>(i)),
                (QStringList{QString::number(r.Weeks),
                             QStringLiteral("%1 (день %2)")
                                 .arg(DateText(r.TargetDay), RussianLocale().toString(r.TargetDay)),
                             NumberText(r.Need), NumberText(r.Missing)}));
            // Each row's target day lies a whole number of weeks before the calculation's base
            // day.
            EXPECT_EQ(r.TargetDay, in.BaseDay - 7 * r.Weeks);
        }
        // Fewer than eight rows end with a note, eight with none.
        EXPECT_EQ(table->rowCount(), rows.size() == 8 ? 8 : static_cast<int>(rows.size()) + 1);
    }
}

// The seed's example, worked out by hand from the rules: income 10 a day from 300 on 1/1/1, goal
// 600, one treasury (1.1 a week). Day 7 holds 360, the week start of day 8 gives
// trunc(360 * 1.1 + 10) = 406, day 14 holds 466, day 15 gives 522, day 21 holds 582 and day 22
// gives 650: the goal on day 22, 1/4/1.
// - A week earlier, day 15: 365 gives 425 on day 7, 477 on day 8, 537 on day 14 and
//   trunc(537 * 1.1 + 10) = 600 on day 15; 364 gives 599. Two weeks, day 8: 477 gives 537 on
//   day 7 and 600 on day 8; 476 gives 599. Three weeks, day 1: only the goal itself. Four weeks
//   would be before today.
// - No treasury: 300 + 10 * (n - 1) reaches 600 on day 31, 2/1/3. Two (1.2, held just below it):
//   day 8 gives trunc(441.99...) = 441, day 14 holds 501, day 15 gives 611. Three (1.3): 478 on
//   day 8, 538 on day 14, 709 on day 15. Six (1.6): 586 on day 8, 596 on day 9, 606 on day 10,
//   1/2/3. So two treasuries are the fewest that reach the goal a week earlier.
TEST_F(PlanWindowTest, SeedExampleRowsAsWorkedOutByHand) {
    plan->showPlan(CalculationFor(kSeedExample));
    const auto* earlier = Part<QTableWidget>("EarlierV");
    // Three week rows and the note, in the fourth row.
    ASSERT_EQ(earlier->rowCount(), 4);
    // Missing is the need less today's balance: 365 - 300 = 65.
    EXPECT_EQ(RowTexts(earlier, 0), (QStringList{u"1"_s, u"1/3/1 (день 15)"_s, u"365"_s, u"65"_s}));
    EXPECT_EQ(RowTexts(earlier, 1), (QStringList{u"2"_s, u"1/2/1 (день 8)"_s, u"477"_s, u"177"_s}));
    EXPECT_EQ(RowTexts(earlier, 2), (QStringList{u"3"_s, u"1/1/1 (день 1)"_s, u"600"_s, u"300"_s}));
    EXPECT_EQ(earlier->item(3, 0)->text(),
              QStringLiteral("На 4 нед. раньше не выйти ни с какой суммой на счёте"));

    const auto* treasuries = Part<QTableWidget>("TreasuriesV");
    // Five treasury counts and a closing note.
    ASSERT_EQ(treasuries->rowCount(), 6);
    EXPECT_EQ(RowTexts(treasuries, 0),
              (QStringList{u"0"_s, u"2/1/3 (день 31)"_s, u"на 9 дн. позже"_s}));
    EXPECT_EQ(RowTexts(treasuries, 1),
              (QStringList{u"1 (сейчас)"_s, u"1/4/1 (день 22)"_s, u"так же"_s}));
    EXPECT_EQ(RowTexts(treasuries, 2),
              (QStringList{u"2"_s, u"1/3/1 (день 15)"_s, u"на 7 дн. раньше"_s}));
    EXPECT_EQ(RowTexts(treasuries, 3),
              (QStringList{u"3"_s, u"1/3/1 (день 15)"_s, u"на 7 дн. раньше"_s}));
    // Day 10 against day 22 is twelve days earlier.
    EXPECT_EQ(RowTexts(treasuries, 4),
              (QStringList{u"6"_s, u"1/2/3 (день 10)"_s, u"на 12 дн. раньше"_s}));
    // The note names the fewest treasuries that reach the goal a week earlier, with today's
    // balance left as it is.
    EXPECT_EQ(treasuries->item(5, 0)->text(),
              QStringLiteral("На неделю раньше (к 1/3/1) с 300 $ на счёте: от 2 сокровищниц"));
}

TEST_F(PlanWindowTest, NoEarlierWeekSaysSo) {
    plan->showPlan(CalculationFor(kSevenFromDay7));
    const auto* table = Part<QTableWidget>("EarlierV");
    // No earlier week at all: a single row holding only the note.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Неделю урезать нельзя"));
}

TEST_F(PlanWindowTest, TreasuryRowsMatchTheCalculation) {
    const Case c{"three treasuries", 3, 20, 100, 5, 100000};
    const Calculation in = CalculationFor(c);
    plan->showPlan(in);
    const auto* table = Part<QTableWidget>("TreasuriesV");
    // For three treasuries the rows hold two, three, four, five and eight: one less, the current
    // count, one and two more, and five more, as 0, 1, 2, 3 and 6 are for the seed's one treasury.
    const std::int32_t counts[] = {2, 3, 4, 5, 8};
    ASSERT_EQ(table->rowCount(), 6);
    for (int i = 0; i < 5; ++i) {
        const DayNumber day =
            ReachDayWithTreasuries(counts[i], c.income, c.balance, c.goal, c.today);
        EXPECT_EQ(table->item(i, 1)->text(),
                  QStringLiteral("%1 (день %2)").arg(DateText(day)).arg(day));
        // Only the start of the cell is compared, as the current count carries a mark after its
        // number.
        EXPECT_TRUE(table->item(i, 0)->text().startsWith(QString::number(counts[i])));
    }
    // The fewest treasuries that reach the goal by a week before the base day; the note must end
    // with that count.
    const std::optional<std::int32_t> least =
        LeastTreasuriesBy(c.income, c.balance, c.goal, c.today, in.BaseDay - 7);
    ASSERT_TRUE(least.has_value());
    EXPECT_TRUE(
        table->item(5, 0)->text().endsWith(QStringLiteral("от %1 сокровищниц").arg(*least)));

    // No treasuries: no row for -1; a week earlier than today is out of reach of any count.
    plan->showPlan(CalculationFor(kGoalReached));
    // With three treasuries the first row is two, one less than the current count.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("2"));
    plan->showPlan(CalculationFor({"none", 0, 10, 0, 1, 30}));
    // Without the row for -1 there are four count rows and the note.
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("0 (сейчас)"));
    EXPECT_EQ(table->item(4, 0)->text(),
              QStringLiteral("Неделю урезать нельзя: до цели меньше недели"));
    // A week earlier is today's week, before its week start: no count reaches the goal by then.
    plan->showPlan(CalculationFor({"within today's week", 0, 10, 0, 2, 80}));
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_TRUE(
        table->item(4, 0)->text().endsWith(QStringLiteral("ни с каким числом сокровищниц")));
}

TEST_F(PlanWindowTest, ChartSeriesStayWithinThePointBound) {
    plan->showPlan(CalculationFor(kLargest));
    auto* chart = Part<PlanChart>("ChartV");
    int lines = 0;
    // Only visible line series count toward the three lines.
    for (QAbstractSeries* series : chart->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line != nullptr && line->isVisible()) {
            ++lines;
            EXPECT_LE(line->count(), PlanChart::kMostPoints) << line->name().toStdString();
        }
    EXPECT_EQ(lines, 3); // the goal, the balance typed, the least balance a week earlier
    // With the logarithmic scale on, every series, whatever its kind, must keep its points at 1 or
    // above.
    Part<QCheckBox>("LogScaleC")->setChecked(true);
    for (QAbstractSeries* series : chart->chart()->series())
        for (const QPointF& p : static_cast<QXYSeries*>(series)->points())
            ASSERT_GE(p.y(), 1.0) << "a logarithmic axis starts at 1";
}

// The seed's example as a spreadsheet reads it: the day number, the date in three number columns,
// an empty cell where the first row has no week start, and the goal's week marked.
TEST(CsvExport, SeedExampleLinesAsASpreadsheetReadsThem) {
    const WeekRows rows(PathOf(kSeedExample));
    // An in-memory device, so the written bytes can be compared without a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_EQ(WriteWeeksCsv(rows, buffer, ';').Result, ExportResult::Written);
    const QByteArray bytes = buffer.data();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    // Fields run day number, month, week, day of the week, balance after the week start, added,
    // balance at week end and the goal mark; today's row leaves Added empty, and the final newline
    // leaves an empty last string.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split(u'\n'),
              (QStringList{u"День;Месяц;Неделя;День недели;Баланс после начала недели;"_s
                           u"Прибавка сверх дохода;Баланс в конце недели;Цель"_s,
                           u"1;1;1;1;300;;360;"_s, u"8;1;2;1;406;36;466;"_s,
                           u"15;1;3;1;522;46;582;"_s, u"22;1;4;1;650;58;710;цель"_s, u""_s}));
    // The default separator depends on the locale: ';' for Russian and German, ',' for US English.
    EXPECT_EQ(DefaultCsvSeparator(QLocale(QLocale::Russian, QLocale::Russia)), ';');
    EXPECT_EQ(DefaultCsvSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), ',');
    EXPECT_EQ(DefaultCsvSeparator(QLocale(QLocale::German, QLocale::Germany)), ';');
}

TEST_F(PlanWindowTest, CsvRoundTripGivesEveryRow) {
    const Case c = kOneTreasuryLargest;
    plan->showPlan(CalculationFor(c));
    QTemporaryDir dir;
    chosen = dir.filePath(QStringLiteral("план.csv"));
    ASSERT_TRUE(plan->sharing()->saveCsv());
    // This plan's file is written without a box and without the size question, so it stays below
    // the question's threshold.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(questions.empty());
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skipping empty parts drops the string after the final newline.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
    const WeekRows rows(PathOf(c));
    // The header and one line per week row.
    ASSERT_EQ(lines.size(), rows.Count() + 1);
    // Without a separator chosen, the file uses the default locale's.
    const char separator = DefaultCsvSeparator(QLocale());
    EXPECT_EQ(lines[0], CsvHeader(separator));
    for (std::int64_t i = 0; i < rows.Count(); ++i) {
        const QStringList cells = lines[i + 1].split(QChar::fromLatin1(separator));
        ASSERT_EQ(cells.size(), 8);
        const WeekRow row = rows.At(i);
        const DateParts date = DatePartsOf(row.FirstDay);
        EXPECT_EQ(cells[0].toLongLong(), row.FirstDay);
        EXPECT_EQ(cells[1].toLongLong(), date.Month);
        EXPECT_EQ(cells[2].toLongLong(), date.Week);
        EXPECT_EQ(cells[3].toLongLong(), date.Day);
        EXPECT_EQ(cells[4].toULongLong(), row.AfterStart);
        EXPECT_EQ(cells[5], row.Added ? QString::number(*row.Added) : QString());
        EXPECT_EQ(cells[6].toULongLong(), row.AtWeekEnd);
        EXPECT_EQ(cells[7], row.HoldsGoalDay ? QStringLiteral("цель") : QString());
    }
    // Only the chosen file is left in the folder: nothing else written beside it survives.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("план.csv")});
    // The size the question before a large file names.
    const double estimate = static_cast<double>(EstimatedCsvSize(rows, separator));
    // The estimate the size question quotes must come within five per cent of the real size.
    EXPECT_NEAR(estimate / static_cast<double>(file.size()), 1.0, 0.05);
}

TEST_F(PlanWindowTest, UnwritablePlaceShowsTheFileAndLeavesNothing) {
    plan->showPlan(CalculationFor(kSeedExample));
    QTemporaryDir dir;
    // A regular file, used below as though it were a folder.
    const QString regular = dir.filePath(QStringLiteral("not-a-folder"));
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Root writes through any permission; inside a file, or in /proc, nothing can be created.
    for (const QString& path :
         {regular + QStringLiteral("/plan.csv"), QStringLiteral("/proc/vorek-plan.csv")}) {
        SCOPED_TRACE(path.toStdString());
        boxes.clear();
        chosen = path;
        EXPECT_FALSE(plan->sharing()->saveCsv());
        // Each failure shows exactly one box, naming the path with the platform's separators.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(path)));
        EXPECT_FALSE(QFile::exists(path));
    }
    // The failed exports leave nothing in the folder beside the regular file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("not-a-folder")});
}

TEST_F(PlanWindowTest, LargePlanAsksWithTheSizeAndCancelLeavesNothing) {
    // 1.43 million weeks: above the question's threshold.
    plan->showPlan(CalculationFor({"ten million", 0, 1, 0, 1, 10'000'000}));
    QTemporaryDir dir;
    chosen = dir.filePath(QStringLiteral("plan.csv"));
    confirm = false;
    EXPECT_FALSE(plan->sharing()->saveCsv());
    ASSERT_EQ(questions.size(), 1u);
    // Day d ends with d - 1, so the goal 10,000,000 comes on day 10,000,001; the last week start
    // is 1 + 7 * 1,428,571 = 9,999,998, giving 1,428,572 rows, written with no-break spaces
    // between the groups of digits.
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("В плане 1\u00a0428\u00a0572 строки:")))
        << questions[0].toStdString();
    // The size uses the Russian decimal comma.
    EXPECT_TRUE(questions[0].contains(QStringLiteral("50,7 МБ"))) << questions[0].toStdString();
    // Declining the question stops the export before any progress step.
    EXPECT_EQ(progressSteps, 0);

    confirm = true;
    // This time the question is accepted, but the first progress step cancels the export.
    cancel = true;
    EXPECT_FALSE(plan->sharing()->saveCsv());
    EXPECT_EQ(progressSteps, 1);
    EXPECT_TRUE(boxes.empty());
    // Hidden files are listed too, so no partial or temporary file may remain.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PlanWindowTest, ExistingFileStaysWhenTheExportIsCancelled) {
    plan->showPlan(CalculationFor({"a hundred thousand", 0, 1, 0, 1, 700'000}));
    QTemporaryDir dir;
    chosen = dir.filePath(QStringLiteral("plan.csv"));
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older");
    }
    // The export is cancelled at its first progress step, after the old file already exists.
    cancel = true;
    EXPECT_FALSE(plan->sharing()->saveCsv());
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("older"));
    // Only the old file remains: no temporary copy is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A read-only file's error names the file itself: the box names it no second time. Root writes
// through permissions, but not into a sysctl that is read-only for everyone.
TEST_F(PlanWindowTest, ReadOnlyFileIsNamedOnceAndKeptAsItWas) {
    plan->showPlan(CalculationFor(kSeedExample));
    QStringList paths{QStringLiteral("/proc/sys/kernel/osrelease")};
    QTemporaryDir dir;
    const QString mine = dir.filePath(QStringLiteral("plan.csv"));
    // Only a user other than root can be kept out of a file by its permissions, so the own file is
    // tried only then.
    if (geteuid() != 0) {
        QFile file(mine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner));
        // The folder is made unwritable as well, so no file can be created beside the read-only
        // one either.
        ASSERT_TRUE(
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        paths << mine;
    }
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isWritable());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        boxes.clear();
        chosen = path;
        EXPECT_FALSE(plan->sharing()->saveCsv());
        ASSERT_EQ(boxes.size(), 1u);
        // The path appears exactly once in the box's text.
        EXPECT_EQ(boxes[0].count(QDir::toNativeSeparators(path)), 1) << boxes[0].toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
    // Gives the folder its write permission back, so QTemporaryDir can remove it.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The progress dialog's title bar holds its whole title: the title in bold beside the window's
// icon and three buttons, each a square of two lines.
TEST_F(PlanWindowTest, ProgressTitleFitsItsTitleBar) {
    plan->showPlan(CalculationFor(kSeedExample));
    QTemporaryDir dir;
    chosen = dir.filePath(QStringLiteral("plan.csv"));
    QString title;
    int width = 0;
    QFont font;
    // Replaces the fixture's dialogs: no question is asked, and the one progress step shows the
    // dialog and records its title, width and font.
    plan->sharing()->setDialogs(
        {.ChooseFile = [this](QWidget*, const SaveRequest&) { return SaveChoice{chosen}; },
         .Confirm = nullptr,
         .OnProgress =
             [&](QProgressDialog& progress) {
                 progress.show();
                 title = progress.windowTitle();
                 width = progress.width();
                 font = progress.font();
             },
         .Print = nullptr});
    ASSERT_TRUE(plan->sharing()->saveCsv());
    EXPECT_EQ(title.toStdString(), "Сохранение плана");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Four squares, the icon and three buttons, each two lines high: 4 * 2 * height beside the
    // bold title.
    EXPECT_GE(width, metrics.horizontalAdvance(title) + 4 * 2 * metrics.height());
}

// Each number before a noun gives it the form Russian wants after that number (the question
// before a large file is checked with it, above).
TEST_F(PlanWindowTest, NounsTakeTheFormOfTheirNumber) {
    plan->showPlan(CalculationFor({"ten million", 0, 1, 0, 1, 10'000'000}));
    plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    auto* view = Part<WeekTableView>("WeeksV");
    const std::pair<std::int64_t, const char*> copies[] = {
        {1'000'001, "Выделена 1\u00a0000\u00a0001 строка:"},
        {1'000'003, "Выделено 1\u00a0000\u00a0003 строки:"},
        {1'000'011, "Выделено 1\u00a0000\u00a0011 строк:"}};
    for (const auto& [rows, text] : copies) {
        // Selects from absolute row 0 and extends to the row that makes the selection hold exactly
        // the given count.
        view->moveTo(0, false);
        view->moveTo(rows - 1, true);
        boxes.clear();
        // Each count is far more rows than copying accepts, so Ctrl+C answers with a box whose
        // first words take the noun's form: 1 000 001 gives строка, 1 000 003 строки, and 1 000
        // 011 строк.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8(text))) << boxes[0].toStdString();
    }

    // Without a treasury the goal of the seed example comes on day 31; one reaches it by day 24.
    plan->showPlan(CalculationFor({"no treasury", 0, 10, 300, 1, 600}));
    const auto* treasuries = Part<QTableWidget>("TreasuriesV");
    const QTableWidgetItem* note = treasuries->item(treasuries->rowCount() - 1, 0);
    // After the number one the noun takes its singular form.
    EXPECT_TRUE(note->text().endsWith(QStringLiteral("от 1 сокровищницы")))
        << note->text().toStdString();
}

// Its time is plan_bench's (OpenAndScrollWithAScreenReader): a test on a shared machine, or under
// the sanitizers, keeps the memory bound alone.
TEST_F(PlanWindowTest, LargestPlanOpensAndScrollsAtOnceWithAccessibilityOn) {
    // Listens to the accessibility notices while the view is scrolled, and records faults in them.
    ScreenReader reader;
    rusage before{};
    // ru_maxrss is the peak resident size in kilobytes on Linux; the difference bounds how much
    // opening and scrolling add.
    getrusage(RUSAGE_SELF, &before);
    plan->showPlan(CalculationFor(kLargest));
    plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    auto* view = Part<WeekTableView>("WeeksV");
    view->setFocus();
    // End moves to the last absolute row, not to the last row of the window.
    QTest::keyClick(view, Qt::Key_End);
    QApplication::processEvents();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    // A view holding every row would take gigabytes (a header record per row).
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 150 * 1024) << "kB";
    // The current row is absolute and counted from 0: the last of 306,783,379.
    EXPECT_EQ(view->currentRow(), 306'783'378);
    const auto* bar = view->parentWidget()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QModelIndex current = view->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(current)))
        << "the last row is in sight";
    // Column 4 holds the week-end balance, past the 32-bit range.
    EXPECT_EQ(view->model()->index(current.row(), 1).data().toString(),
              QStringLiteral("2\u00a0147\u00a0483\u00a0647"));
    EXPECT_EQ(view->model()->index(current.row(), 4).data().toString(),
              QStringLiteral("2\u00a0147\u00a0483\u00a0652"));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("По неделям"));
    ASSERT_NE(table->tableInterface(), nullptr);
    // The accessible table reports the model's row count, which is the window's rows, not every
    // row of the plan.
    EXPECT_EQ(table->tableInterface()->rowCount(), view->model()->rowCount());
    EXPECT_GT(table->childCount(), 0);

    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->model()->index(view->currentIndex().row(), 1).data().toString(),
              QStringLiteral("1"));
    // Moving back to the first row sends notices the reader picks up, and none of them faults.
    EXPECT_GT(reader.noticesRead(), 0);
    EXPECT_TRUE(reader.faults().isEmpty()) << reader.faults().join(u'\n').toStdString();
}

TEST_F(PlanWindowTest, CtrlCCopiesSelectedRowsWithAHeader) {
    plan->showPlan(CalculationFor(kSeedExample));
    plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    auto* view = Part<WeekTableView>("WeeksV");
    view->setFocus();
    // Down moves to the row of day 8, and Shift+Down extends the selection to the row of day 15.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // As the CSV file has them, so that a spreadsheet takes no date for a calendar one: the day,
    // then month, week and day as numbers.
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], CsvHeader('\t'));
    EXPECT_EQ(lines[1], QStringLiteral("8\t1\t2\t1\t406\t36\t466\t"));
    EXPECT_EQ(lines[2], QStringLiteral("15\t1\t3\t1\t522\t46\t582\t"));

    // Every row, today's with an empty cell where no week start applies and the goal's marked:
    // the lines of the CSV file with tabs between the fields, without its byte-order mark.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList all = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(all.size(), 3);
    EXPECT_TRUE(all[1].startsWith(QStringLiteral("1\t1\t1\t1\t"))) << all[1].toStdString();
    EXPECT_EQ(all[1].split(u'\t').value(5), QString()) << all[1].toStdString();
    EXPECT_TRUE(all.back().endsWith(QStringLiteral("\tцель"))) << all.back().toStdString();
    QBuffer csv;
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The same rows written as CSV with a tab between fields, to compare byte for byte once the
    // byte-order mark is put before the clipboard text.
    ASSERT_EQ(WriteWeeksCsv(WeekRows(PathOf(kSeedExample)), csv, '\t').Result,
              ExportResult::Written);
    EXPECT_EQ("\xEF\xBB\xBF" + QApplication::clipboard()->text().toUtf8(), csv.data());
}

TEST_F(PlanWindowTest, SelectionKeepsItsRowsAcrossScrollingAndCopyRefusesTooMany) {
    plan->showPlan(CalculationFor(kLargest));
    plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    auto* view = Part<WeekTableView>("WeeksV");
    auto* bar = view->parentWidget()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    // The centre of a row of the window, for clicking, in the view's coordinates.
    const auto rowCentre = [&](int windowRow) {
        return view->visualRect(view->model()->index(windowRow, 1)).center();
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(2));
    // The selection is held as absolute rows: first and last.
    EXPECT_EQ(view->selectionFirst(), 2);
    EXPECT_EQ(view->selectionLast(), 2);

    // Scrolled away, row 2 is no longer on the screen, yet stays selected.
    bar->setValue(1000);
    // With the scroll bar at 1000 the window's first row is absolute row 1000, day 1 + 7 * 1000 =
    // 7001.
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("7\u00a0001"));
    // Absolute row 2 is off the window, so the selection model has no rows on screen.
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());
    // Shift-clicking window row 1, absolute row 1001, extends from row 2: 1000 rows in all.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(1));
    EXPECT_EQ(view->selectionFirst(), 2);
    EXPECT_EQ(view->selectionLast(), 1001);
    // Only the selected rows now on screen show in Qt's selection model.
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2) << "rows 1000 and 1001 on screen";

    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count(u'\n'), 1001) << "a header and 1000 rows";
    // A thousand rows are copied without a box.
    EXPECT_TRUE(boxes.empty());

    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selectionLast() - view->selectionFirst() + 1, 306'783'379);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // The whole plan is too many rows to copy: a box points to saving a CSV file instead, and the
    // clipboard keeps its earlier text.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Сохранить CSV…")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(PlanWindowTest, HoveringTheBalanceShowsDateAndBalance) {
    plan->showPlan(CalculationFor(kSeedExample));
    plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    auto* view = Part<PlanChart>("ChartV");
    QChart* chart = view->chart();
    // Maps a day and balance through the chart's value space and its scene to the view's
    // coordinates.
    const auto at = [&](double day, double balance) {
        const QPointF point = chart->mapToPosition(QPointF(day, balance), chart->series().front());
        return view->mapFromScene(chart->mapToScene(point));
    };
    // The day nearest to the pointer, with its true balance: day 15 ends with 522, day 18 with
    // 552; the line between day 14 (466) and 15 runs through 494 at 14.5.
    EXPECT_EQ(view->hoverText(at(15, 522) + QPoint(0, 4)),
              QStringLiteral("С 300 на счёте: 1/3/1 (день 15) — 522 $"));
    EXPECT_EQ(view->hoverText(at(18, 552)),
              QStringLiteral("С 300 на счёте: 1/3/4 (день 18) — 552 $"));
    // A point on the line at 14.4, where 56 = 522 - 466, is nearest to day 14 and shows that day's
    // balance.
    EXPECT_EQ(view->hoverText(at(14.4, 466 + 0.4 * 56)),
              QStringLiteral("С 300 на счёте: 1/2/7 (день 14) — 466 $"));
    EXPECT_EQ(view->hoverText(at(22, 650)),
              QStringLiteral("С 300 на счёте: 1/4/1 (день 22) — 650 $, цель достигнута"));
    // Near the goal's line at 600, away from the balance line, the text names the goal alone.
    EXPECT_EQ(view->hoverText(at(5, 600) + QPoint(0, 3)), QStringLiteral("Цель: 600 $"));
}

TEST_F(PlanWindowTest, TabReachesEveryPartAndEscCloses) {
    plan->showPlan(CalculationFor(kSeedExample));
    plan->show();
    plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plan.get()));
    // The tab order starts from the inputs line.
    Part<QLabel>("InputsL")->setFocus();
    QStringList reached;
    // One Tab per expected stop, recording each part that holds the focus before it.
    for (qsizetype i = 0; i < kPlanTabStops.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(reached, kPlanTabStops);
    const std::pair<const char*, const char*> names[] = {{"ChartV", "График"},
                                                         {"WeeksV", "По неделям"},
                                                         {"EarlierV", "Раньше на недели"},
                                                         {"TreasuriesV", "Сокровищницы"}};
    for (const auto& [object, name] : names)
        EXPECT_EQ(Part<QWidget>(object)->accessibleName(), QString::fromUtf8(name));
    // Escape hides the window rather than leaving it open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(plan->isVisible());
}

TEST_F(PlanWindowTest, RendersTheSeedExample) {
    plan->showPlan(CalculationFor(kSeedExample));
    plan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    QApplication::processEvents();
    const QImage picture = plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The folder for the picture is given to the build as VOREK_SCREENSHOT_DIR.
    const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(picture.save(dir + QStringLiteral("/plan.png")));

    // Counts pixels near the colour, within the tolerance, inside the part's rectangle in the
    // window's coordinates.
    const auto count = [&](QWidget* part, const QColor& colour, int tolerance) {
        return PixelsOf(picture, QRect(part->mapTo(plan.get(), QPoint(0, 0)), part->size()), colour,
                        tolerance);
    };
    // The balance line in its blue, the goal in red, and the goal week's row in yellow.
    auto* chart = Part<QWidget>("ChartV");
    EXPECT_GT(count(chart, QColor(20, 90, 200), 30), 200);
    EXPECT_GT(count(chart, QColor(200, 40, 40), 30), 100);
    auto* weeks = Part<QWidget>("WeeksV");
    EXPECT_GT(count(weeks, QColor(255, 236, 140), 4), 1000);
    // The goal's yellow belongs only to the weeks table, never to the earlier-weeks table.
    EXPECT_EQ(count(Part<QWidget>("EarlierV"), QColor(255, 236, 140), 4), 0);
}

// The plan as the main window drives it, attached as the program attaches it.
class MainWindowPlan : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Attaches the plan to the form as the program does, with LinkedPlanFactory building it.
        link = AttachPlan(*form, LinkedPlanFactory);
    }
    // Null until the plan is first opened.
    PlanWindow* Plan() const { return qobject_cast<PlanWindow*>(link->planWindow()); }

    PlanLink* link = nullptr;
};

TEST_F(MainWindowPlan, CtrlGOpensThePlanBesideWithTheLastCalculation) {
    // The plan window is not built before it is first opened.
    EXPECT_EQ(Plan(), nullptr);
    Press(Qt::Key_G, Qt::ControlModifier);
    PlanWindow* plan = Plan();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_TRUE(plan->windowTitle().startsWith(QStringLiteral("План накоплений")));
    EXPECT_FALSE(plan->isModal());
    EXPECT_TRUE(plan->findChild<QLabel*>(u"InputsL"_s)
                    ->text()
                    .contains(QStringLiteral("Ну и сколько дней нам копать?")));
    EXPECT_LT(plan->minimumSize().width(), plan->maximumSize().width()) << "resizable";
    const QRect screen = plan->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(plan->frameGeometry())) << "fully on the screen";
    // ctest gives a full-HD screen, with room beside the main window.
    if (screen.width() >= form->frameGeometry().right() + plan->frameGeometry().width() + 8) {
        EXPECT_FALSE(plan->frameGeometry().intersects(form->frameGeometry()));
    }

    // The seed example typed into the main window's fields.
    Type("RampartsE", u"1"_s);
    Type("DayMoneyE", u"10"_s);
    Type("MoneyE", u"300"_s);
    Type("SumE", u"600"_s);
    Click("DaysB");
    ASSERT_TRUE(plan->calculation().has_value());
    EXPECT_EQ(*plan->calculation(), CalculationFor(kSeedExample));
    // The main window's own result shows the same need and shortfall as the plan's first
    // earlier-weeks row.
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 365    Не хватает: 65"));
    const auto* earlier = plan->findChild<QTableWidget*>(u"EarlierV"_s);
    EXPECT_EQ(earlier->item(0, 2)->text(), QStringLiteral("365"));
    EXPECT_EQ(earlier->item(0, 3)->text(), QStringLiteral("65"));

    // A goal that is not a number: the main window shows a box, and the plan keeps its last good
    // calculation and says so in its inputs line.
    Type("SumE", u"x"_s);
    Click("DaysB");
    ASSERT_EQ(boxes.size(), 1u);
    const QString line = plan->findChild<QLabel*>(u"InputsL"_s)->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("По прежним данным"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("надо: 600 $")));
    EXPECT_EQ(*plan->calculation(), CalculationFor(kSeedExample));
}

// Opened again, the plan goes beside the main window where that is now; where neither side has
// room for it, it covers the main window's fields but not its button and results; once the user
// has moved it, it stays where they put it.
TEST_F(MainWindowPlan, PlanFollowsTheMainWindowAndLeavesItsResultsInSight) {
    const QRect screen = form->screen()->availableGeometry();
    const auto results = [this] {
        QRect area;
        for (const char* name : {"DaysB", "DaysST", "AddGoldST"}) {
            const QWidget* control = Control(name);
            area |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        }
        return area;
    };
    QAction* open = link->openAction();
    open->trigger();
    PlanWindow* plan = Plan();
    ASSERT_NE(plan, nullptr);
    // Opened beside the main window on its right, with a gap of 8 pixels.
    EXPECT_EQ(plan->frameGeometry().left(), form->frameGeometry().right() + 1 + 8);

    plan->close();
    const QSize main = form->frameGeometry().size();
    // With the main window in the screen's bottom right corner, the plan goes to its left.
    form->move(screen.right() + 1 - main.width(), screen.bottom() + 1 - main.height());
    open->trigger();
    EXPECT_EQ(plan->frameGeometry().right(), form->frameGeometry().left() - 1 - 8);
    EXPECT_TRUE(screen.contains(plan->frameGeometry()));

    // 800 pixels on either side: beside it, shrunk to the room, never over it. Opened again
    // while open.
    form->move(808, 560);
    open->trigger();
    const QRect over = plan->frameGeometry();
    EXPECT_FALSE(over.intersects(form->frameGeometry()));
    EXPECT_FALSE(over.intersects(results()));
    EXPECT_TRUE(screen.contains(over));
    EXPECT_GE(plan->width(), PlanWindow::kLeastSize.width());
    EXPECT_GE(plan->height(), PlanWindow::kLeastSize.height());

    // A move by the user, after which the plan keeps its place whatever the main window does.
    plan->move(100, 50);
    const QRect moved = plan->frameGeometry();
    ASSERT_NE(moved, over);
    plan->close();
    form->move(192, 107);
    open->trigger();
    EXPECT_EQ(plan->frameGeometry(), moved);
}

TEST_F(MainWindowPlan, PlanOpenedLaterShowsTheCalculationBeforeIt) {
    // A calculation from the fields as the form starts reaches the plan opened after it.
    Click("DaysB");
    auto* action = form->findChild<QAction*>(u"PlanA"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("План и график…"));
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
    // The same action is offered from the context menu of VorekP.
    EXPECT_TRUE(Control("VorekP")->actions().contains(action));
    EXPECT_EQ(Control("VorekP")->contextMenuPolicy(), Qt::ActionsContextMenu);
    action->trigger();
    ASSERT_NE(Plan(), nullptr);
    ASSERT_TRUE(Plan()->calculation().has_value());
    EXPECT_EQ(Plan()->calculation()->Income, 500u);
}

TEST_F(MainWindowPlan, ClosingThePlanLeavesTheMainWindowClosingMainClosesThePlan) {
    Type("SumE", u"1000"_s);
    Press(Qt::Key_G, Qt::ControlModifier);
    PlanWindow* plan = Plan();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->close());
    EXPECT_TRUE(form->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(Text("SumE"), QStringLiteral("1000"));
    // Closing the plan leaves the main window's fields and size as they were.
    EXPECT_EQ(form->size(), QSize(304, 263));

    Press(Qt::Key_G, Qt::ControlModifier);
    // Opening again reuses the window that is already built.
    EXPECT_EQ(Plan(), plan) << "opened again, not twice";
    EXPECT_TRUE(plan->isVisible());
    // Closed from inside the event loop, as the user does it: the loop must end.
    QTimer stuck;
    stuck.setSingleShot(true);
    // A safety timer: if the loop does not end within five seconds it is left with code 1.
    QObject::connect(&stuck, &QTimer::timeout, &stuck, [] { QCoreApplication::exit(1); });
    stuck.start(5000);
    // Queued, so the main window closes from inside the running event loop.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program goes on after its main window closed";
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(plan->isVisible());
}

} // namespace
} // namespace vorek::testing
