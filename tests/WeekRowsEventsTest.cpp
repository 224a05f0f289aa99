// The plan week by week with events, as the week table and the CSV file show it: every row against
// the literal day-by-day projection, the events column and the line of an event that cannot
// happen worked by hand, and a plan without events row for row the plan of its inputs.

#include "calc/PlanPath.h"
#include "report/CsvExport.h"
#include "report/WeekRows.h"
#include "tests/EventOracle.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using vorek::DayNumber;
using vorek::Event;
using vorek::PlanPath;
using vorek::Repeat;
using vorek::SavingsPlan;
using vorek::WeekRow;
using vorek::WeekRows;

std::shared_ptr<const PlanPath> PathOf(const vorek::PlanInputs& inputs,
                                       const std::vector<Event>& events) {
    return std::make_shared<PlanPath>(SavingsPlan(inputs, events));
}

QByteArray CsvOf(const WeekRows& rows, char separator) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(vorek::WriteWeeksCsv(rows, buffer, separator, {}, vorek::ByteOrderMark::Left).Result,
              vorek::ExportResult::Written);
    return buffer.data();
}

TEST(WeekRowsWithEvents, EveryRowIsTheLiteralDaysOfItsWeek) {
    testinputs::RandomPlans plans(26);
    const int count = testscale::RandomCases(3000);
    for (int i = 0; i < count && !HasFailure(); ++i) {
        const testinputs::PlanCase c = plans.Next();
        SCOPED_TRACE(testing::Message() << c);
        const auto path = PathOf(c.Inputs, c.Events);
        if (path->LastDay() - c.Inputs.Today > 20000)
            continue;
        const WeekRows rows(path);
        const DayNumber today = c.Inputs.Today;
        const auto days = oracle::DaysLiteral(c.Inputs, c.Events, path->LastDay());
        const auto literal = [&](DayNumber d) {
            return days.at(static_cast<std::size_t>(d - today));
        };
        const oracle::LiteralOutcome outcome = oracle::ProjectLiteral(c.Inputs, c.Events);
        ASSERT_EQ(rows.Count(), path->Empty() ? 0 : 1 + path->WeekStartCount());
        EXPECT_EQ(rows.GoalRow(), outcome.How == oracle::Ends::Reached ? rows.Count() - 1 : -1);
        for (std::int64_t r = 0; r < rows.Count(); ++r) {
            const WeekRow row = rows.At(r);
            const DayNumber first = r == 0 ? today : vorek::NextWeekStart(rows.At(r - 1).FirstDay);
            const DayNumber last = std::min(vorek::LastDayOfWeek(first), path->LastDay());
            ASSERT_EQ(row.FirstDay, first) << "row " << r;
            EXPECT_EQ(row.AfterStart, literal(first).End) << "row " << r;
            EXPECT_EQ(row.AtWeekEnd, literal(last).End) << "row " << r;
            if (r == 0) {
                EXPECT_FALSE(row.Added);
            } else {
                // The week start's growth: neither the income nor the day's deposits.
                EXPECT_EQ(row.Added,
                          literal(first).End - literal(first).AfterEvents - literal(first).Income)
                    << "row " << r;
            }
            EXPECT_EQ(row.Events, oracle::EventsActingLiteral(c.Events, first, last))
                << "row " << r;
            EXPECT_EQ(row.HoldsGoalDay, r == rows.GoalRow());
        }
        // An event that cannot happen ends the rows, and is named after them.
        const auto& failure =
            path->Outcome().Failure ? path->Outcome().Failure : path->TailFailure();
        EXPECT_EQ(rows.Failure(), failure);
        if (failure) {
            EXPECT_TRUE(rows.HasEvents());
        }
    }
}

// A gift, a rent every week and a purchase that the balance cannot pay, worked by hand: one
// treasury (10 % a week), 10 $ a day, 300 $ on day 1.
// Day 2: rent 20 before the income: 290; days 3 to 7: 340. Day 8 starts a week: 340 * 1.1 + 10 =
// 384, 34 of it growth. Day 9: rent: 374; day 10: the gift of 50: 434; days 11 to 14: 474. Day 15:
// 474 * 1.1 + 10 = 531, then the purchase of 10 treasuries at 100 $ on day 16, after the rent:
// 531 - 20 = 511 on the account, 1000 to pay.
TEST(WeekRowsWithEvents, TheEventsColumnAndTheEventThatCannotHappenByHand) {
    const vorek::PlanInputs in{
        .Treasuries = 1, .Income = 10, .Balance = 300, .Goal = 100000, .Today = 1};
    const std::vector<Event> events = {Event::Withdrawal(2, 20).Repeated(Repeat::Weekly),
                                       Event::Deposit(10, 50), Event::Purchase(16, 10, 100)};
    const WeekRows rows(PathOf(in, events));
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.GoalRow(), -1);
    EXPECT_EQ(rows.ColumnCount(), WeekRows::kColumnCount + 1);
    EXPECT_EQ(rows.At(0), (WeekRow{1, 300, std::nullopt, 340, false, {0}}));
    EXPECT_EQ(rows.At(1), (WeekRow{8, 384, 34, 474, false, {0, 1}}));
    EXPECT_EQ(rows.At(2), (WeekRow{15, 531, 47, 531, false, {}}));
    EXPECT_EQ(rows.EventsText(rows.At(1)),
              QStringLiteral("1/2/2: снятие 20 $; 1/2/3: пополнение 50 $"));
    EXPECT_EQ(rows.FailureText(),
              QStringLiteral("1/3/2: на счёте 511 $, купить 10 сокровищниц за 1000 $ нельзя"));
    // Text cells are quoted where they hold the separator; the event that cannot happen has its
    // day and no number.
    EXPECT_EQ(CsvOf(rows, ';'),
              QStringLiteral("День;Месяц;Неделя;День недели;Баланс после начала недели;Прибавка "
                             "сверх дохода;Баланс в конце недели;Цель;События\n"
                             "1;1;1;1;300;;340;;1/1/2: снятие 20 $\n"
                             "8;1;2;1;384;34;474;;\"1/2/2: снятие 20 $; 1/2/3: пополнение 50 $\"\n"
                             "15;1;3;1;531;47;531;;\n"
                             "16;1;3;2;;;;;1/3/2: на счёте 511 $, купить 10 сокровищниц за 1000 "
                             "$ нельзя\n")
                  .toUtf8());
    EXPECT_EQ(
        CsvOf(rows, ',').split('\n')[2],
        QStringLiteral("8,1,2,1,384,34,474,,1/2/2: снятие 20 $; 1/2/3: пополнение 50 $").toUtf8());
}

// Without events, or with events that act before today only, the rows and the file are those of
// the inputs alone, and have no events column.
TEST(WeekRowsWithEvents, APlanWithoutEventsIsThePlanOfItsInputs) {
    const vorek::PlanInputs in{
        .Treasuries = 2, .Income = 25, .Balance = 1000, .Goal = 90000, .Today = 20};
    const auto balance = std::make_shared<vorek::BalancePath>(
        in.Income, in.Balance, in.Goal, in.Today, vorek::WeekFactor(in.Treasuries));
    const WeekRows plain(balance);
    for (const std::vector<Event>& events :
         {std::vector<Event>{}, std::vector<Event>{Event::Deposit(3, 500)}}) {
        const WeekRows rows(PathOf(in, events));
        EXPECT_FALSE(rows.HasEvents());
        EXPECT_EQ(rows.ColumnCount(), WeekRows::kColumnCount);
        ASSERT_EQ(rows.Count(), plain.Count());
        for (std::int64_t r = 0; r < rows.Count(); ++r)
            ASSERT_EQ(rows.At(r), plain.At(r)) << "row " << r;
        EXPECT_EQ(CsvOf(rows, ','), CsvOf(plain, ','));
    }
}

// An event that fails today leaves no week at all, only its line, quoted for its comma.
TEST(WeekRowsWithEvents, AFailureTodayLeavesOnlyItsLine) {
    const vorek::PlanInputs in{
        .Treasuries = 0, .Income = 10, .Balance = 100, .Goal = 500, .Today = 8};
    const WeekRows rows(PathOf(in, {Event::Withdrawal(8, 200)}));
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(rows.GoalRow(), -1);
    EXPECT_EQ(CsvOf(rows, ',').split('\n').value(1),
              QStringLiteral("8,1,2,1,,,,,\"1/2/1: на счёте 100 $, снять 200 $ нельзя\"").toUtf8());
}

} // namespace
