// The calculate command, the field guards, the limit button and the cancel key, driven through
// the real window.

#include "FormFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <ostream>

namespace vorek::testing {
namespace {

const QString kCounting = QStringLiteral("Погодь, я уже считаю... (Esc - Прервать)");
const QString kCancelled = QStringLiteral("У вас не хватило терпения дождаться рассчёта");
const QString kNoSaving = QStringLiteral("Неделю урезать нельзя");

constexpr std::array<const char*, 7> kFields = {"RampartsE", "DayMoneyE", "MonthE", "WeekE",
                                                "DayE",      "MoneyE",    "SumE"};
constexpr std::array<const char*, 5> kResults = {"DaysST", "MonthST", "WeekST", "DayST",
                                                 "AddGoldST"};
using Fields = std::array<const char*, 7>;  // in the order of kFields
using Results = std::array<const char*, 5>; // in the order of kResults

class Command : public FormFixture {
protected:
    void Fill(const Fields& values) {
        for (std::size_t i = 0; i < kFields.size(); ++i)
            if (Text(kFields[i]) != QString::fromUtf8(values[i]))
                Type(kFields[i], QString::fromUtf8(values[i]));
    }
    QStringList Texts(const auto& names) const {
        QStringList texts;
        for (const char* name : names)
            texts << Text(name);
        return texts;
    }
    static QStringList Strings(const auto& values) {
        QStringList texts;
        for (const char* v : values)
            texts << QString::fromUtf8(v);
        return texts;
    }
    // Clicks DaysB and runs during the search's first pump, which the search calls before its
    // first try, whatever the window then does.
    void ClickDuringSearch(const std::function<void()>& during) {
        bool ran = false;
        QTimer::singleShot(0, form.get(), [&] {
            ran = true;
            during();
        });
        Click("DaysB");
        EXPECT_TRUE(ran) << "the search never pumped events";
    }
};

struct Calculation {
    const char* name;
    Fields input;
    Fields fieldsAfter;
    Results results;
};

// Names the row in test output.
void PrintTo(const Calculation& row, std::ostream* out) {
    *out << '"' << row.name << '"';
}

class CalculationTable : public Command, public ::testing::WithParamInterface<Calculation> {};

TEST_P(CalculationTable, ShowsTheDayTheDateAndTheWeekSaving) {
    const Calculation& c = GetParam();
    Fill(c.input);
    Click("DaysB");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Texts(kFields), Strings(c.fieldsAfter));
    EXPECT_EQ(Texts(kResults), Strings(c.results));
    EXPECT_FALSE(form->State.Counting);
    EXPECT_FALSE(form->State.Aborted);
}

// Fields: treasuries, income, month, week, day, balance, goal.
INSTANTIATE_TEST_SUITE_P(
    Window, CalculationTable,
    ::testing::Values(
        Calculation{"AllDefaults",
                    {"0", "500", "1", "1", "1", "0", "0"},
                    {"0", "500", "1", "1", "1", "0", "0"},
                    {"1", "1", "1", "1", "Неделю урезать нельзя"}},
        Calculation{"NoTreasuriesIncome50Goal900",
                    {"0", "50", "1", "1", "1", "0", "900"},
                    {"0", "50", "1", "1", "1", "0", "900"},
                    {"19", "1", "3", "5", "Надо: 350    Не хватает: 350"}},
        Calculation{"OneTreasuryIncome10Balance300Goal600",
                    {"1", "10", "1", "1", "1", "300", "600"},
                    {"1", "10", "1", "1", "1", "300", "600"},
                    {"22", "1", "4", "1", "Надо: 365    Не хватает: 65"}},
        Calculation{"SevenTreasuriesWeekStartBelowTheGoal",
                    {"7", "500", "1", "1", "7", "10", "517"},
                    {"7", "500", "1", "1", "7", "10", "517"},
                    {"9", "1", "2", "2", "Неделю урезать нельзя"}},
        Calculation{"TwoTreasuriesFromDay10",
                    {"2", "20", "1", "2", "3", "100", "900"},
                    {"2", "20", "1", "2", "3", "100", "900"},
                    {"36", "2", "2", "1", "Надо: 217    Не хватает: 117"}},
        Calculation{"OnlyTheGoalItselfGainsTheWeek",
                    {"0", "10", "2", "4", "7", "0", "70"},
                    {"0", "10", "2", "4", "7", "0", "70"},
                    {"63", "3", "1", "7", "Надо: 70    Не хватает: 70"}},
        Calculation{"ZeroIncomeAndDateBecomeOne",
                    {"0", "0", "0", "0", "0", "0", "5"},
                    {"0", "1", "1", "1", "1", "0", "5"},
                    {"6", "1", "1", "6", "Неделю урезать нельзя"}},
        Calculation{"BalanceAboveTheGoal",
                    {"3", "500", "2", "3", "4", "900", "100"},
                    {"3", "500", "2", "3", "4", "900", "100"},
                    {"46", "2", "3", "4", "Неделю урезать нельзя"}},
        // Income 1 and the largest goal: the day lies past the 32-bit range and is shown as it is.
        Calculation{"DayBeyondThe32BitRange",
                    {"0", "1", "1", "1", "1", "0", "2147483647"},
                    {"0", "1", "1", "1", "1", "0", "2147483647"},
                    {"2147483648", "76695845", "3", "2", "Надо: 7    Не хватает: 7"}},
        // The month and week fields take a sign; the date then lies before day 1.
        Calculation{"NegativeMonth",
                    {"0", "500", "-1", "1", "1", "0", "0"},
                    {"0", "500", "-1", "1", "1", "0", "0"},
                    {"-55", "0", "-2", "-6", "Неделю урезать нельзя"}},
        Calculation{"HexadecimalWeek",
                    {"0", "500", "1", "$2", "1", "0", "0"},
                    {"0", "500", "1", "$2", "1", "0", "0"},
                    {"8", "1", "2", "1", "Неделю урезать нельзя"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    Fields input;
    Fields fieldsAfter;  // the rewrites of the steps before the failure stay
    unsigned startMoney; // StartMoney afterwards: kept once it has been read
};

// Names the row in test output.
void PrintTo(const Failure& row, std::ostream* out) {
    *out << '"' << row.name << '"';
}

class FailureTable : public Command, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTable, ShowsOneBoxAndKeepsWhatTheEarlierStepsDid) {
    const Failure& f = GetParam();
    Click("DaysB"); // a first result, which the failure must leave alone
    const QStringList resultsBefore = Texts(kResults);
    Fill(f.input);
    Click("DaysB");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Необходимо заполнить все поля"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Внимание!"));
    EXPECT_EQ(Texts(kFields), Strings(f.fieldsAfter));
    EXPECT_EQ(Texts(kResults), resultsBefore);
    EXPECT_EQ(form->State.StartMoney, f.startMoney);
    EXPECT_FALSE(form->State.Counting);
}

INSTANTIATE_TEST_SUITE_P(
    Window, FailureTable,
    ::testing::Values(
        // Step 1 fails: the zero income after it is not rewritten.
        Failure{"EmptyTreasuries",
                {"", "0", "0", "1", "1", "0", "0"},
                {"", "0", "0", "1", "1", "0", "0"},
                0},
        Failure{"EmptyIncome",
                {"0", "", "0", "1", "1", "0", "0"},
                {"0", "", "0", "1", "1", "0", "0"},
                0},
        // Step 4 fails after the income was rewritten; the month after it is not.
        Failure{"EmptyBalance",
                {"0", "0", "0", "1", "1", "", "0"},
                {"0", "1", "0", "1", "1", "", "0"},
                0},
        Failure{"LettersInTheMonth",
                {"0", "0", "abc", "0", "1", "123", "0"},
                {"0", "1", "abc", "0", "1", "123", "0"},
                123},
        Failure{"MinusAloneInTheWeek",
                {"0", "500", "0", "-", "0", "77", "0"},
                {"0", "500", "1", "-", "0", "77", "0"},
                77},
        Failure{"EmptyDayAfterZeroMonthAndWeek",
                {"0", "500", "0", "0", "", "5", "0"},
                {"0", "500", "1", "1", "", "5", "0"},
                5},
        Failure{"GoalBeyond2147483647",
                {"0", "0", "0", "0", "0", "9", "2147483648"},
                {"0", "1", "1", "1", "1", "9", "2147483648"},
                9},
        Failure{"TreasuriesBeyond2147483647",
                {"2147483648", "0", "1", "1", "1", "0", "0"},
                {"2147483648", "0", "1", "1", "1", "0", "0"},
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Watches the keys that reach one control.
class KeySpy : public QObject {
public:
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

TEST_F(Command, EscDuringTheSearchCancelsItAndReachesTheFocusedControl) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    QWidget* button = Control("DaysB");
    button->setFocus();
    KeySpy spy;
    button->installEventFilter(&spy);
    ClickDuringSearch([&] {
        EXPECT_TRUE(form->State.Counting);
        EXPECT_EQ(Text("AddGoldST"), kCounting);
        EXPECT_EQ(Text("DaysST"), QStringLiteral("19"));
        Press(Qt::Key_Escape);
        EXPECT_TRUE(form->State.Aborted);
        EXPECT_EQ(form->State.TrialMoney, 900u);
    });
    EXPECT_EQ(spy.keys, QList<int>{Qt::Key_Escape});
    EXPECT_EQ(Text("AddGoldST"), kCancelled);
    EXPECT_EQ(Texts(std::array{"DaysST", "MonthST", "WeekST", "DayST"}),
              (QStringList{"19", "1", "3", "5"}));
    EXPECT_FALSE(form->State.Counting);
    EXPECT_FALSE(form->State.Aborted);

    // The next calculation runs in full again.
    Click("DaysB");
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
}

TEST_F(Command, EscWithNoSearchChangesNothingAndReachesTheFocusedControl) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    Click("DaysB");
    const QStringList before = Texts(kResults);
    const SearchState state = form->State;
    QWidget* edit = Control("SumE");
    QTest::mouseClick(edit, Qt::LeftButton);
    KeySpy spy;
    edit->installEventFilter(&spy);
    Press(Qt::Key_Escape);
    EXPECT_EQ(spy.keys, QList<int>{Qt::Key_Escape});
    EXPECT_EQ(Texts(kResults), before);
    EXPECT_EQ(form->State.TrialMoney, state.TrialMoney);
    EXPECT_EQ(form->State.NeedSum, state.NeedSum);
    EXPECT_FALSE(form->State.Aborted);
    EXPECT_FALSE(form->State.Counting);
}

TEST_F(Command, ASecondPressDuringTheSearchStartsNoSecondSearch) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    ClickDuringSearch([&] {
        Type("SumE", QStringLiteral("600"));
        Click("DaysB");
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Text("DaysST"), QStringLiteral("19")) << "a second command ran";
        EXPECT_EQ(Text("AddGoldST"), kCounting);
        EXPECT_TRUE(form->State.Counting);
        EXPECT_EQ(form->State.NeedSum, 900u);
    });
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
}

TEST_F(Command, TheLimitButtonFillsTheGoalAndComputesNothing) {
    Click("BitBtn2");
    EXPECT_EQ(Text("SumE"), QStringLiteral("2147483647"));
    for (const char* r : kResults)
        EXPECT_EQ(Text(r), QString()) << r;

    // During a search it changes the field, not the goal searched for.
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    ClickDuringSearch([&] {
        Click("BitBtn2");
        EXPECT_EQ(Text("SumE"), QStringLiteral("2147483647"));
        EXPECT_EQ(form->State.NeedSum, 900u);
    });
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
}

TEST_F(Command, ClosingTheWindowDuringTheSearchEndsItAndCloses) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    ClickDuringSearch([&] {
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(form->State.Aborted);
    });
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->State.Counting);
    EXPECT_FALSE(form->State.Aborted);
    EXPECT_EQ(Text("AddGoldST"), kCancelled);
}

struct Entry {
    const char* field;
    bool digitsOnly;
};

// Names the row in test output.
void PrintTo(const Entry& row, std::ostream* out) {
    *out << '"' << row.field << '"';
}

class FieldGuards : public Command, public ::testing::WithParamInterface<Entry> {};

TEST_P(FieldGuards, TypedKeys) {
    const Entry& e = GetParam();
    Type(e.field, QStringLiteral("1a-2ы+3 "));
    EXPECT_EQ(Text(e.field), e.digitsOnly ? QStringLiteral("123") : QStringLiteral("1a-2ы+3 "));
}

TEST_P(FieldGuards, PastedText) {
    const Entry& e = GetParam();
    const struct {
        const char* text;
        bool digits;
    } pastes[] = {{"4096", true}, {"-5", false},  {"12a", false},
                  {" 7", false},  {"$FF", false}, {"٣", false}};
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.text);
        Type(e.field, QStringLiteral("9"));
        Paste(e.field, QString::fromUtf8(p.text));
        const bool accepted = p.digits || !e.digitsOnly;
        EXPECT_EQ(Text(e.field), accepted ? QString::fromUtf8(p.text) : QStringLiteral("9"));
    }
}

INSTANTIATE_TEST_SUITE_P(Window, FieldGuards,
                         ::testing::Values(Entry{"RampartsE", true}, Entry{"DayMoneyE", true},
                                           Entry{"DayE", true}, Entry{"MoneyE", true},
                                           Entry{"SumE", true}, Entry{"MonthE", false},
                                           Entry{"WeekE", false}),
                         [](const auto& info) { return std::string(info.param.field); });

} // namespace
} // namespace vorek::testing
