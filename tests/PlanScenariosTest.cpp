// The plan's scenarios in the window: copied, renamed, changed by «Что если» and by their events,
// drawn side by side and compared against the literal projection with events, removed; saved and
// opened through the menu, a bad file changing nothing.

#include "calc/PlanAnswers.h"
#include "command/EventTexts.h"
#include "command/ScenarioFormat.h"
#include "plan/SmallTable.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "plan/share/PlanSharing.h"
#include "report/ScenarioFile.h"
#include "tests/EventOracle.h"
#include "tests/PlanEventsFixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace vorek::testing {
namespace {

class PlanScenarios : public PlanEventsFixture {
protected:
    ScenariosPanel* Panel() const { return plan->scenariosPanel(); }
    // A scenario's column of the comparison, its name first.
    QStringList Column(int column) const {
        const SmallTable* table = Panel()->table();
        QStringList cells{table->horizontalHeaderItem(column)->text()};
        for (int row = 0; row < table->rowCount(); ++row)
            cells << table->item(row, column)->text();
        return cells;
    }
    // A row of the comparison as the literal projection gives it, with the balance on `date`.
    static QStringList Expected(const Scenario& s, const std::optional<ReachOutcome>& first,
                                DayNumber date, bool shown) {
        const std::optional<ReachOutcome> reach =
            oracle::AsReachOutcome(oracle::ProjectLiteral(s.Inputs, s.Events));
        EXPECT_TRUE(reach.has_value());
        const std::vector<oracle::LiteralDay> days = oracle::DaysLiteral(s.Inputs, s.Events, date);
        const QString balance = days.size() == static_cast<std::size_t>(date - s.Inputs.Today + 1)
                                    ? NumberText(days.back().End) + QStringLiteral(" $")
                                    : QString();
        QString deposited = QStringLiteral("—");
        QString taken = QStringLiteral("—");
        if (reach->Reached()) {
            const oracle::LiteralMoved moved = oracle::MovedLiteral(s.Inputs, s.Events, reach->Day);
            deposited = NumberText(moved.Deposited) + QStringLiteral(" $");
            taken = NumberText(moved.Withdrawn + moved.Spent) + QStringLiteral(" $");
        }
        return {s.Name,
                shown ? QStringLiteral("показан") : QString(),
                ReachText(*reach, s.Events, std::nullopt, RussianLocale()),
                first && reach->Reached() && first->Reached()
                    ? DaysDifference(reach->Day - first->Day)
                    : QStringLiteral("—"),
                balance,
                deposited,
                taken};
    }
};

// «Как есть» with a gift, copied into «Купить сейчас», which buys two treasuries and, by «Что
// если», has a larger goal: each row of the comparison is the literal projection's, the chart
// draws both, each scenario keeps its own values and events, and the main window's next
// calculation reaches «Как есть» alone.
TEST_F(PlanScenarios, ACopyChangedAndComparedSideBySide) {
    Show({1, 10, 300, 600, 1});
    AddEvent(Event::Deposit(8, 50));
    QTest::mouseClick(Panel()->copyButton(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(plan->scenarios().count(), 2u);
    EXPECT_EQ(plan->scenarios().shown(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Panel()->nameEdit()) << "the name, to type over";
    TypeInto(Panel()->nameEdit(), QStringLiteral("Купить сейчас"));
    QTest::keyClick(Panel()->nameEdit(), Qt::Key_Return);
    Settle();
    AddEvent(Event::Purchase(1, 2, 50));
    plan->whatIfStrip()->setValues({1, 10, 300, 700});
    Settle();
    const Scenario main{kCurrentScenarioName, {1, 10, 300, 600, 1}, {Event::Deposit(8, 50)}};
    const Scenario bought{QStringLiteral("Купить сейчас"),
                          {1, 10, 300, 700, 1},
                          {Event::Deposit(8, 50), Event::Purchase(1, 2, 50)}};
    ASSERT_EQ(plan->scenarios().at(0), main);
    ASSERT_EQ(plan->scenarios().at(1), bought);
    EXPECT_TRUE(InputsLine().startsWith(QStringLiteral("Сценарий «Купить сейчас»: ")));

    TypeInto(Panel()->dateEdit(), QStringLiteral("1/3/4"));
    const DayNumber date = 18;
    const ReachOutcome first =
        *oracle::AsReachOutcome(oracle::ProjectLiteral(main.Inputs, main.Events));
    EXPECT_EQ(Column(0), Expected(main, std::nullopt, date, false));
    EXPECT_EQ(Column(1), Expected(bought, first, date, true));
    EXPECT_EQ(Panel()->table()->verticalHeaderItem(3)->text(), QStringLiteral("На счёте 1/3/4"));
    // A date past a path's end says so.
    TypeInto(Panel()->dateEdit(), QStringLiteral("5/1/1"));
    EXPECT_TRUE(Column(0)[4].startsWith(QStringLiteral("путь кончился ")))
        << Column(0)[4].toStdString();
    TypeInto(Panel()->dateEdit(), QStringLiteral("5/x"));
    EXPECT_EQ(Panel()->problem(), QStringLiteral("Такой даты нет: %1.").arg(kMonthWeekDayRule));

    // Both drawn, the one shown over «Как есть»; «Как есть» unticked leaves the chart.
    EXPECT_NE(SeriesNamed(kCurrentScenarioName), nullptr);
    EXPECT_NE(SeriesNamed(QStringLiteral("Купить сейчас")), nullptr);
    TypeInto(Panel()->dateEdit(), QStringLiteral("1/3/4"));
    EXPECT_TRUE(Panel()->problem().isEmpty());
    // Laid out again without the problem's line, as the event loop lays it out before it paints.
    Settle();
    SavePicture(QStringLiteral("plan-scenarios"));
    Panel()->table()->item(0, 0)->setCheckState(Qt::Unchecked);
    Settle();
    EXPECT_EQ(SeriesNamed(kCurrentScenarioName), nullptr);

    // The main window's next calculation reaches «Как есть» alone.
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 650));
    Settle();
    EXPECT_EQ(plan->scenarios().at(0).Inputs.Goal, 650u);
    EXPECT_EQ(plan->scenarios().at(1), bought);
    EXPECT_EQ(plan->whatIfStrip()->values().Goal, 700) << "the strip shows the scenario shown";

    // Back on «Как есть» with the arrow key, its own values and events; Delete on the copy
    // removes it.
    Panel()->table()->setFocus();
    QTest::keyClick(Panel()->table(), Qt::Key_Left);
    Settle();
    ASSERT_EQ(plan->scenarios().shown(), 0u);
    EXPECT_EQ(plan->shownPlan()->Shown.Events, main.Events);
    EXPECT_EQ(plan->whatIfStrip()->values().Goal, 650);
    Panel()->table()->setCurrentCell(0, 1);
    Settle();
    QTest::keyClick(Panel()->table(), Qt::Key_Delete);
    Settle();
    EXPECT_EQ(plan->scenarios().count(), 1u);
    EXPECT_EQ(plan->scenarios().shown(), 0u);
    EXPECT_FALSE(Panel()->removeButton()->isEnabled()) << "«Как есть» stays";
}

// Through the menu: the scenarios saved read back as they were; a bad file, with its reason in a
// box, changes nothing open; a good one replaces them all.
TEST_F(PlanScenarios, SavedAndOpenedThroughTheMenuABadFileChangingNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString chosen;
    plan->sharing()->setDialogs(
        {.ChooseFile =
             [&](QWidget*, const SaveRequest&) {
                 return SaveChoice{.Path = chosen, .ReplaceAsked = true};
             },
         .Confirm = nullptr,
         .OnProgress = nullptr,
         .Print = nullptr,
         .ChooseOpenFile = [&](QWidget*, const SaveRequest&) { return chosen; }});
    Show({1, 10, 300, 600, 1});
    AddEvent(Event::Withdrawal(7, 20).Repeated(Repeat::Monthly, 300));
    QTest::mouseClick(Panel()->copyButton(), Qt::LeftButton);
    Settle();
    AddEvent(Event::Purchase(1, 2, 50));
    const std::vector<Scenario> held = plan->scenarios().all();
    const auto trigger = [&](const char* action) {
        plan->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        Settle();
    };
    chosen = dir.filePath(QStringLiteral("мои"));
    trigger("SaveScenariosA");
    const ScenariosRead read = LoadScenarios(chosen + QStringLiteral(".json"));
    ASSERT_TRUE(read.Read()) << read.Problem.toStdString();
    EXPECT_EQ(read.Scenarios, held);

    struct Bad {
        const char* name;
        QByteArray bytes;
        QString problem;
    };
    const QByteArray inputs =
        R"("inputs": {"treasuries": 1, "income": 10, "date": "1/1/1", "balance": 300, "goal": 600})";
    const Bad bad[] = {
        {"not JSON", "{\"format\":", QStringLiteral("строка 1, знак ")},
        {"a later version", R"({"format": "vorek-scenarios", "version": 2, "scenarios": []})",
         QStringLiteral("версия формата 2")},
        {"a bad date",
         R"({"format": "vorek-scenarios", "version": 1, "scenarios": [{"name": "А", )" + inputs +
             R"(, "events": [{"date": "1/x/1", "kind": "deposit", "amount": 5}]}]})",
         QStringLiteral("сценарий 1 («А»), событие 1, поле «date»")},
        {"an unknown kind",
         R"({"format": "vorek-scenarios", "version": 1, "scenarios": [{"name": "А", )" + inputs +
             R"(, "events": [{"date": "1/1/1", "kind": "gift", "amount": 5}]}]})",
         QStringLiteral("поле «kind»")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        chosen = dir.filePath(QString::fromLatin1(b.name) + QStringLiteral(".json"));
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(b.bytes);
        file.close();
        boxes.clear();
        trigger("OpenScenariosA");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("Не удалось открыть сценарии «")));
        EXPECT_TRUE(boxes.front().contains(b.problem)) << boxes.front().toStdString();
        EXPECT_EQ(plan->scenarios().all(), held);
        EXPECT_EQ(plan->scenarios().shown(), 1u);
    }

    // The file saved, opened over other scenarios, brings them back; «Как есть» keeps the main
    // window's inputs and takes the file's events.
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 650));
    Panel()->table()->setCurrentCell(0, 1);
    Settle();
    QTest::keyClick(Panel()->table(), Qt::Key_Delete);
    Settle();
    ASSERT_EQ(plan->scenarios().count(), 1u);
    chosen = dir.filePath(QStringLiteral("мои.json"));
    boxes.clear();
    trigger("OpenScenariosA");
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(plan->scenarios().count(), 2u);
    EXPECT_EQ(plan->scenarios().at(0).Events, held[0].Events);
    EXPECT_EQ(plan->scenarios().at(0).Inputs.Goal, 650u);
    EXPECT_EQ(plan->scenarios().at(1), held[1]);
    EXPECT_EQ(plan->scenarios().shown(), 0u);
}

} // namespace
} // namespace vorek::testing
