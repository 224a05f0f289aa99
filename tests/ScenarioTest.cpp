// Scenarios below the window: their dates, the words of their events and failures, what a scenario
// may hold, and its tables, against the calculation without events and the literal projection.

#include "command/Scenario.h"
#include "calc/PlanAnswers.h"
#include "command/Calculation.h"
#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "command/PlanTables.h"
#include "tests/EventOracle.h"
#include "tests/ParamName.h"
#include "tests/RandomPlans.h"
#include "tests/TestScale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace vorek {
namespace {

// ---- Dates

TEST(MonthWeekDay, EveryDayOfThePlanReadsBackAsItIsWritten) {
    // The list adds the calendar's two ends, the day of the largest int in every part, and a run
    // around day 0, so zero and negative days round-trip too.
    std::vector<DayNumber> days = {4294969, DayIndexOf(2147483647, 2147483647, 2147483647),
                                   kEarliestPlanDay, kLatestPlanDay};
    for (DayNumber day = -60; day <= 60; ++day)
        days.push_back(day);
    for (const DayNumber day : days) {
        const QString text = MonthWeekDayText(day);
        EXPECT_EQ(ReadMonthWeekDay(text), day) << day << " written " << text.toStdString();
    }
    // Months are 28 days and weeks are 7, so a day is (month − 1) × 28 + (week − 1) × 7 + d. Day
    // 29 gives 28 + 0 + 1, and day 0 gives −28 + 21 + 7. Writing keeps week in 1..4 and d in 1..7,
    // and the month takes the rest, even when it is 0 or negative.
    EXPECT_EQ(MonthWeekDayText(29), QStringLiteral("2/1/1"));
    EXPECT_EQ(MonthWeekDayText(22), QStringLiteral("1/4/1"));
    EXPECT_EQ(MonthWeekDayText(0), QStringLiteral("0/4/7"));
}

// An empty day means the text must be refused.
struct DateCase {
    const char* name;
    const char* text;
    std::optional<DayNumber> day;
};

// gtest calls PrintTo to show a parameter in failure output; only the case's name is printed.
void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.name;
}

class MonthWeekDayReading : public ::testing::TestWithParam<DateCase> {};

TEST_P(MonthWeekDayReading, TakesTheCalendarsRuleAndNothingElse) {
    // The text is decoded from UTF-8, so the non-ASCII digit case reaches the reader as a real
    // non-ASCII character. Reading lets week and day run past 4 and 7: «1/5/1» is 0 + 28 + 1 = 29.
    // Zeros and minus signs go through the same formula: «-1/-1/-1» is −56 − 14 − 1 = −71.
    EXPECT_EQ(ReadMonthWeekDay(QString::fromUtf8(GetParam().text)), GetParam().day);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, MonthWeekDayReading,
    ::testing::Values(
        DateCase{"first day", "1/1/1", 1}, DateCase{"a month on", "2/1/1", 29},
        DateCase{"a week past four runs on", "1/5/1", 29},
        DateCase{"a day past seven runs on", "1/1/300", 300},
        DateCase{"zeros are zeros", "0/0/0", -35}, DateCase{"minus signs", "-1/-1/-1", -71},
        DateCase{"leading zeros", "01/02/03", 10},
        DateCase{"the last day of the calendar", "10052677739667/2/1", kLatestPlanDay},
        DateCase{"past the calendar", "10052677739667/2/2", std::nullopt},
        DateCase{"far past it", "999999999999999999999/1/1", std::nullopt},
        DateCase{"empty", "", std::nullopt}, DateCase{"two parts", "1/1", std::nullopt},
        DateCase{"four parts", "1/1/1/1", std::nullopt},
        DateCase{"an empty part", "1//1", std::nullopt},
        DateCase{"a lone minus", "1/-/1", std::nullopt},
        DateCase{"a plus sign", "+1/1/1", std::nullopt},
        DateCase{"a letter", "1/x/1", std::nullopt},
        DateCase{"hexadecimal", "$1/1/1", std::nullopt},
        DateCase{"a blank", " 1/1/1", std::nullopt},
        DateCase{"a trailing blank", "1/1/1 ", std::nullopt},
        DateCase{"other digits", "١/1/1", std::nullopt}),
    vorek::testing::ParamName());

// ---- Texts

struct EventLine {
    const char* name;
    Event event;
    const char* text;
};

void PrintTo(const EventLine& c, std::ostream* out) {
    *out << c.name;
}

class EventLines : public ::testing::TestWithParam<EventLine> {};

TEST_P(EventLines, SayTheDateTheKindTheNumberAndTheRepeat) {
    // With no locale given, the expected digits carry no group separators, as the 4294967295 case
    // shows.
    EXPECT_EQ(EventText(GetParam().event).toStdString(), GetParam().text);
}

// Purchase takes day, count and unit price, and the noun's ending follows the count: 1 and 21 take
// «сокровищницы», 2 takes «сокровищниц». The weekly repeat ends on day 336, written 12/4/7: 11 ×
// 28 + 3 × 7 + 7 = 336.
INSTANTIATE_TEST_SUITE_P(
    EventTexts, EventLines,
    ::testing::Values(
        EventLine{"a gift", Event::Deposit(29, 500), "2/1/1: пополнение 500 $"},
        EventLine{"a withdrawal", Event::Withdrawal(1, 200), "1/1/1: снятие 200 $"},
        EventLine{"an income", Event::IncomeFrom(57, 30), "3/1/1: доход с этого дня 30 $"},
        EventLine{"treasuries", Event::TreasuriesFrom(57, 3), "3/1/1: сокровищниц с этого дня 3"},
        EventLine{"one treasury bought", Event::Purchase(15, 1, 50),
                  "1/3/1: покупка 1 сокровищницы по 50 $"},
        EventLine{"two bought", Event::Purchase(15, 2, 50), "1/3/1: покупка 2 сокровищниц по 50 $"},
        EventLine{"twenty-one bought", Event::Purchase(15, 21, 0),
                  "1/3/1: покупка 21 сокровищницы по 0 $"},
        EventLine{"the rent every month", Event::Withdrawal(7, 200).Repeated(Repeat::Monthly),
                  "1/1/7: снятие 200 $, каждый месяц"},
        EventLine{"weekly until a date", Event::Deposit(8, 10).Repeated(Repeat::Weekly, 336),
                  "1/2/1: пополнение 10 $, каждую неделю до 12/4/7 включительно"},
        EventLine{"the largest amount", Event::Deposit(1, 4294967295),
                  "1/1/1: пополнение 4294967295 $"},
        EventLine{"before day 1", Event::Deposit(0, 5), "0/4/7: пополнение 5 $"}),
    vorek::testing::ParamName());

TEST(EventTexts, ThePlansLocaleGroupsTheDigits) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // In the Russian locale, thousands are grouped with a no-break space, U+00A0, in both the
    // count and the price.
    EXPECT_EQ(EventText(Event::Purchase(29, 2000, 1500000), russian),
              QStringLiteral("2/1/1: покупка 2\u00a0000 сокровищниц по 1\u00a0500\u00a0000 $"));
}

struct FailureCase {
    const char* name;
    PlanInputs inputs;
    std::vector<Event> events;
    const char* text;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureTexts : public ::testing::TestWithParam<FailureCase> {};

// The plan's own failure, worded: the numbers are those the calculation found.
TEST_P(FailureTexts, NameTheDayTheBalanceAndWhatCannotBeDone) {
    // Every case must make the plan impossible. The failure's Event field indexes the scenario's
    // events, and that event is passed along with it to FailureText.
    const FailureCase& c = GetParam();
    const ReachOutcome outcome = Reach(SavingsPlan(c.inputs, c.events));
    ASSERT_EQ(outcome.Kind, ReachKind::Impossible);
    const EventFailure& failure = *outcome.Failure;
    EXPECT_EQ(FailureText(failure, c.events[failure.Event]).toStdString(), c.text);
}

// The expected balances fit income being added on each day after Today and before the event's day.
// From Today 9, day 15 holds 30 + 5 × 10 = 80. On day 3, the first withdrawal leaves 100 + 1 − 60
// = 41, so the second fails. The cost named is count times price: 5 × 20 = 100.
INSTANTIATE_TEST_SUITE_P(
    EventTexts, FailureTexts,
    ::testing::Values(
        // On 2/3/1 (day 43) the account holds 120: the issue's own words.
        FailureCase{"a withdrawal beyond the balance",
                    {.Treasuries = 0, .Income = 10, .Balance = 0, .Goal = 1000, .Today = 30},
                    {Event::Withdrawal(43, 200)},
                    "2/3/1: на счёте 120 $, снять 200 $ нельзя"},
        FailureCase{"a purchase beyond the balance",
                    {.Treasuries = 0, .Income = 10, .Balance = 30, .Goal = 1000, .Today = 9},
                    {Event::Purchase(15, 2, 50)},
                    "1/3/1: на счёте 80 $, купить 2 сокровищницы за 100 $ нельзя"},
        FailureCase{"five treasuries",
                    {.Treasuries = 0, .Income = 10, .Balance = 30, .Goal = 1000, .Today = 9},
                    {Event::Purchase(15, 5, 20)},
                    "1/3/1: на счёте 80 $, купить 5 сокровищниц за 100 $ нельзя"},
        FailureCase{"one more than the most treasuries",
                    {.Treasuries = kMostTreasuries - 9,
                     .Income = 1,
                     .Balance = 0,
                     .Goal = 1000,
                     .Today = 9},
                    {Event::Purchase(15, 10, 0)},
                    "1/3/1: сокровищниц уже 2147483638, купить ещё 10 нельзя — больше 2147483647 "
                    "не бывает"},
        FailureCase{"the second withdrawal of a day",
                    {.Treasuries = 0, .Income = 1, .Balance = 100, .Goal = 1000, .Today = 1},
                    {Event::Withdrawal(3, 60), Event::Withdrawal(3, 60)},
                    "1/1/3: на счёте 41 $, снять 60 $ нельзя"}),
    vorek::testing::ParamName());

// ---- What a scenario holds

Scenario Valid() {
    // A scenario no check objects to; its purchase falls on day 1, which is also its Today.
    return {QStringLiteral("Купить сейчас"),
            {.Treasuries = 1, .Income = 10, .Balance = 300, .Goal = 600, .Today = 1},
            {Event::Deposit(29, 500), Event::Purchase(1, 2, 50)}};
}

// change edits a copy of Valid() before it is checked.
struct ProblemCase {
    const char* name;
    void (*change)(Scenario&);
    const char* problem; // nullptr: none
};

void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.name;
}

class ScenarioProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ScenarioProblems, AreNamedAndNoOtherScenarioHasOne) {
    Scenario scenario = Valid();
    GetParam().change(scenario);
    const std::optional<QString> problem = ScenarioProblem(scenario);
    if (GetParam().problem == nullptr) {
        // gtest builds the streamed message only when the expectation fails, so problem is
        // dereferenced only when it holds a value.
        EXPECT_FALSE(problem) << problem->toStdString();
        EXPECT_NO_THROW(PlanOf(scenario));
    } else {
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->toStdString(), GetParam().problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, ScenarioProblems,
    ::testing::Values(
        ProblemCase{"as it is", [](Scenario&) {}, nullptr},
        ProblemCase{"the largest inputs",
                    [](Scenario& s) {
                        // Every input field at the largest int is still accepted, while one past
                        // it (the goal case below) is not.
                        s.Inputs = {.Treasuries = 2147483647,
                                    .Income = 2147483647,
                                    .Balance = 2147483647,
                                    .Goal = 2147483647,
                                    .Today = 1};
                    },
                    nullptr},
        ProblemCase{"as many events as a scenario holds",
                    [](Scenario& s) { s.Events.assign(kMostEvents, Event::Deposit(5, 1)); },
                    nullptr},
        ProblemCase{"a name of the longest length",
                    [](Scenario& s) { s.Name = QString(kLongestScenarioName, u'я'); }, nullptr},
        ProblemCase{"no name", [](Scenario& s) { s.Name.clear(); }, "у сценария нет имени"},
        ProblemCase{"a name of blanks", [](Scenario& s) { s.Name = QStringLiteral(" \t"); },
                    "у сценария нет имени"},
        ProblemCase{"a name too long",
                    [](Scenario& s) { s.Name = QString(kLongestScenarioName + 1, u'я'); },
                    "имя сценария длиннее 100 знаков"},
        ProblemCase{"an income of 0", [](Scenario& s) { s.Inputs.Income = 0; },
                    "данные вне того, что берут поля окна"},
        ProblemCase{"a goal past the field", [](Scenario& s) { s.Inputs.Goal = 2147483648u; },
                    "данные вне того, что берут поля окна"},
        ProblemCase{"a negative count", [](Scenario& s) { s.Inputs.Treasuries = -1; },
                    "данные вне того, что берут поля окна"},
        ProblemCase{"one event too many",
                    [](Scenario& s) { s.Events.assign(kMostEvents + 1, Event::Deposit(5, 1)); },
                    "событий 1001, а в сценарии их может быть не больше 1000"},
        ProblemCase{"a withdrawal of nothing",
                    [](Scenario& s) { s.Events.push_back(Event::Withdrawal(5, 0)); },
                    "событие 3: сумма должна быть больше нуля"},
        ProblemCase{"an income past the field",
                    [](Scenario& s) {
                        // Event numbers in the messages count from 1: the event inserted first is
                        // «событие 1», and one pushed after Valid's two is «событие 3».
                        s.Events.insert(s.Events.begin(), Event::IncomeFrom(5, 2147483648u));
                    },
                    "событие 1: сумма 2147483648 вне 1..2147483647"},
        ProblemCase{"a repeat that ends before it starts",
                    [](Scenario& s) {
                        // The repeat starts on day 50 but is set to end on day 40.
                        s.Events.push_back(Event::Deposit(50, 1).Repeated(Repeat::Weekly, 40));
                    },
                    "событие 3: повтор кончается раньше, чем начинается"}),
    vorek::testing::ParamName());

// ---- Tables

TEST(ScenarioTables, WithoutEventsAreThePlanTablesOfTheCalculation) {
    // A fixed seed makes every run draw the same cases.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> small(0, 12), money(0, 6000), part(0, 9);
    for (int i = 0; i < testscale::RandomCases(200); ++i) {
        // Every seventeenth case, starting with i = 0, puts t within 12 of the largest int.
        const int t = i % 17 == 0 ? 2147483647 - small(random) : small(random);
        const Calculation c = CalculationOf(t, money(random) / 10, part(random), part(random),
                                            part(random), money(random), money(random) * 3);
        SCOPED_TRACE(::testing::Message() << t << ' ' << c.Income << ' ' << c.Today << ' '
                                          << c.Balance << ' ' << c.Goal);
        const PlanTables expected = MakePlanTables(c);
        const ScenarioTables tables = MakeScenarioTables(
            PlanOf({kCurrentScenarioName, InputsOf(c), {Event::Deposit(c.Today - 1, 5)}}));
        EXPECT_EQ(tables.Reach, ReachOutcome::ReachedOn(c.BaseDay));
        EXPECT_EQ(tables.Earlier, expected.Earlier);
        ASSERT_EQ(tables.Treasuries.size(), expected.Treasuries.size());
        for (std::size_t r = 0; r < expected.Treasuries.size(); ++r) {
            EXPECT_EQ(tables.Treasuries[r].Count, expected.Treasuries[r].Count);
            EXPECT_EQ(tables.Treasuries[r].Typed, expected.Treasuries[r].Typed);
            EXPECT_EQ(tables.Treasuries[r].Reach,
                      ReachOutcome::ReachedOn(expected.Treasuries[r].ReachDay));
        }
        EXPECT_EQ(tables.WeekEarlierDay, expected.WeekEarlierDay);
        EXPECT_EQ(tables.LeastTreasuries, expected.LeastTreasuries);
        // The week-saving search, the main window's result line, is row 1.
        EXPECT_EQ(c.Outcome == SearchOutcome::Found, !tables.Earlier.empty());
        if (!tables.Earlier.empty()) {
            EXPECT_EQ(tables.Earlier.front().Need, c.Answer);
        }
    }
}

// Each row's outcome, day and least count as the literal projection gives them.
void ExpectLiteralTables(const testinputs::PlanCase& c) {
    const ScenarioTables tables =
        MakeScenarioTables(PlanOf({kCurrentScenarioName, c.Inputs, c.Events}));
    // The literal projection is given a limit of 20000, and an empty result means it did not
    // decide within that.
    const std::optional<ReachOutcome> expected =
        oracle::AsReachOutcome(oracle::ProjectLiteral(c.Inputs, c.Events, 20000));
    if (!expected)
        return; // beyond what the literal projection decides in time
    EXPECT_EQ(tables.Reach, *expected);
    for (const TreasuryOutcomeRow& row : tables.Treasuries) {
        // Each treasury row is checked against a projection that differs from the plan only in the
        // treasury count.
        PlanInputs with = c.Inputs;
        with.Treasuries = row.Count;
        const std::optional<ReachOutcome> literal =
            oracle::AsReachOutcome(oracle::ProjectLiteral(with, c.Events, 20000));
        if (literal) {
            EXPECT_EQ(row.Reach, *literal) << row.Count << " treasuries";
        }
        // Only the row whose count equals the typed treasuries is marked Typed.
        EXPECT_EQ(row.Typed, row.Count == c.Inputs.Treasuries);
    }
    if (!expected->Reached()) {
        EXPECT_TRUE(tables.Earlier.empty());
        EXPECT_FALSE(tables.WeekEarlierDay);
        return;
    }
    for (const EarlierRow& row : tables.Earlier) {
        // Row k targets k weeks before the reach day; Need is the least balance with which the
        // literal projection reaches the goal by then, and Missing is how far the typed balance
        // falls short of it.
        EXPECT_EQ(row.TargetDay, expected->Day - 7 * row.Weeks);
        EXPECT_EQ(std::optional<Money>(row.Need),
                  oracle::LeastBalanceByLiteral(c.Inputs, c.Events, row.TargetDay))
            << row.Weeks << " weeks earlier";
        EXPECT_EQ(row.Missing, row.Need - c.Inputs.Balance);
    }
    // When the goal is reached within 7 days of today, there is no day a week earlier to aim at.
    if (expected->Day - c.Inputs.Today < 7) {
        EXPECT_FALSE(tables.WeekEarlierDay);
        return;
    }
    ASSERT_EQ(tables.WeekEarlierDay, expected->Day - 7);
    EXPECT_EQ(tables.LeastTreasuries,
              oracle::LeastTreasuriesByLiteral(c.Inputs, c.Events, *tables.WeekEarlierDay));
}

TEST(ScenarioTables, FollowTheLiteralProjectionWithEvents) {
    // The saver of the issue: a gift, the rent, a mine that opens, two treasuries bought.
    ExpectLiteralTables(
        {{.Treasuries = 1, .Income = 10, .Balance = 300, .Goal = 2000, .Today = 1},
         {Event::Deposit(29, 500), Event::Withdrawal(7, 20).Repeated(Repeat::Monthly),
          Event::IncomeFrom(57, 30), Event::Purchase(15, 2, 50)}});
    // A withdrawal that cannot happen before the goal, and one that eats every week's growth.
    ExpectLiteralTables({{.Treasuries = 0, .Income = 10, .Balance = 0, .Goal = 1000, .Today = 31},
                         {Event::Withdrawal(43, 200)}});
    // Income 5 a day adds 35 a week, the same as the weekly withdrawal.
    ExpectLiteralTables({{.Treasuries = 0, .Income = 5, .Balance = 5, .Goal = 400, .Today = 1},
                         {Event::Withdrawal(8, 35).Repeated(Repeat::Weekly)}});
    testinputs::RandomPlans plans(26);
    for (int i = 0; i < testscale::RandomCases(150); ++i) {
        const testinputs::PlanCase c = plans.Next();
        SCOPED_TRACE(::testing::Message() << c);
        ExpectLiteralTables(c);
    }
}

TEST(ScenarioAnswers, AreTheCalculationsForWhatIsAsked) {
    const SavingsPlan plan = PlanOf(Valid());
    // With nothing asked, only the tables are filled.
    const ScenarioAnswers none = AnswerScenario(plan, {});
    EXPECT_EQ(none.Tables, MakeScenarioTables(plan));
    EXPECT_FALSE(none.Prices || none.BreakEven || none.ByDate || none.BuyLater);

    // Each answer asked for must equal the result of calling its own function on the plan.
    const ScenarioAnswers all = AnswerScenario(plan, {.Price = 40, .ByDate = 30, .BuyCount = 3});
    EXPECT_EQ(all.Prices, PriceRows(plan, 40));
    EXPECT_EQ(all.BreakEven, BreakEvenPrices(plan));
    EXPECT_EQ(all.ByDate, AnswerByDate(plan, 30));
    EXPECT_EQ(all.BuyLater, WhenToBuy(plan, 40, 3));
    // Valid()'s Today is 1, so a date of 1 gets no answer.
    EXPECT_FALSE(AnswerScenario(plan, {.ByDate = 1}).ByDate) << "today is no date to answer";
    EXPECT_FALSE(AnswerScenario(plan, {.BuyCount = 3}).BuyLater) << "no price, nothing to buy";
}

} // namespace
} // namespace vorek
