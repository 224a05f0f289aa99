// The plan's scenarios without a window: «Как есть» first and always there, copies with names of
// their own, renames refused with the reason, removal, and a file's scenarios taken whole.

#include "plan/scenarios/ScenarioList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorek::testing {
namespace {

// Fields run Treasuries, Income, Balance, Goal, Today, the order the designated initializers in
// the scenario tests use. kWhatIf differs from kMain only in two treasuries and a goal of 900, so
// a copy holding it is told apart from «Как есть» by its inputs alone.
const PlanInputs kMain{1, 10, 300, 600, 1};
const PlanInputs kWhatIf{2, 10, 300, 900, 1};

// copyShown returns the new scenario's index and shows it. The copy's inputs come from the
// argument, while its events and its name come from the shown scenario.
TEST(ScenarioList, CopiesTheOneShownUnderAFreeNameAndShowsTheCopy) {
    ScenarioList list;
    list.setMainInputs(kMain);
    list.setEvents(ScenarioList::kMain, {Event::Deposit(8, 50)});
    EXPECT_EQ(list.copyShown(kWhatIf), 1u);
    EXPECT_EQ(list.shown(), 1u);
    EXPECT_EQ(list.at(1),
              (Scenario{QStringLiteral("Как есть (копия)"), kWhatIf, {Event::Deposit(8, 50)}}));
    EXPECT_TRUE(list.drawn(1));
    list.show(ScenarioList::kMain);
    // «Как есть (копия)» is taken, so the suffix counts on to 2. The copy at index 2 becomes the
    // shown one, and the next copy is made from it.
    list.copyShown(kMain);
    EXPECT_EQ(list.at(2).Name, QStringLiteral("Как есть (копия 2)"));
    // A copy of a copy, and a long name that gives up its end for the suffix.
    list.copyShown(kMain);
    EXPECT_EQ(list.at(3).Name, QStringLiteral("Как есть (копия 2) (копия)"));
    // The rename test's expected messages put kLongestScenarioName at 100.
    const QString longest(kLongestScenarioName, u'я');
    ASSERT_EQ(list.rename(3, longest), std::nullopt);
    // Renaming leaves index 3 shown. The suffix « (копия)» is 8 characters, so the copy keeps the
    // first 92 letters: 92 + 8 = 100, still at the limit.
    list.copyShown(kMain);
    EXPECT_EQ(list.at(4).Name.size(), kLongestScenarioName);
    EXPECT_TRUE(list.at(4).Name.endsWith(QStringLiteral("я (копия)")));
    // The main window's inputs reach «Как есть» alone.
    list.setMainInputs({0, 1, 0, 5, 1});
    EXPECT_EQ(list.at(1).Inputs, kWhatIf);
    EXPECT_EQ(list.at(ScenarioList::kMain).Inputs, (PlanInputs{0, 1, 0, 5, 1}));
}

// The two copies give index 1 «(копия)» and index 2 «(копия 2)», so the clash row has a real
// second name to collide with.
TEST(ScenarioList, RefusesANameWithTheReasonAndKeepsTheOldOne) {
    ScenarioList list;
    list.copyShown(kMain);
    list.show(ScenarioList::kMain);
    list.copyShown(kMain);
    ASSERT_EQ(list.at(1).Name, QStringLiteral("Как есть (копия)"));
    struct Row {
        const char* name;
        std::size_t index;
        QString newName;
        QString problem;
    };
    // Names are compared after trimming blanks, so «   » counts as empty and « Как есть » clashes
    // with the main scenario, which refuses any rename of its own.
    const Row rows[] = {
        {"blank", 1, QStringLiteral("   "), QStringLiteral("Впишите имя сценария")},
        {"another's", 1, QStringLiteral("Как есть (копия 2)"),
         QStringLiteral("Сценарий «Как есть (копия 2)» уже есть: у каждого имя своё")},
        {"the main window's", 1, QStringLiteral(" Как есть "),
         QStringLiteral("Сценарий «Как есть» уже есть: у каждого имя своё")},
        {"too long", 1, QString(kLongestScenarioName + 1, u'x'),
         QStringLiteral("Имя длиннее 100 знаков: в нём 101")},
        {"of «Как есть»", ScenarioList::kMain, QStringLiteral("Другое"),
         QStringLiteral("«Как есть» — главное окно, у него своё имя")},
    };
    // Each refusal returns its message and leaves the name untouched; SCOPED_TRACE labels a
    // failure with the row's name.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = list.at(row.index).Name;
        EXPECT_EQ(list.rename(row.index, row.newName), row.problem);
        EXPECT_EQ(list.at(row.index).Name, before);
    }
    // An accepted name is stored trimmed, and renaming a scenario to the name it already has is
    // not a clash.
    EXPECT_EQ(list.rename(1, QStringLiteral("  Купить сейчас ")), std::nullopt);
    EXPECT_EQ(list.at(1).Name, QStringLiteral("Купить сейчас"));
    EXPECT_EQ(list.rename(1, QStringLiteral("Купить сейчас")), std::nullopt) << "its own name";
}

TEST(ScenarioList, RemovesTheUsersOwnAndShowsTheOneBefore) {
    ScenarioList list;
    // The second copy is made from the shown first copy with kWhatIf and becomes index 2, the
    // shown one.
    list.copyShown(kMain);
    list.copyShown(kWhatIf);
    list.setDrawn(1, false);
    ASSERT_EQ(list.shown(), 2u);
    // Removing «Как есть» changes nothing and does not throw.
    list.remove(ScenarioList::kMain);
    EXPECT_EQ(list.count(), 3u) << "«Как есть» stays";
    // Removing the shown scenario shows the one before it, while index 1 keeps the drawn flag
    // cleared above.
    list.remove(2);
    EXPECT_EQ(list.count(), 2u);
    EXPECT_EQ(list.shown(), 1u);
    EXPECT_FALSE(list.drawn(1)) << "each keeps its own";
    list.show(ScenarioList::kMain);
    // Once only «Как есть» is left, index 1 is past the end and show throws.
    list.remove(1);
    EXPECT_EQ(list.shown(), ScenarioList::kMain);
    EXPECT_THROW(list.show(1), std::out_of_range);
    // copyShown throws length_error once the list holds kMostScenarios, so the loop checks full()
    // first.
    while (!list.full())
        list.copyShown(kMain);
    EXPECT_EQ(list.count(), kMostScenarios);
    EXPECT_THROW(list.copyShown(kMain), std::length_error);
}

TEST(ScenarioList, TakesAFilesScenariosWholeWithTheMainWindowsInputs) {
    ScenarioList list;
    list.setMainInputs(kMain);
    list.copyShown(kMain);
    const Scenario saved{QStringLiteral("Как есть"), kWhatIf, {Event::Withdrawal(20, 5)}};
    const Scenario other{QStringLiteral("Подождать"), kWhatIf, {Event::Deposit(9, 1)}};
    // The file's «Как есть» moves to kMain wherever it stood in the file. It keeps the file's
    // events but takes the main window's inputs, the rest follow in file order, and «Как есть» is
    // shown.
    list.replaceAll({other, saved});
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.at(ScenarioList::kMain),
              (Scenario{QStringLiteral("Как есть"), kMain, {Event::Withdrawal(20, 5)}}));
    EXPECT_EQ(list.at(1), other);
    EXPECT_EQ(list.shown(), ScenarioList::kMain);
    // A file without «Как есть» still leaves one at kMain, now with no events.
    list.replaceAll({other});
    EXPECT_TRUE(list.at(ScenarioList::kMain).Events.empty()) << "the file gave it none";

    // A full file without «Как есть» would be one too many with it: refused, nothing changed.
    std::vector<Scenario> full;
    // С0 to С99 are all distinct, and the expected message puts kMostScenarios at 100, so only the
    // count is at fault.
    for (std::size_t i = 0; i < kMostScenarios; ++i)
        full.push_back({QStringLiteral("С%1").arg(i), kMain, {}});
    EXPECT_EQ(ScenarioList::ReplaceProblem(full),
              QStringLiteral("в файле 100 сценариев и нет «Как есть»: вместе с ним их было бы "
                             "больше 100"));
    // replaceAll refuses the same file with length_error and leaves the list's two scenarios as
    // they were.
    EXPECT_THROW(list.replaceAll(full), std::length_error);
    EXPECT_EQ(list.count(), 2u);
    // Once one of the hundred is «Как есть», it takes the main place and the total stays at 100.
    full.back().Name = QStringLiteral("Как есть");
    EXPECT_EQ(ScenarioList::ReplaceProblem(full), std::nullopt);
}

} // namespace
} // namespace vorek::testing
