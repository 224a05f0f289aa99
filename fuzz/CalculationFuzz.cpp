// Fuzzes the calculate command's whole calculation. The input, read as UTF-8, holds the texts of
// the seven fields one a line in the order treasuries, income, month, week, day, balance, goal
// (missing lines are empty fields, further lines are ignored), and go through the command as one
// press of the button runs it, with a pump that only counts its calls. Checked besides the
// sanitizers:
// - the reading rewrites exactly the zero fields of the steps before the first failing one to
//   "1", keeps the balance once it is read, and succeeds only when no step fails;
// - the day reached is the current one exactly when the balance already covers the goal, and
//   its date adds up to it;
// - the search gains a week exactly when the goal comes 7 or more days after the current day, and
//   then answers the least balance in [balance, goal] whose projection is a week earlier;
// - the result texts are exactly the day, its date and the search's outcome in plain decimal.

#include "calc/Calendar.h"
#include "calc/Projection.h"
#include "calc/Search.h"
#include "command/Calculation.h"
#include "command/FieldReading.h"
#include "command/ResultTexts.h"
#include "fuzz/TryStrToInt.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace vorek;

[[noreturn]] void Fail(const char* what, const FieldTexts& t) {
    std::fprintf(stderr, "Calculation: %s, for the fields\n", what);
    for (const QString* text :
         {&t.RampartsE, &t.DayMoneyE, &t.MonthE, &t.WeekE, &t.DayE, &t.MoneyE, &t.SumE})
        std::fprintf(stderr, "  «%s»\n", text->toUtf8().constData());
    std::abort();
}

// The reading steps are kFieldsInReadingOrder; whether a 0 in each step's field becomes "1".
constexpr std::array<bool, 7> kZeroBecomesOne = {false, true, false, true, true, true, false};
constexpr std::size_t kBalanceStep = 2;
static_assert(std::string_view(kFieldsInReadingOrder[kBalanceStep].Name) == "MoneyE");

// A value the reading never leaves by chance: SearchState's amounts before the reading.
constexpr Money kUntouched = 0x5EED5EED;

FieldTexts Split(const std::uint8_t* data, std::size_t size) {
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split(u'\n');
    // The lines come in the window's order, not in the order of the reading steps.
    FieldTexts texts;
    for (std::size_t i = 0;
         i < kFieldsOnScreen.size() && i < static_cast<std::size_t>(lines.size()); ++i)
        texts.*kFieldsOnScreen[i].Text = lines[static_cast<qsizetype>(i)];
    return texts;
}

void CheckCalculation(const FieldTexts& texts, const Calculation& c, const ResultTexts& counting,
                      const ResultTexts& shown, int pumps, const SearchState& state) {
    const DayNumber baseDay = c.BaseDay;
    const DayNumber today = c.Today;
    if (baseDay != ReachDay(c.Income, c.Balance, c.Goal, today, c.WeekFactor))
        Fail("the day reached is not the projection's", texts);
    if ((baseDay == today) != (c.Balance >= c.Goal) || baseDay < today)
        Fail("the day reached is before today, or today only with the goal not covered", texts);

    const DateParts date = DatePartsOf(baseDay);
    if (28 * (date.Month - 1) + 7 * (date.Week - 1) + date.Day != baseDay)
        Fail("the date does not add up to the day reached", texts);
    if (baseDay >= 1 &&
        (date.Month < 1 || date.Week < 1 || date.Week > 4 || date.Day < 1 || date.Day > 7))
        Fail("the date of a day from 1 on has a week or day out of range", texts);
    const auto decimal = [](std::int64_t n) { return QString::fromStdString(std::to_string(n)); };
    const ResultTexts dayTexts{decimal(baseDay), decimal(date.Month), decimal(date.Week),
                               decimal(date.Day), kCountingText};
    if (counting != dayTexts)
        Fail("the day, its date or the status line while the search runs are not shown as they "
             "are",
             texts);
    if (shown.DaysST != dayTexts.DaysST || shown.MonthST != dayTexts.MonthST ||
        shown.WeekST != dayTexts.WeekST || shown.DayST != dayTexts.DayST)
        Fail("the day or its date changed after the search", texts);

    if (state.Counting || state.Aborted || pumps != (c.Balance <= c.Goal ? 1 : 0))
        Fail("the search left Counting or Aborted set, or did not pump exactly once", texts);
    const bool weekToGain = baseDay - today >= 7;
    if (c.Outcome != (weekToGain ? SearchOutcome::Found : SearchOutcome::NoSaving))
        Fail("the search's outcome does not match whether the goal is a week away", texts);
    const QString& line = shown.AddGoldST;
    if (c.Outcome != SearchOutcome::Found) {
        if (line != QStringLiteral("Неделю урезать нельзя"))
            Fail("the result line of no saving is not «Неделю урезать нельзя»", texts);
        return;
    }

    const Money answer = c.Answer;
    const auto reach = [&](Money balance) {
        return ReachDay(c.Income, balance, c.Goal, today, c.WeekFactor);
    };
    if (answer != state.TrialMoney)
        Fail("the answer is not the search's", texts);
    if (answer < c.Balance || answer > c.Goal)
        Fail("the answer lies outside [balance, goal]", texts);
    if (reach(answer) > baseDay - 7)
        Fail("the answer does not reach the goal a week earlier", texts);
    if (answer > c.Balance && reach(answer - 1) <= baseDay - 7)
        Fail("a smaller balance than the answer gains the week too", texts);
    // Both amounts are shown as the signed 32-bit values of their bits.
    const auto needed = static_cast<std::int32_t>(answer);
    const auto missing = static_cast<std::int32_t>(answer - c.Balance);
    if (line != QStringLiteral("Надо: ") + decimal(needed) + QStringLiteral("    Не хватает: ") +
                    decimal(missing))
        Fail("the result line of a saving is not the answer and what is missing to it", texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FieldTexts typed = Split(data, size);

    // What the reading must leave: the first failing step ends it, the steps before it rewrite
    // their zeros, and the balance stays once read.
    FieldTexts expected = typed;
    std::optional<std::size_t> failedStep;
    std::optional<std::int32_t> balance;
    for (std::size_t i = 0; i < kFieldsInReadingOrder.size() && !failedStep; ++i) {
        QString& text = expected.*(kFieldsInReadingOrder[i].Text);
        const std::optional<std::int32_t> value = TryStrToInt(text);
        if (!value || (i == 0 && *value < 0))
            failedStep = i; // a negative treasury count fails like a text that is no number
        else if (kZeroBecomesOne[i] && *value == 0)
            text = QStringLiteral("1");
        if (i == kBalanceStep && !failedStep)
            balance = value;
    }

    SearchState state;
    state.StartMoney = kUntouched;
    state.NeedSum = kUntouched;
    int pumps = 0;
    std::optional<ResultTexts> counting;
    const CalculationRun run = RunCalculation(
        typed, state, [&pumps] { ++pumps; },
        [&](const FieldTexts&, const ResultTexts& shown) { counting = shown; });

    for (const Field& field : kFieldsInReadingOrder)
        if (run.Texts.*field.Text != expected.*field.Text)
            Fail("the fields are not rewritten as the reading steps say", typed);
    if (run.Result.has_value() == failedStep.has_value())
        Fail(run.Result ? "the reading succeeded past a failing field" : "the reading failed",
             typed);
    if (state.StartMoney != (balance ? static_cast<Money>(*balance) : kUntouched))
        Fail("the balance is not kept as read", typed);
    if (!run.Result) {
        if (state.NeedSum != kUntouched || pumps != 0 || counting)
            Fail("a failed reading set the goal or calculated", typed);
        return 0;
    }

    const Calculation& c = *run.Result;
    const FieldTexts& texts = run.Texts;
    if (c.Goal != static_cast<Money>(*TryStrToInt(texts.SumE)) || c.Goal != state.NeedSum)
        Fail("the goal is not the goal field's value", typed);
    if (c.Balance != state.StartMoney)
        Fail("the balance calculated with is not the one read", typed);
    const std::int32_t month = *TryStrToInt(texts.MonthE);
    const std::int32_t week = *TryStrToInt(texts.WeekE);
    const std::int32_t day = *TryStrToInt(texts.DayE);
    if (c.Income == 0 || month == 0 || week == 0 || day == 0)
        Fail("a zero income or date part was used", typed);
    if (c.Income != static_cast<Money>(*TryStrToInt(texts.DayMoneyE)) ||
        c.Today != DayIndexOf(month, week, day))
        Fail("the income or the current day is not read from the rewritten fields", typed);
    if (c.Treasuries != *TryStrToInt(texts.RampartsE) || c.WeekFactor != WeekFactor(c.Treasuries))
        Fail("the treasuries or their week factor are not the field's", typed);
    if (!counting)
        Fail("nothing was shown before the search", typed);

    CheckCalculation(typed, c, *counting, run.Shown, pumps, state);
    return 0;
}
