// The calculate command, the field guards, the limit button and the cancel key, driven through
// the real window.

#include "tests/FormFixture.h"

#include "command/Calculation.h"
#include "command/FieldReading.h"
#include "platform/DigitsOnly.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

const QString kCounting = QStringLiteral("Погодь, я уже считаю... (Esc - Прервать)");
const QString kCancelled = QStringLiteral("У вас не хватило терпения дождаться рассчёта");
const QString kNoSaving = QStringLiteral("Неделю урезать нельзя");

constexpr std::array<const char*, 5> kResults = {"DaysST", "MonthST", "WeekST", "DayST",
                                                 "AddGoldST"};
using Fields = std::array<const char*, 7>;  // in the order of kFieldsOnScreen
using Results = std::array<const char*, 5>; // in the order of kResults

class Command : public FormFixture {
protected:
    void Fill(const Fields& values) {
        for (std::size_t i = 0; i < kFieldsOnScreen.size(); ++i)
            if (Text(kFieldsOnScreen[i].Name) != QString::fromUtf8(values[i]))
                Type(kFieldsOnScreen[i].Name, QString::fromUtf8(values[i]));
    }
    QStringList FieldsShown() const {
        QStringList texts;
        for (const Field& field : kFieldsOnScreen)
            texts << Text(field.Name);
        return texts;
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
    EXPECT_EQ(FieldsShown(), Strings(c.fieldsAfter));
    EXPECT_EQ(Texts(kResults), Strings(c.results));
    EXPECT_FALSE(form->State().Counting);
    EXPECT_FALSE(form->State().Aborted);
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
    EXPECT_EQ(FieldsShown(), Strings(f.fieldsAfter));
    EXPECT_EQ(Texts(kResults), resultsBefore);
    EXPECT_EQ(form->State().StartMoney, f.startMoney);
    EXPECT_FALSE(form->State().Counting);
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
        EXPECT_TRUE(form->State().Counting);
        EXPECT_EQ(Text("AddGoldST"), kCounting);
        EXPECT_EQ(Text("DaysST"), QStringLiteral("19"));
        Press(Qt::Key_Escape);
        EXPECT_TRUE(form->State().Aborted);
        EXPECT_EQ(form->State().TrialMoney, 900u);
    });
    EXPECT_EQ(spy.keys, QList<int>{Qt::Key_Escape});
    EXPECT_EQ(Text("AddGoldST"), kCancelled);
    EXPECT_EQ(Texts(std::array{"DaysST", "MonthST", "WeekST", "DayST"}),
              (QStringList{u"19"_s, u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_FALSE(form->State().Counting);
    EXPECT_FALSE(form->State().Aborted);

    // The next calculation runs in full again.
    Click("DaysB");
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
}

TEST_F(Command, EscWithNoSearchChangesNothingAndReachesTheFocusedControl) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    Click("DaysB");
    const QStringList before = Texts(kResults);
    const SearchState state = form->State();
    QWidget* edit = Control("SumE");
    QTest::mouseClick(edit, Qt::LeftButton);
    KeySpy spy;
    edit->installEventFilter(&spy);
    Press(Qt::Key_Escape);
    EXPECT_EQ(spy.keys, QList<int>{Qt::Key_Escape});
    EXPECT_EQ(Texts(kResults), before);
    EXPECT_EQ(form->State().TrialMoney, state.TrialMoney);
    EXPECT_EQ(form->State().NeedSum, state.NeedSum);
    EXPECT_FALSE(form->State().Aborted);
    EXPECT_FALSE(form->State().Counting);
}

TEST_F(Command, ASecondPressDuringTheSearchStartsNoSecondSearch) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    ClickDuringSearch([&] {
        Type("SumE", QStringLiteral("600"));
        Click("DaysB");
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Text("DaysST"), QStringLiteral("19")) << "a second command ran";
        EXPECT_EQ(Text("AddGoldST"), kCounting);
        EXPECT_TRUE(form->State().Counting);
        EXPECT_EQ(form->State().NeedSum, 900u);
    });
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
}

TEST_F(Command, TheLimitButtonFillsTheGoalAndComputesNothing) {
    Click("BitBtn2");
    EXPECT_EQ(Text("SumE"), QStringLiteral("2147483647"));
    for (const char* r : kResults)
        EXPECT_EQ(Text(r), QString()) << r;

    // During a search it changes the field once the results of the goal searched for are shown.
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    ClickDuringSearch([&] {
        Click("BitBtn2");
        EXPECT_EQ(Text("SumE"), QStringLiteral("900"));
        EXPECT_EQ(form->State().NeedSum, 900u);
    });
    EXPECT_EQ(Text("SumE"), QStringLiteral("2147483647"));
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
}

// The fields the transfers below start from: one treasury, income 10, 2/3/4, 300, goal 600.
constexpr Fields kStart = {"1", "10", "2", "3", "4", "300", "600"};

// What the plan's «Перенести в главное окно» does to the form: CalculateWith, its one way in.
// Whenever the form reports a calculation, its fields read as the inputs it was made from.
class Transfer : public Command {
protected:
    void SetUp() override {
        Command::SetUp();
        QObject::connect(
            form.get(), &TVorekF::Calculated, form.get(), [this](const vorek::Calculation& c) {
                ++reports;
                const DateParts today = DatePartsOf(c.Today);
                EXPECT_EQ(FieldsShown(),
                          (QStringList{QString::number(c.Treasuries), QString::number(c.Income),
                                       QString::number(today.Month), QString::number(today.Week),
                                       QString::number(today.Day), QString::number(c.Balance),
                                       QString::number(c.Goal)}))
                    << "a calculation reported beside fields it was not made from";
            });
        Fill(kStart);
        Click("DaysB");
        reports = 0;
    }
    // The results the calculate command gives for these fields.
    static QStringList ResultsFor(const Fields& fields) {
        FieldTexts texts;
        for (std::size_t i = 0; i < kFieldsOnScreen.size(); ++i)
            texts.*kFieldsOnScreen[i].Text = QString::fromUtf8(fields[i]);
        SearchState state;
        const ResultTexts shown = RunCalculation(texts, state, [] {}).Shown;
        return {shown.DaysST, shown.MonthST, shown.WeekST, shown.DayST, shown.AddGoldST};
    }

    int reports = 0;
};

enum class Step { Transfer, Limit, Esc };

struct Order {
    const char* name;
    std::vector<Step> before; // each before the press of DaysB
    std::vector<Step> during; // inside the search's pump, in this order
    std::vector<Step> after;
    Fields fields;      // afterwards
    Fields resultsFrom; // the fields the results shown afterwards are of
    int reports;        // calculations reported from the press of DaysB on
};

// Names the row in test output.
void PrintTo(const Order& row, std::ostream* out) {
    *out << '"' << row.name << '"';
}

class TransferOrders : public Transfer, public ::testing::WithParamInterface<Order> {
protected:
    void Do(const std::vector<Step>& steps) {
        for (const Step step : steps) {
            switch (step) {
            case Step::Transfer:
                form->CalculateWith(3, 20, 50, 5000);
                break;
            case Step::Limit:
                Click("BitBtn2");
                break;
            case Step::Esc:
                Press(Qt::Key_Escape);
                break;
            }
        }
    }
};

// A transfer or «Предел» that arrives while the search pumps events acts once its results are
// shown, as if it came right after them: nothing is lost, and no results stand beside fields
// they were not made from.
TEST_P(TransferOrders, LeaveTheResultsOfTheFieldsShown) {
    const Order& o = GetParam();
    Do(o.before);
    reports = 0;
    ClickDuringSearch([&] { Do(o.during); });
    Do(o.after);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FieldsShown(), Strings(o.fields));
    EXPECT_EQ(Texts(kResults), ResultsFor(o.resultsFrom));
    EXPECT_EQ(reports, o.reports);
    EXPECT_FALSE(form->State().Counting);
    EXPECT_FALSE(form->State().Aborted);
}

// The transfer takes 3 treasuries, income 20, balance 50 and goal 5000; the date stays 2/3/4.
constexpr Fields kTransferred = {"3", "20", "2", "3", "4", "50", "5000"};
constexpr Fields kTransferredToTheLimit = {"3", "20", "2", "3", "4", "50", "2147483647"};
constexpr Fields kLimit = {"1", "10", "2", "3", "4", "300", "2147483647"};

INSTANTIATE_TEST_SUITE_P(
    Window, TransferOrders,
    ::testing::Values(
        Order{"TransferBefore", {Step::Transfer}, {}, {}, kTransferred, kTransferred, 1},
        Order{"TransferDuring", {}, {Step::Transfer}, {}, kTransferred, kTransferred, 2},
        Order{"TransferAfter", {}, {}, {Step::Transfer}, kTransferred, kTransferred, 2},
        Order{"LimitDuring", {}, {Step::Limit}, {}, kLimit, kStart, 1},
        Order{"LimitThenTransferDuring",
              {},
              {Step::Limit, Step::Transfer},
              {},
              kTransferred,
              kTransferred,
              2},
        Order{"TransferThenLimitDuring",
              {},
              {Step::Transfer, Step::Limit},
              {},
              kTransferredToTheLimit,
              kTransferred,
              2},
        // Esc cancels the search under way; the transfer then calculates in full.
        Order{"TransferThenEscDuring",
              {},
              {Step::Transfer, Step::Esc},
              {},
              kTransferred,
              kTransferred,
              2},
        Order{"LimitDuringThenTransferAfter",
              {},
              {Step::Limit},
              {Step::Transfer},
              kTransferred,
              kTransferred,
              2}),
    [](const auto& info) { return std::string(info.param.name); });

struct Undo {
    const char* name;
    const char* incomeBefore; // typed over the income field before the transfer
    std::int32_t income;
    const char* incomeShown;
};

// Names the row in test output.
void PrintTo(const Undo& row, std::ostream* out) {
    *out << '"' << row.name << '"';
}

class TransferUndo : public Transfer, public ::testing::WithParamInterface<Undo> {};

// Ctrl+Z in a field the transfer changed brings back what it held before, also when the
// calculation shows an income of 0 as 1.
TEST_P(TransferUndo, CtrlZBringsBackWhatEachFieldHeld) {
    const Undo& u = GetParam();
    Type("DayMoneyE", QString::fromLatin1(u.incomeBefore));
    form->CalculateWith(3, u.income, 50, 5000);
    EXPECT_EQ(FieldsShown(), (QStringList{u"3"_s, QString::fromLatin1(u.incomeShown), u"2"_s,
                                          u"3"_s, u"4"_s, u"50"_s, u"5000"_s}));
    EXPECT_EQ(reports, 1);
    for (const auto& [field, held] :
         {std::pair{"RampartsE", "1"}, std::pair{"DayMoneyE", u.incomeBefore},
          std::pair{"MoneyE", "300"}, std::pair{"SumE", "600"}}) {
        SCOPED_TRACE(field);
        QTest::mouseClick(Control(field), Qt::LeftButton);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(field), QString::fromLatin1(held));
    }
}

INSTANTIATE_TEST_SUITE_P(Window, TransferUndo,
                         ::testing::Values(Undo{"Income25", "10", 25, "25"},
                                           Undo{"Income0", "10", 0, "1"},
                                           // Emptied by the user just before: Ctrl+Z empties it
                                           // again, not back to what the user deleted.
                                           Undo{"IntoAnEmptiedField", "", 25, "25"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Command, ClosingTheWindowDuringTheSearchEndsItAndCloses) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    ClickDuringSearch([&] {
        form->CalculateWith(3, 20, 50, 5000);
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(form->State().Aborted);
    });
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->State().Counting);
    EXPECT_FALSE(form->State().Aborted);
    EXPECT_EQ(Text("AddGoldST"), kCancelled);
    EXPECT_EQ(Text("SumE"), QStringLiteral("900")) << "a transfer that waited went on after close";
}

TEST_F(Command, ANegativeTreasuryCountIsRefusedBeforeAnythingElseIsRead) {
    // The field takes no minus sign; only the program could put one there.
    Fill({"0", "0", "0", "0", "0", "5", "0"});
    Control<QLineEdit>("RampartsE")->setText(QStringLiteral("-1"));
    Click("DaysB");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Необходимо заполнить все поля"));
    EXPECT_EQ(FieldsShown(),
              (QStringList{u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"5"_s, u"0"_s}));
    EXPECT_EQ(form->State().StartMoney, 0u);
    EXPECT_EQ(Text("DaysST"), QString());
}

// Enter presses the focused button as Space does, and in a field it calculates as DaysB does.
TEST_F(Command, EnterPressesTheFocusedButtonAndCalculatesFromAField) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier}};
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    auto* days = Control<QLabel>("DaysST");
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        Control("BitBtn2")->setFocus();
        Press(k.key, k.modifiers);
        EXPECT_EQ(Text("SumE"), QStringLiteral("2147483647")) << "«Предел» not pressed";
        EXPECT_EQ(Text("DaysST"), QString()) << "«Предел» calculated";

        Type("SumE", QStringLiteral("900"));
        days->clear();
        Control("DaysB")->setFocus();
        Press(k.key, k.modifiers);
        EXPECT_EQ(Text("DaysST"), QStringLiteral("19")) << "DaysB not pressed";
        EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
        days->clear();
    }
    for (const Field& field : kFieldsOnScreen) {
        SCOPED_TRACE(field.Name);
        for (const auto& k : {keys[0], keys[1]}) {
            days->clear();
            QTest::mouseClick(Control(field.Name), Qt::LeftButton);
            Press(k.key, k.modifiers);
            EXPECT_EQ(Text("DaysST"), QStringLiteral("19")) << k.name << " did not calculate";
        }
        const QString before = Text(field.Name);
        QTest::mouseClick(Control(field.Name), Qt::LeftButton);
        days->clear();
        Press(Qt::Key_Space);
        EXPECT_EQ(Text("DaysST"), QString()) << "Space in a field calculated";
        Control<QLineEdit>(field.Name)->setText(before); // the space the month or week took
    }
    EXPECT_TRUE(boxes.empty());
}

struct Widest {
    const char* name;
    Fields input;
    Results results;
};

// Names the row in test output.
void PrintTo(const Widest& row, std::ostream* out) {
    *out << '"' << row.name << '"';
}

class ResultPanels : public Command, public ::testing::WithParamInterface<Widest> {};

// Every result shows whole inside its panel's frame, with a pixel to spare on either side, in a
// smaller font where the controls' own is too wide; the tooltip gives the full text and the note
// that whoever attaches to the window sets.
TEST_P(ResultPanels, ShowTheWholeTextInsideTheFrame) {
    for (const char* name : kResults)
        EXPECT_EQ(Control(name)->toolTip(), QString()) << name << " before any calculation";
    const QString note = QStringLiteral("Заметка под текстом");
    form->SetResultNote(note);
    for (const char* name : kResults)
        EXPECT_EQ(Control(name)->toolTip(), note) << name << " with a note, before a calculation";
    const Widest& w = GetParam();
    Fill(w.input);
    Click("DaysB");
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(Texts(kResults), Strings(w.results));
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        auto* panel = Control<QLabel>(name);
        EXPECT_EQ(panel->toolTip(), panel->text() + u'\n' + note);
        const int size = QFontInfo(panel->font()).pixelSize();
        EXPECT_GE(size, 7);
        EXPECT_LE(size, kFontPixelSize);
        if (panel->text().size() <= 2) {
            EXPECT_EQ(size, kFontPixelSize) << "a short text in a smaller font";
        }
        // Drawn: something inside the frame, and nothing in its first and last column.
        const QImage picture = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside = panel->contentsRect();
        const QColor black(0, 0, 0);
        int drawn = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                drawn += picture.pixelColor(x, y) != black;
            EXPECT_EQ(picture.pixelColor(inside.left(), y), black) << "touches the left edge";
            EXPECT_EQ(picture.pixelColor(inside.right(), y), black) << "touches the right edge";
        }
        EXPECT_GT(drawn, 10);
    }
    if (std::string(w.name) == "FromTheLargestDate") {
        const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/main-widest.png")));
    }
}

// The widest texts each panel can get. Fields: treasuries, income, month, week, day, balance, goal.
INSTANTIATE_TEST_SUITE_P(
    Window, ResultPanels,
    ::testing::Values(Widest{"IncomeOneToTheLimit",
                             {"0", "1", "1", "1", "1", "0", "2147483647"},
                             {"2147483648", "76695845", "3", "2", "Надо: 7    Не хватает: 7"}},
                      Widest{
                          "FromTheLargestDate",
                          {"0", "1", "2147483647", "2147483647", "2147483647", "0", "2147483647"},
                          {"79456894904", "2837746247", "3", "2", "Надо: 7    Не хватает: 7"}},
                      Widest{"FromTheSmallestDate",
                             {"0", "500", "-2147483648", "-2147483648", "1", "0", "0"},
                             {"-75161927714", "-2684354560", "1", "-6", "Неделю урезать нельзя"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dragging across a result selects it, and Ctrl+C copies the selection.
TEST_F(Command, ResultsCanBeSelectedAndCopied) {
    Fill({"0", "50", "1", "1", "1", "0", "900"});
    Click("DaysB");
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        auto* panel = Control<QLabel>(name);
        QApplication::clipboard()->clear();
        const int y = panel->height() / 2;
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(1, y));
        QTest::mouseMove(panel, QPoint(panel->width() / 2, y));
        QTest::mouseMove(panel, QPoint(panel->width() - 2, y));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(panel->width() - 2, y));
        EXPECT_EQ(panel->selectedText(), panel->text());
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), panel->text());
    }
    EXPECT_EQ(Text("AddGoldST"), QStringLiteral("Надо: 350    Не хватает: 350"));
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

// A number as other programs copy it: the blanks around and between its digits go.
TEST_P(FieldGuards, PastedText) {
    const Entry& e = GetParam();
    const struct {
        const char* text;
        const char* digitsOnly; // what a digits-only field then holds; nullptr: it refuses
    } pastes[] = {{"4096", "4096"},
                  {"500\n", "500"},
                  {"500\r\n", "500"},
                  {" 42", "42"},
                  {"\t7\t", "7"},
                  {"1\u00A0000", "1000"},
                  {"2\u00A0000\u00A0000", "2000000"},
                  {"2\u202F000\u202F000", "2000000"},
                  {"3\u20099", "39"},
                  {"-5", nullptr},
                  {"12a", nullptr},
                  {"$FF", nullptr},
                  {"1,5", nullptr},
                  {"\u0663", nullptr}};
    for (const auto& p : pastes) {
        const QString text = QString::fromUtf8(p.text);
        SCOPED_TRACE(text.toStdString());
        Type(e.field, QStringLiteral("9"));
        Paste(e.field, text);
        if (!e.digitsOnly) {
            if (!text.contains(u'\n')) { // line breaks are the line edit's own business
                EXPECT_EQ(Text(e.field), text) << "taken as it is";
            }
            continue;
        }
        if (p.digitsOnly) {
            EXPECT_EQ(Text(e.field), QString::fromUtf8(p.digitsOnly));
            continue;
        }
        EXPECT_EQ(Text(e.field), QStringLiteral("9"));
        // Refused, with a word at the field why.
        const auto* field = Control<QLineEdit>(e.field);
        const QLabel* hint = DigitsOnlyHint(field);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), kDigitsOnlyHint);
        const QPoint below = field->mapToGlobal(QPoint(0, field->height()));
        EXPECT_LE((hint->pos() - below).manhattanLength(), 40) << "the hint is not at the field";
    }
}

TEST_P(FieldGuards, DroppedText) {
    const Entry& e = GetParam();
    for (const auto& [dropped, digitsOnly] :
         {std::pair{"7\u00A0500\n", "7500"}, std::pair{"7x", static_cast<const char*>(nullptr)}}) {
        const QString text = QString::fromUtf8(dropped);
        SCOPED_TRACE(text.toStdString());
        Type(e.field, QString());
        QMimeData data;
        data.setText(text);
        // Entering makes the field the drop's target, as a drag over it does.
        QDragEnterEvent enter(QPoint(2, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Control(e.field), &enter);
        QDropEvent drop(QPointF(2, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Control(e.field), &drop);
        if (e.digitsOnly) {
            EXPECT_EQ(Text(e.field), digitsOnly ? QString::fromUtf8(digitsOnly) : QString());
        } else if (!text.contains(u'\n')) {
            EXPECT_EQ(Text(e.field), text);
        }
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
