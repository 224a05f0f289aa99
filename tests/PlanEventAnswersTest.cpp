// The plan's answers with events that the other tests leave out: «Когда купить» as the window
// words it, «Что если» on a plan with events, and the new controls' names for screen readers.

#include "calc/PlanAnswers.h"
#include "command/EventTexts.h"
#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/decide/WhenToBuyPanel.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "tests/EventOracle.h"
#include "tests/PlanEventsFixture.h"

#include <QAccessible>

namespace vorek::testing {
namespace {

// A gift on 1/2/1 and the seed's example: buying two at 50 today, in a week and so on, each row
// the literal projection's with that purchase after the plan's own events, the best marked and
// named against not buying; a count of 0 is said to be none.
TEST_F(PlanEventsFixture, WhenToBuyAsTheLiteralProjectionGivesEachWeek) {
    const PlanInputs in{1, 10, 300, 900, 1};
    Show(in);
    AddEvent(Event::Deposit(8, 50));
    plan->answerTabs()->setCurrentIndex(0);
    TreasuryPanel* panel = plan->treasuryPanel();
    WhenToBuyPanel* later = panel->whenToBuy();
    EXPECT_FALSE(later->isVisibleTo(plan.get())) << "no price, no «Когда купить»";
    TypeInto(panel->priceEdit(), QStringLiteral("50"));
    ASSERT_TRUE(later->isVisibleTo(plan.get()));
    EXPECT_FALSE(later->table()->isVisibleTo(plan.get())) << "no count yet";
    TypeInto(later->countEdit(), QStringLiteral("0"));
    EXPECT_EQ(later->best()->text(), QStringLiteral("Купить можно одну сокровищницу или больше."));
    TypeInto(later->countEdit(), QStringLiteral("2"));
    ASSERT_TRUE(later->table()->isVisibleTo(plan.get()));

    const std::vector<Event> events{Event::Deposit(8, 50)};
    const ReachOutcome without = *oracle::AsReachOutcome(oracle::ProjectLiteral(in, events));
    const SmallTable* table = later->table();
    ASSERT_EQ(table->rowCount(), kMostWeeksOfWaiting + 2);
    EXPECT_EQ(table->item(0, 1)->text(), ReachText(without, events, std::nullopt, RussianLocale()));
    std::optional<int> best;
    DayNumber bestDay = 0;
    for (int weeks = 0; weeks <= kMostWeeksOfWaiting; ++weeks) {
        SCOPED_TRACE(::testing::Message() << "in " << weeks << " weeks");
        const DayNumber day = in.Today + 7 * weeks;
        std::vector<Event> with = events;
        with.push_back(Event::Purchase(day, 2, 50));
        const ReachOutcome reach = *oracle::AsReachOutcome(oracle::ProjectLiteral(in, with));
        const QString words = ReachText(reach, with, std::nullopt, RussianLocale());
        const bool made = reach.Reached() && reach.Day >= day;
        EXPECT_EQ(table->item(weeks + 1, 1)->text(),
                  made || !reach.Reached() ? words : QStringLiteral("до покупки: ") + words);
        EXPECT_EQ(table->item(weeks + 1, 2)->text(), reach.Reached() && without.Reached()
                                                         ? DaysDifference(reach.Day - without.Day)
                                                         : QStringLiteral("—"));
        if (made && (!best || reach.Day < bestDay)) {
            best = weeks;
            bestDay = reach.Day;
        }
    }
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(table->item(*best + 1, 0)->font().bold(), true);
    EXPECT_TRUE(later->best()->text().startsWith(
        QStringLiteral("Лучше всего купить 2 сокровищницы по 50 $ ")))
        << later->best()->text().toStdString();
    EXPECT_TRUE(later->best()->text().contains(DayText(bestDay, RussianLocale())));
}

// «Что если» on a plan with events changes its inputs and keeps its events: every answer is then
// the literal projection's for the new values with the same events.
TEST_F(PlanEventsFixture, WhatIfChangesTheInputsAndTheEventsStay) {
    Show({1, 10, 300, 600, 1});
    AddEvent(Event::Deposit(8, 50));
    AddEvent(Event::Withdrawal(20, 300));
    const std::vector<Event> events = plan->scenarios().shownScenario().Events;
    const struct {
        const char* name;
        WhatIfValues values;
    } changes[] = {{"a larger goal", {1, 10, 300, 900}},
                   {"too little for the withdrawal", {0, 1, 0, 900}},
                   {"income 0 counts as 1", {2, 0, 300, 600}},
                   {"the main window's again", {1, 10, 300, 600}}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        plan->whatIfStrip()->setValues(change.values);
        Settle();
        const WhatIfValues& v = change.values;
        const PlanInputs in{v.Treasuries, static_cast<Money>(std::max(1, v.Income)),
                            static_cast<Money>(v.Balance), static_cast<Money>(v.Goal), 1};
        ASSERT_EQ(plan->shownPlan()->Shown.Inputs, in);
        ASSERT_EQ(plan->shownPlan()->Shown.Events, events);
        const PlanInputs main{1, 10, 300, 600, 1};
        EXPECT_EQ(plan->scenarios().shownScenario().Inputs, main)
            << "«Как есть» stays the main window's";
        const ReachOutcome reach = *oracle::AsReachOutcome(oracle::ProjectLiteral(in, events));
        EXPECT_EQ(ShownReach(), reach);
        EXPECT_TRUE(InputsLine().contains(ReachText(reach, events, std::nullopt, RussianLocale())))
            << InputsLine().toStdString();
        const WhatIfValues mainValues{1, 10, 300, 600};
        EXPECT_EQ(InputsLine().startsWith(QStringLiteral("Что если: ")), v != mainValues);
    }
}

// Each control of «События» and «Сценарии» has a name a screen reader says, and so has each of
// the comparison's questions.
TEST_F(PlanEventsFixture, TheNewControlsHaveAccessibleNames) {
    Show({1, 10, 300, 600, 1});
    OpenEventsTab();
    const char* const named[] = {
        "EventsV",         "EventDateE",   "EventKindC",    "EventAmountE",    "EventRepeatC",
        "EventUntilE",     "EventAddB",    "EventReplaceB", "EventRemoveB",    "EventUpB",
        "EventDownB",      "ScenariosV",   "ScenarioNameE", "ScenarioRenameB", "ScenarioCopyB",
        "ScenarioRemoveB", "ScenarioDateE"};
    for (const char* name : named) {
        SCOPED_TRACE(name);
        QWidget* w = Part<QWidget>(name);
        ASSERT_NE(w, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
    plan->eventsPanel()->editor()->kindBox()->setCurrentIndex(
        static_cast<int>(EventKind::Purchase));
    EXPECT_EQ(plan->eventsPanel()->editor()->countEdit()->accessibleName(),
              QStringLiteral("Сколько купить"));
    EXPECT_EQ(plan->eventsPanel()->editor()->amountEdit()->accessibleName(),
              QStringLiteral("Цена одной сокровищницы, $"));
    TypeInto(plan->treasuryPanel()->priceEdit(), QStringLiteral("5"));
    EXPECT_FALSE(plan->treasuryPanel()->whenToBuy()->countEdit()->accessibleName().isEmpty());
}

} // namespace
} // namespace vorek::testing
