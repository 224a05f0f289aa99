// A long random session on the real window, as a restless user would have it: typing, pasting and
// clearing in every field, both buttons, Esc and Tab, the plan's transfer into the fields, and
// buttons, Esc and transfers that come while the search pumps events, in an order fixed by the
// seed. After every action the window must still keep its promises: digits only in the five
// guarded fields, each keystroke and paste taken or refused as a whole, after each press of DaysB
// or transfer either one box for a field that does not convert or the texts that the calculation
// gives when run directly on the fields' values, and every calculation reported while the fields
// read as its inputs.

#include "tests/FormFixture.h"

#include "calc/Search.h"
#include "command/Calculation.h"
#include "command/FieldReading.h"
#include "platform/DecimalText.h"
#include "platform/DigitsOnly.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

constexpr std::uint64_t kSeed = 0x566f72656b;
constexpr int kActions = 10000;

// The fields in the window's order, kFieldsOnScreen.
enum Field { Ramparts, DayMoney, Month, Week, Day, Balance, Goal, kFieldCount };
static_assert(kFieldsOnScreen.size() == kFieldCount);
constexpr std::array<bool, kFieldCount> kDigitsOnly = {true, true, false, false, true, true, true};
constexpr std::array<const char*, 5> kResultNames = {"DaysST", "MonthST", "WeekST", "DayST",
                                                     "AddGoldST"};
// Where Tab goes from each of them, in turn.
constexpr std::array<const char*, 9> kTabCycle = {
    "DaysB", "RampartsE", "DayMoneyE", "MonthE", "MoneyE", "SumE", "WeekE", "DayE", "BitBtn2"};

using FieldTexts = std::array<QString, kFieldCount>;
using ResultTexts = std::array<QString, kResultNames.size()>;

const QString kBoxText = QStringLiteral("Необходимо заполнить все поля");
const QString kBoxCaption = QStringLiteral("Внимание!");

// What one press of DaysB has to leave behind, worked out from the fields' texts by the
// calculation itself, without the window.
struct Command {
    FieldTexts fields;               // with the zero rewrites of the steps that ran
    bool box = false;                // some field did not convert
    std::optional<Money> startMoney; // once the balance has been read
    Money needSum = 0;
    ResultTexts results;
    SearchOutcome outcome = SearchOutcome::NoSaving;
};

Command RunCommand(FieldTexts f) {
    Command c;
    const auto oneForZero = [&](Field field) {
        if (StrToInt(f[field]) == 0)
            f[field] = QStringLiteral("1");
    };
    double factor = 1;
    Money income = 1;
    DayNumber today = 1;
    try {
        factor = WeekFactor(StrToInt(f[Ramparts]));
        oneForZero(DayMoney);
        income = static_cast<Money>(StrToInt(f[DayMoney]));
        c.startMoney = static_cast<Money>(StrToInt(f[Balance]));
        oneForZero(Month);
        oneForZero(Week);
        oneForZero(Day);
        today = DayIndexOf(StrToInt(f[Month]), StrToInt(f[Week]), StrToInt(f[Day]));
        c.needSum = static_cast<Money>(StrToInt(f[Goal]));
    } catch (const EConvertError&) {
        c.fields = f;
        c.box = true;
        return c;
    }
    c.fields = f;

    const DayNumber baseDay = ReachDay(income, *c.startMoney, c.needSum, today, factor);
    const DateParts date = DatePartsOf(baseDay);
    SearchState state;
    state.StartMoney = *c.startMoney;
    state.NeedSum = c.needSum;
    c.outcome = FindDecWeekGold(state, income, today, factor, baseDay, [] {});
    QString line;
    switch (c.outcome) {
    case SearchOutcome::Found:
        line = QStringLiteral("Надо: %1    Не хватает: %2")
                   .arg(QString::number(static_cast<std::int32_t>(state.TrialMoney)),
                        QString::number(
                            static_cast<std::int32_t>(state.TrialMoney - state.StartMoney)));
        break;
    case SearchOutcome::NoSaving:
        line = QStringLiteral("Неделю урезать нельзя");
        break;
    case SearchOutcome::Cancelled:
        ADD_FAILURE() << "a search with nothing to cancel it was cancelled";
        break;
    }
    c.results = {QString::number(baseDay), QString::number(date.Month), QString::number(date.Week),
                 QString::number(date.Day), line};
    return c;
}

bool AllDigits(const QString& s) {
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// The edit's text once `inserted` has replaced its selection, or gone in at the cursor.
QString WithInserted(const QLineEdit* edit, const QString& inserted) {
    QString text = edit->text();
    if (edit->hasSelectedText())
        return text.replace(edit->selectionStart(), edit->selectedText().size(), inserted);
    return text.insert(edit->cursorPosition(), inserted);
}

// The blanks a digits-only field drops from what comes in, as other programs put them into
// numbers.
const QString kBlanks = QStringLiteral(" \t\n\r\u00A0\u202F\u2009");

QString WithoutBlanks(QString s) {
    s.removeIf([](QChar ch) { return kBlanks.contains(ch); });
    return s;
}

// What a field holds after text came in by a key, a paste or a drop: in a digits-only field the
// blanks go and anything else but digits refuses the whole text.
QString Guarded(bool digitsOnly, const QLineEdit* edit, const QString& text) {
    if (!digitsOnly)
        return WithInserted(edit, text);
    if (!AllDigits(WithoutBlanks(text)))
        return edit->text();
    return WithoutBlanks(WithInserted(edit, text));
}

// What comes while the search pumps events.
enum class During { Limit, Transfer, Esc, DaysB };

class Session : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        for (std::size_t i = 0; i < kFieldCount; ++i)
            edits_[i] = Control<QLineEdit>(kFieldsOnScreen[i].Name);
        QObject::connect(form.get(), &TVorekF::Calculated, form.get(),
                         [this](const vorek::Calculation& c) { ExpectFieldsOf(c); });
    }

    // The fields read as the inputs of the calculation just reported.
    void ExpectFieldsOf(const vorek::Calculation& c) const {
        try {
            EXPECT_EQ(StrToInt(edits_[Ramparts]->text()), c.Treasuries);
            EXPECT_EQ(static_cast<Money>(StrToInt(edits_[DayMoney]->text())), c.Income);
            EXPECT_EQ(DayIndexOf(StrToInt(edits_[Month]->text()), StrToInt(edits_[Week]->text()),
                                 StrToInt(edits_[Day]->text())),
                      c.Today);
            EXPECT_EQ(static_cast<Money>(StrToInt(edits_[Balance]->text())), c.Balance);
            EXPECT_EQ(static_cast<Money>(StrToInt(edits_[Goal]->text())), c.Goal);
        } catch (const EConvertError&) {
            ADD_FAILURE() << "a calculation reported beside a field that does not convert";
        }
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    Field AnyField() { return static_cast<Field>(Uniform(0, kFieldCount - 1)); }
    QString Chars(const QString& alphabet, int length) {
        QString s;
        for (int i = 0; i < length; ++i)
            s += alphabet[Uniform(0, static_cast<int>(alphabet.size()) - 1)];
        return s;
    }

    // Mostly numbers a user might mean, some at or past the edges of what converts, and junk.
    QString AnyText() {
        static const QStringList edges = {
            u"0"_s,          u"00"_s,         u"1"_s,           u"7"_s,
            u"2147483647"_s, u"2147483648"_s, u"-2147483648"_s, u"-2147483649"_s,
            u"-1"_s,         u"+5"_s,         u"$7FFFFFFF"_s,   u"$FFFFFFFF"_s,
            u"$100000000"_s, u"0x10"_s,       u"x1f"_s,         u" 42"_s,
            u"42 "_s,        u""_s,           u"-"_s,           u"+"_s,
            u"$"_s,          u"4294967295"_s, u"99999999999"_s, u"0000000000012"_s};
        switch (Uniform(0, 9)) {
        case 0:
        case 1:
            return edges[Uniform(0, static_cast<int>(edges.size()) - 1)];
        case 2:
            return Chars(QStringLiteral("0123456789-+$xX abcfFабвжыЁё"), Uniform(1, 8));
        case 3:
            return Chars(QStringLiteral("0123456789"), Uniform(5, 12));
        default:
            return Chars(QStringLiteral("0123456789"), Uniform(1, 4));
        }
    }
    QString LongText(int shortest, int longest) {
        const int length = Uniform(shortest, longest);
        return Uniform(0, 1) == 0 ? Chars(QStringLiteral("0123456789"), length)
                                  : Chars(QStringLiteral("0123456789-+$x абвЁ"), length);
    }
    std::optional<Field> FieldThatDoesNotConvert() const {
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            try {
                StrToInt(edits_[i]->text());
            } catch (const EConvertError&) {
                return static_cast<Field>(i);
            }
        }
        return std::nullopt;
    }

    FieldTexts Fields() const {
        FieldTexts texts;
        for (std::size_t i = 0; i < kFieldCount; ++i)
            texts[i] = edits_[i]->text();
        return texts;
    }
    ResultTexts Results() const {
        ResultTexts texts;
        for (std::size_t i = 0; i < kResultNames.size(); ++i)
            texts[i] = Text(kResultNames[i]);
        return texts;
    }
    std::optional<Field> FocusedField() const {
        for (std::size_t i = 0; i < kFieldCount; ++i)
            if (edits_[i]->hasFocus())
                return static_cast<Field>(i);
        return std::nullopt;
    }

    // One key, as the keyboard sends it: through the window to the focused field. Each keystroke
    // is taken whole or refused whole.
    void Key(Field field, QChar ch) {
        QLineEdit* edit = edits_[field];
        const QString expected = Guarded(kDigitsOnly[field], edit, ch);
        const bool refused = kDigitsOnly[field] && !AllDigits(WithoutBlanks(ch));
        if (ch.unicode() < 0x80)
            QTest::keyClick(form->windowHandle(), static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        ASSERT_EQ(edit->text(), expected) << "after the key «" << QString(ch).toStdString() << "»";
        ExpectHint(field, refused);
    }
    void Keys(Field field, const QString& keys) {
        for (const QChar ch : keys) {
            Key(field, ch);
            if (HasFailure())
                return;
        }
    }
    void ClickInto(Field field) {
        QTest::mouseClick(edits_[field], Qt::LeftButton);
        ASSERT_TRUE(edits_[field]->hasFocus()) << kFieldsOnScreen[field].Name;
    }
    void PasteInto(Field field, const QString& text) {
        QLineEdit* edit = edits_[field];
        const QString expected = Guarded(kDigitsOnly[field], edit, text);
        const bool refused = kDigitsOnly[field] && !AllDigits(WithoutBlanks(text));
        QApplication::clipboard()->setText(text);
        Press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(edit->text(), expected) << "after pasting «" << text.toStdString() << "»";
        ExpectHint(field, refused);
    }
    // A refusal shows the hint at the field; the hint of a field the focus has left is gone.
    void ExpectHint(Field field, bool refused) {
        for (std::size_t i = 0; i < edits_.size(); ++i) {
            const QLabel* hint = DigitsOnlyHint(edits_[i]);
            const bool here = i == static_cast<std::size_t>(field);
            if (here && refused) {
                ASSERT_NE(hint, nullptr);
                EXPECT_TRUE(hint->isVisible());
                EXPECT_EQ(hint->text(), kDigitsOnlyHint);
            } else if (!here && hint != nullptr) {
                EXPECT_FALSE(hint->isVisible()) << "at " << kFieldsOnScreen[i].Name;
            }
        }
    }

    void PressDaysB() {
        Calculates(Fields(), [&] { Click("DaysB"); });
    }

    // Runs `press`, which has the window calculate once on `fields`, and checks what it leaves.
    void Calculates(const FieldTexts& fields, const std::function<void()>& press) {
        const Command expected = RunCommand(fields);
        const ResultTexts resultsBefore = Results();
        const std::size_t boxesBefore = boxes.size();
        const SearchState stateBefore = form->State();
        press();
        EXPECT_EQ(Fields(), expected.fields);
        if (expected.box) {
            ++boxesShown_;
            ASSERT_EQ(boxes.size(), boxesBefore + 1) << "no box for a field that does not convert";
            EXPECT_EQ(boxes.back().text, kBoxText);
            EXPECT_EQ(boxes.back().caption, kBoxCaption);
            EXPECT_EQ(Results(), resultsBefore);
            EXPECT_EQ(form->State().StartMoney,
                      expected.startMoney.value_or(stateBefore.StartMoney));
            EXPECT_EQ(form->State().NeedSum, stateBefore.NeedSum);
        } else {
            ++calculated_;
            found_ += expected.outcome == SearchOutcome::Found ? 1 : 0;
            ASSERT_EQ(boxes.size(), boxesBefore)
                << "a box came up: " << boxes.back().text.toStdString();
            EXPECT_EQ(Results(), expected.results);
            EXPECT_EQ(form->State().StartMoney, *expected.startMoney);
            EXPECT_EQ(form->State().NeedSum, expected.needSum);
        }
    }

    // Mostly amounts a user might try in the plan, some at the edges.
    std::int32_t AnyValue() {
        switch (Uniform(0, 5)) {
        case 0:
            return 0;
        case 1:
            return std::numeric_limits<std::int32_t>::max();
        case 2:
            return Uniform(0, std::numeric_limits<std::int32_t>::max());
        default:
            return Uniform(1, 1000);
        }
    }
    std::array<std::int32_t, 4> AnyTransfer() {
        return {Uniform(0, 3) == 0 ? AnyValue() : Uniform(0, 10), AnyValue(), AnyValue(),
                AnyValue()};
    }
    // The fields once the transfer has put these values in: an income of 0 as "1", as the
    // calculation reads it.
    FieldTexts Transferred(FieldTexts fields, const std::array<std::int32_t, 4>& v) const {
        fields[Ramparts] = QString::number(v[0]);
        fields[DayMoney] = QString::number(v[1] == 0 ? 1 : v[1]);
        fields[Balance] = QString::number(v[2]);
        fields[Goal] = QString::number(v[3]);
        return fields;
    }

    // «Перенести в главное окно»: the fields take the values and the window calculates; Ctrl+Z
    // in a field it changed then brings back what the field held.
    std::string Transfer() {
        const std::array<std::int32_t, 4> v = AnyTransfer();
        const FieldTexts before = Fields();
        const FieldTexts after = Transferred(before, v);
        Calculates(after, [&] { form->CalculateWith(v[0], v[1], v[2], v[3]); });
        ++transfers_;
        std::string did = "transfer " + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
                          std::to_string(v[2]) + ", " + std::to_string(v[3]);
        const Field field = std::array{Ramparts, DayMoney, Balance, Goal}[Uniform(0, 3)];
        if (Uniform(0, 1) == 0 || before[field] == after[field])
            return did;
        ClickInto(field);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edits_[field]->text(), before[field]) << "after Ctrl+Z";
        return did + ", then Ctrl+Z in " + kFieldsOnScreen[field].Name;
    }

    // A press of DaysB with one to three of «Предел», a transfer, Esc and DaysB coming while its
    // search pumps events. Esc cancels that search and a second DaysB is ignored; «Предел» and
    // the transfers act once its results are shown, in the order they came, as if they came
    // right after them.
    std::string PressDaysBWithOthersDuring() {
        const Command first = RunCommand(Fields());
        // The search pumps only when the fields convert and the balance is not above the goal.
        if (first.box || *first.startMoney > first.needSum) {
            PressDaysB();
            return "click DaysB";
        }
        std::vector<std::pair<During, std::array<std::int32_t, 4>>> steps;
        std::string did = "click DaysB with";
        for (int i = Uniform(1, 3); i > 0; --i) {
            const auto step = static_cast<During>(Uniform(0, 3));
            steps.emplace_back(step, step == During::Transfer ? AnyTransfer()
                                                              : std::array<std::int32_t, 4>{});
            did += std::array{" «Предел»", " a transfer", " Esc", " DaysB"}[static_cast<int>(step)];
        }
        did += " during its search";

        // What the window should show afterwards: the first results, cancelled by an Esc, then
        // what each waiting step does in turn.
        FieldTexts fields = first.fields;
        ResultTexts results = first.results;
        bool cancelled = false;
        for (const auto& [step, values] : steps)
            cancelled |= step == During::Esc;
        if (cancelled)
            results.back() = QStringLiteral("У вас не хватило терпения дождаться рассчёта");
        for (const auto& [step, values] : steps) {
            if (step == During::Limit) {
                fields[Goal] = QStringLiteral("2147483647");
            } else if (step == During::Transfer) {
                const Command next = RunCommand(Transferred(fields, values));
                fields = next.fields;
                results = next.results;
            }
        }

        bool ran = false;
        QTimer::singleShot(0, form.get(), [&] {
            ran = true;
            for (const auto& [step, values] : steps) {
                switch (step) {
                case During::Limit:
                    Click("BitBtn2");
                    break;
                case During::Transfer:
                    form->CalculateWith(values[0], values[1], values[2], values[3]);
                    break;
                case During::Esc:
                    Press(Qt::Key_Escape);
                    break;
                case During::DaysB:
                    Click("DaysB");
                    break;
                }
            }
        });
        const std::size_t boxesBefore = boxes.size();
        Click("DaysB");
        EXPECT_TRUE(ran) << "the search never pumped events";
        EXPECT_EQ(boxes.size(), boxesBefore);
        EXPECT_EQ(Fields(), fields);
        EXPECT_EQ(Results(), results);
        ++calculated_;
        ++pumpedInto_;
        return did;
    }

    // Tab moves to the next stop of the keyboard cycle and changes no text.
    void PressTab() {
        const QWidget* from = QApplication::focusWidget();
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i < kTabCycle.size(); ++i)
            if (from && from->objectName() == QLatin1String(kTabCycle[i]))
                at = i;
        const FieldTexts fields = Fields();
        Press(Qt::Key_Tab);
        EXPECT_EQ(Fields(), fields);
        ASSERT_TRUE(at.has_value()) << "the focus was outside the keyboard cycle";
        const QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->objectName(), QLatin1String(kTabCycle[(*at + 1) % kTabCycle.size()]));
    }

    // Esc with no search running changes nothing at all.
    void PressEsc() {
        const FieldTexts fields = Fields();
        const SearchState state = form->State();
        Press(Qt::Key_Escape);
        EXPECT_EQ(Fields(), fields);
        EXPECT_EQ(form->State().TrialMoney, state.TrialMoney);
        EXPECT_EQ(form->State().StartMoney, state.StartMoney);
        EXPECT_EQ(form->State().NeedSum, state.NeedSum);
    }

    // Runs one action chosen at random and says what it did.
    std::string Act() {
        const Field field = AnyField();
        const std::string name = kFieldsOnScreen[field].Name;
        // Out of 100: how often each kind of action comes.
        const int roll = Uniform(0, 99);
        if (roll < 18) { // click into the field and type, keeping what is there
            const QString keys = AnyText();
            ClickInto(field);
            Keys(field, keys);
            return "type «" + keys.toStdString() + "» into " + name;
        }
        if (roll < 34) { // replace the field's text by typing
            const QString keys = AnyText();
            ClickInto(field);
            Press(Qt::Key_A, Qt::ControlModifier);
            Keys(field, keys);
            return "select all in " + name + " and type «" + keys.toStdString() + "»";
        }
        if (roll < 40) { // type into the field Tab left the focus in
            const std::optional<Field> tabbed = FocusedField();
            if (!tabbed)
                ClickInto(field);
            const Field focused = tabbed.value_or(field);
            const QString keys = AnyText();
            Keys(focused, keys);
            return "type «" + keys.toStdString() + "» into the focused " +
                   kFieldsOnScreen[focused].Name;
        }
        if (roll < 49) { // paste, over the whole text or at the click
            const bool all = Uniform(0, 1) == 0;
            // Now and then a number as other programs copy it, with blanks and line breaks.
            const QString text =
                Uniform(0, 3) == 0
                    ? Chars(QStringLiteral("0123456789 \t\n\r\u00A0\u202F\u2009"), Uniform(1, 12))
                    : AnyText();
            ClickInto(field);
            if (all)
                Press(Qt::Key_A, Qt::ControlModifier);
            PasteInto(field, text);
            return std::string("paste «") + text.toStdString() + "» " + (all ? "over " : "into ") +
                   name;
        }
        if (roll < 52) {
            ClickInto(field);
            Press(Qt::Key_A, Qt::ControlModifier);
            Press(Qt::Key_Delete);
            EXPECT_EQ(edits_[field]->text(), QString());
            return "select all in " + name + " and delete";
        }
        if (roll < 53) { // a long run of keys; each one relays the whole line out, so not too long
            const QString keys = LongText(100, 150);
            ClickInto(field);
            Keys(field, keys);
            return "type " + std::to_string(keys.size()) + " keys into " + name;
        }
        if (roll < 55) {
            const QString text = LongText(100, 1000);
            ClickInto(field);
            Press(Qt::Key_A, Qt::ControlModifier);
            PasteInto(field, text);
            return "paste " + std::to_string(text.size()) + " characters over " + name;
        }
        if (roll < 67) { // what a user does after the box: put a plain number into a bad field
            const Field bad = FieldThatDoesNotConvert().value_or(field);
            const QString keys = Chars(QStringLiteral("0123456789"), Uniform(1, 4));
            ClickInto(bad);
            Press(Qt::Key_A, Qt::ControlModifier);
            Keys(bad, keys);
            return std::string("correct ") + kFieldsOnScreen[bad].Name + " to «" +
                   keys.toStdString() + "»";
        }
        if (roll < 80) {
            PressDaysB();
            return "click DaysB";
        }
        if (roll < 84)
            return PressDaysBWithOthersDuring();
        if (roll < 86)
            return Transfer();
        if (roll < 89) {
            FieldTexts fields = Fields();
            Click("BitBtn2");
            fields[Goal] = QStringLiteral("2147483647");
            EXPECT_EQ(Fields(), fields);
            return "click BitBtn2";
        }
        if (roll < 94) {
            PressEsc();
            return "press Esc";
        }
        PressTab();
        return "press Tab";
    }

    // What holds after every action, whatever it was.
    void CheckInvariants() {
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            if (kDigitsOnly[i]) {
                EXPECT_TRUE(AllDigits(edits_[i]->text())) << kFieldsOnScreen[i].Name << " holds «"
                                                          << edits_[i]->text().toStdString() << "»";
            }
        }
        EXPECT_FALSE(form->State().Counting);
        EXPECT_FALSE(form->State().Aborted);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const auto isHint = [&](const QWidget* w) {
            return std::any_of(edits_.begin(), edits_.end(),
                               [&](const QLineEdit* edit) { return DigitsOnlyHint(edit) == w; });
        };
        for (const QWidget* w : QApplication::topLevelWidgets())
            EXPECT_TRUE(w == form.get() || !w->isVisible() || isHint(w))
                << "a window is open besides the form: " << w->metaObject()->className() << " "
                << w->windowTitle().toStdString();
    }

    std::mt19937_64 rng_{kSeed};
    std::array<QLineEdit*, kFieldCount> edits_{};
    int calculated_ = 0;
    int found_ = 0;
    int boxesShown_ = 0;
    int transfers_ = 0;
    int pumpedInto_ = 0;
};

TEST_F(Session, TenThousandRandomActionsKeepEveryPromiseOfTheWindow) {
    std::string last = "the window opened";
    for (int i = 0; i < kActions; ++i) {
        const ResultTexts results = Results();
        const std::size_t boxesBefore = boxes.size();
        const std::string action = Act();
        if (!action.starts_with("click DaysB") && !action.starts_with("transfer")) {
            EXPECT_EQ(Results(), results) << "only DaysB and a transfer change the results";
            EXPECT_EQ(boxes.size(), boxesBefore) << "only DaysB and a transfer show a box";
        }
        CheckInvariants();
        if (HasFailure()) {
            ADD_FAILURE() << "action " << i << " of seed " << kSeed << ": " << action
                          << " (the one before: " << last << ")";
            return;
        }
        last = action;
    }
    std::printf("%d actions: %d calculations (%d saved a week, %d with others during the "
                "search), %d transfers, %d boxes\n",
                kActions, calculated_, found_, pumpedInto_, transfers_, boxesShown_);
    // A session that never got past the box, never found a saving, or never had anything come
    // during a search, would prove little.
    EXPECT_GT(calculated_, kActions / 20);
    EXPECT_GT(found_, kActions / 100);
    EXPECT_GT(boxesShown_, kActions / 100);
    EXPECT_GT(pumpedInto_, kActions / 200);
    EXPECT_GT(transfers_, kActions / 200);
}

} // namespace
} // namespace vorek::testing
