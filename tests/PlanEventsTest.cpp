// The plan with events: «События» typed as a user types them, every answer against the literal
// day-by-day projection with events, the event that cannot happen named, the editor's refusals,
// the keyboard alone, and the marks of the events on the chart.

#include "calc/PlanAnswers.h"
#include "calc/PlanPath.h"
#include "command/Calculation.h"
#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "plan/AnswerLabel.h"
#include "plan/PlanWindow.h"
#include "plan/SmallTable.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/decide/WhenToBuyPanel.h"
#include "plan/scenarios/EventEditor.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/scenarios/ShownPlan.h"
#include "report/PlanTexts.h"
#include "tests/EventOracle.h"
#include "tests/FormFixture.h"
#include "tests/ParamName.h"
#include "tests/PlanEventsFixture.h"
#include "tests/RandomPlans.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

struct EventsCase {
    const char* name;
    PlanInputs inputs;
    std::vector<Event> events;
};

void PrintTo(const EventsCase& c, std::ostream* out) {
    *out << c.name;
}

// Day 43 is 2/3/1: with income 2 from 38, the balance at its start is 38 + 41 * 2 = 120.
const EventsCase kEventCases[] = {
    {"the guide's worked example",
     {1, 10, 300, 600, 1},
     {Event::Deposit(8, 50), Event::IncomeFrom(15, 20)}},
    {"a withdrawal the balance cannot cover", {0, 2, 38, 1000, 1}, {Event::Withdrawal(43, 200)}},
    {"a weekly withdrawal that eats the week",
     {0, 10, 10, 500, 1},
     {Event::Withdrawal(8, 70).Repeated(Repeat::Weekly)}},
    {"treasuries bought and a monthly rent",
     {1, 25, 400, 5000, 3},
     {Event::Purchase(5, 2, 100), Event::Withdrawal(10, 40).Repeated(Repeat::Monthly, 200),
      Event::Deposit(30, 500), Event::TreasuriesFrom(60, 4)}},
    {"events before today and today",
     {2, 5, 100, 900, 20},
     {Event::Deposit(3, 1000), Event::Deposit(20, 30),
      Event::IncomeFrom(6, 9).Repeated(Repeat::Weekly)}},
};

class PlanEvents : public PlanEventsFixture, public ::testing::WithParamInterface<EventsCase> {};

// Typed into «События» field by field, each event is in the table, and every answer the plan
// gives is the literal projection's with these events: the reach day or the event that cannot
// happen, the balance that gains a week, the treasuries' rows, the balance by a date, the chart's
// line and its marks.
TEST_P(PlanEvents, EveryAnswerFollowsTheEventsTyped) {
    const EventsCase& c = GetParam();
    Show(c.inputs);
    for (const Event& event : c.events)
        AddEvent(event);
    ASSERT_EQ(plan->scenarios().shownScenario().Events, c.events);
    ASSERT_EQ(EventsTable()->rowCount(), static_cast<int>(c.events.size()) +
                                             (ShownReach().Kind == ReachKind::Impossible ? 1 : 0));

    const oracle::LiteralOutcome literal = oracle::ProjectLiteral(c.inputs, c.events);
    const std::optional<ReachOutcome> expected = oracle::AsReachOutcome(literal);
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(ShownReach(), *expected);
    const QString words = ReachText(*expected, c.events, std::nullopt, RussianLocale());
    EXPECT_TRUE(InputsLine().contains(words)) << InputsLine().toStdString();
    EXPECT_TRUE(InputsLine().contains(QStringLiteral("событий: %1").arg(c.events.size())));

    // «Раньше на недели»: row 1 is the least balance that reaches the goal a week earlier.
    const SmallTable* earlier = Part<SmallTable>("EarlierV");
    if (expected->Reached() && expected->Day - 7 >= c.inputs.Today) {
        const std::optional<Money> least =
            oracle::LeastBalanceByLiteral(c.inputs, c.events, expected->Day - 7);
        if (least && *least > c.inputs.Balance) {
            EXPECT_EQ(earlier->item(0, 2)->text(), NumberText(*least));
        }
    } else if (!expected->Reached()) {
        EXPECT_EQ(earlier->item(0, 0)->text(), QStringLiteral("Неделю урезать нельзя: ") + words);
    }

    // «Сокровищницы»: each count's row as the literal projection with that count.
    const SmallTable* counts = plan->treasuryPanel()->counts();
    for (int row = 0; row < counts->rowCount() && counts->columnSpan(row, 0) == 1; ++row) {
        PlanInputs with = c.inputs;
        with.Treasuries = PlainDigits(counts->item(row, 0)->text().section(u' ', 0, 0)).toInt();
        const std::optional<ReachOutcome> outcome =
            oracle::AsReachOutcome(oracle::ProjectLiteral(with, c.events));
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(counts->item(row, 1)->text(),
                  ReachText(*outcome, c.events, std::nullopt, RussianLocale()))
            << "count " << with.Treasuries;
    }

    // «К дате», a month from today: the balance then, as the days give it, or the end before it.
    const DayNumber date = c.inputs.Today + 28;
    TypeDate(date);
    const QString answer = plan->byDatePanel()->answerText();
    const std::vector<oracle::LiteralDay> days = oracle::DaysLiteral(c.inputs, c.events, date);
    if (expected->Reached() && expected->Day <= date)
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Цель наберётся раньше: ")));
    else if (!expected->Reached() && expected->Kind == ReachKind::Impossible &&
             expected->Day <= date)
        EXPECT_EQ(answer.section(u'\n', 0, 0),
                  QStringLiteral("До этой даты план не дойдёт: %1.").arg(words));
    else
        EXPECT_TRUE(answer.contains(NumberText(days.back().End) + QStringLiteral(" $")))
            << answer.toStdString();

    // The chart: the line to its reach day or its end, each point the balance of its day, and a
    // mark on each day an event acts on.
    const QLineSeries* line = SeriesNamed(BalanceLineName(c.inputs.Balance));
    const std::vector<oracle::LiteralDay> all =
        oracle::DaysLiteral(c.inputs, c.events, DrawnEnd(*plan->shownPlan()->Path));
    ASSERT_NE(line, nullptr);
    for (const QPointF& point : line->points())
        ASSERT_EQ(point.y(), static_cast<double>(
                                 all.at(static_cast<std::size_t>(point.x() - c.inputs.Today)).End))
            << "day " << point.x();
    std::vector<DayNumber> acting;
    for (DayNumber d = c.inputs.Today; d <= DrawnEnd(*plan->shownPlan()->Path); ++d)
        if (!oracle::EventsActingLiteral(c.events, d, d).empty())
            acting.push_back(d);
    EXPECT_EQ(Chart()->eventMarkDays(), acting);
    SavePicture(QStringLiteral("plan-events-%1").arg(Slug(c.name)));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanEvents, ::testing::ValuesIn(kEventCases), ParamName());

// What the fields make no event of is refused with the reason, the field to correct focused,
// everything typed kept and the list as it was.
TEST_F(PlanEventsFixture, TheEditorRefusesWhatIsNoEventAndSaysWhy) {
    Show({1, 10, 300, 600, 1});
    AddEvent(Event::Deposit(8, 50));
    EventEditor* editor = plan->eventsPanel()->editor();
    struct Row {
        const char* name;
        Event event;
        // What the fields hold instead of the event's own numbers, where they do.
        QString date;
        QString amount;
        QString until;
        QWidget* field;
        QString problem;
    };
    const QString dates = kMonthWeekDayRule;
    const Row rows[] = {
        {"no date",
         Event::Deposit(1, 5),
         QStringLiteral(""),
         {},
         {},
         editor->dateEdit(),
         QStringLiteral("Впишите дату события: %1.").arg(dates)},
        {"no such date",
         Event::Deposit(1, 5),
         QStringLiteral("2/x/1"),
         {},
         {},
         editor->dateEdit(),
         QStringLiteral("Такой даты нет: %1.").arg(dates)},
        {"beyond the calendar",
         Event::Deposit(1, 5),
         QStringLiteral("99999999999999/1/1"),
         {},
         {},
         editor->dateEdit(),
         QStringLiteral("Такой даты нет: %1.").arg(dates)},
        {"nothing to add",
         Event::Deposit(29, 5),
         {},
         QStringLiteral("0"),
         {},
         editor->amountEdit(),
         QStringLiteral("Сумма, $: нужно целое число от 1 до 4\u00a0294\u00a0967\u00a0295 $.")},
        {"no sum",
         Event::Withdrawal(29, 5),
         {},
         QStringLiteral(""),
         {},
         editor->amountEdit(),
         QStringLiteral("Сумма, $: нужно целое число от 1 до 4\u00a0294\u00a0967\u00a0295 $.")},
        {"an income of 0",
         Event::IncomeFrom(29, 5),
         {},
         QStringLiteral("0"),
         {},
         editor->amountEdit(),
         QStringLiteral(
             "Доход в день, $: нужно целое число от 1 до 2\u00a0147\u00a0483\u00a0647 $.")},
        {"buying none",
         Event::Purchase(29, 0, 50),
         {},
         {},
         {},
         editor->countEdit(),
         QStringLiteral("Сколько купить: нужно целое число от 1 до 2\u00a0147\u00a0483\u00a0647.")},
        {"a repeat that ends before it starts",
         Event::Deposit(29, 5).Repeated(Repeat::Weekly, 1),
         {},
         {},
         {},
         editor->untilEdit(),
         QStringLiteral("Последний повтор (1/1/1) раньше первого (2/1/1).")},
        {"no such last date",
         Event::Deposit(29, 5).Repeated(Repeat::Monthly),
         {},
         {},
         QStringLiteral("12/4"),
         editor->untilEdit(),
         QStringLiteral("Такой даты последнего повтора нет: %1; пусто — без конца.").arg(dates)},
    };
    const std::vector<Event> before = plan->scenarios().shownScenario().Events;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FillEditor(row.event);
        if (!row.date.isNull())
            Type(editor->dateEdit(), row.date);
        if (!row.amount.isNull())
            Type(editor->amountEdit(), row.amount);
        if (!row.until.isNull())
            Type(editor->untilEdit(), row.until);
        const QString date = editor->dateEdit()->text();
        const QString amount = editor->amountEdit()->text();
        const QString until = editor->untilEdit()->text();
        QTest::mouseClick(plan->eventsPanel()->addButton(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(plan->eventsPanel()->problem(), row.problem);
        EXPECT_EQ(QApplication::focusWidget(), row.field);
        EXPECT_EQ(plan->scenarios().shownScenario().Events, before);
        EXPECT_EQ(editor->dateEdit()->text(), date);
        EXPECT_EQ(editor->amountEdit()->text(), amount);
        EXPECT_EQ(editor->untilEdit()->text(), until);
    }
    // A sum past the largest is refused as it is typed, with the largest named at the field.
    Type(editor->amountEdit(), QStringLiteral("4294967296"));
    EXPECT_EQ(editor->amountEdit()->text(), QStringLiteral("429496729"));
    // What the fields then make is taken, and the reason goes.
    FillEditor(Event::Withdrawal(29, 100));
    QTest::mouseClick(plan->eventsPanel()->addButton(), Qt::LeftButton);
    EXPECT_TRUE(plan->eventsPanel()->problem().isEmpty());
    EXPECT_EQ(plan->scenarios().shownScenario().Events.back(), Event::Withdrawal(29, 100));
}

// With the keys alone: Tab from the table through the fields that the kind asks for, the kind
// chosen with the arrows, Enter adds; the arrows select a row, which fills the fields, «Заменить»
// puts the fields in its place, Delete removes it; «Выше» and «Ниже» order a day's withdrawals.
TEST_F(PlanEventsFixture, TheKeyboardAloneAddsReplacesMovesAndRemoves) {
    Show({0, 10, 300, 1000, 1});
    plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plan.get()));
    OpenEventsTab();
    EventsPanel* panel = plan->eventsPanel();
    EventEditor* editor = panel->editor();
    const auto focus = [] {
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName()
                                                      : QString();
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    const auto type = [](const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    };
    // Tab goes from the table through the fields the kind asks for, the buttons that act, and on
    // to the scenarios.
    panel->table()->setFocus();
    QStringList round;
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        round << focus();
    }
    EXPECT_EQ(round,
              (QStringList{u"EventDateE"_s, u"EventKindC"_s, u"EventAmountE"_s, u"EventRepeatC"_s,
                           u"EventAddB"_s, u"ScenarioDateE"_s, u"ScenariosV"_s, u"ScenarioCopyB"_s,
                           u"WeeksV"_s, u"SaveCsvB"_s, u"SaveXlsxB"_s, u"InputsL"_s}));
    panel->table()->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), QStringLiteral("EventDateE"));
    type(QStringLiteral("2/1/1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), QStringLiteral("EventKindC"));
    key(Qt::Key_Down); // «Снятие»
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), QStringLiteral("EventAmountE")) << "a withdrawal has no count";
    type(QStringLiteral("100"));
    key(Qt::Key_Return);
    Settle();
    ASSERT_EQ(plan->scenarios().shownScenario().Events,
              std::vector<Event>{Event::Withdrawal(29, 100)});
    // A second withdrawal on the same day, the income from then on, by the keys again.
    editor->dateEdit()->setFocus();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    editor->amountEdit()->selectAll();
    type(QStringLiteral("50"));
    key(Qt::Key_Return);
    editor->kindBox()->setFocus();
    key(Qt::Key_Down); // «Доход с этого дня»
    key(Qt::Key_Tab);
    editor->amountEdit()->selectAll();
    type(QStringLiteral("20"));
    key(Qt::Key_Return);
    Settle();
    const std::vector<Event> added{Event::Withdrawal(29, 100), Event::Withdrawal(29, 50),
                                   Event::IncomeFrom(29, 20)};
    ASSERT_EQ(plan->scenarios().shownScenario().Events, added);

    // The arrows pick the second row and fill the fields with it; «Выше» puts it first.
    panel->table()->setFocus();
    panel->table()->setCurrentCell(0, 0);
    key(Qt::Key_Down);
    EXPECT_EQ(editor->amountEdit()->text(), QStringLiteral("50"));
    QTest::mouseClick(panel->upButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(plan->scenarios().shownScenario().Events,
              (std::vector<Event>{added[1], added[0], added[2]}));
    // «Заменить» puts the fields' event in the selected row's place.
    TypeInto(editor->amountEdit(), QStringLiteral("60"));
    QTest::mouseClick(panel->replaceButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(plan->scenarios().shownScenario().Events,
              (std::vector<Event>{Event::Withdrawal(29, 60), added[0], added[2]}));
    // Delete in the table removes the selected row and selects the next.
    panel->table()->setFocus();
    key(Qt::Key_Delete);
    Settle();
    EXPECT_EQ(plan->scenarios().shownScenario().Events, (std::vector<Event>{added[0], added[2]}));
    EXPECT_EQ(editor->amountEdit()->text(), QStringLiteral("100"));
    key(Qt::Key_Delete);
    key(Qt::Key_Delete);
    Settle();
    EXPECT_TRUE(plan->scenarios().shownScenario().Events.empty());
    EXPECT_FALSE(panel->removeButton()->isEnabled());
    EXPECT_FALSE(plan->shownPlan()->HasEvents());
    EXPECT_EQ(InputsLine().contains(QStringLiteral("событий")), false);
}

} // namespace
} // namespace vorek::testing
