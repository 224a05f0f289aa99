// Fuzzes the calculate command's whole calculation. The input, read as UTF-8, holds the texts of
// the seven fields one a line in the order treasuries, income, month, week, day, balance, goal
// (missing lines are empty fields, further lines are ignored). They are read as the command reads
// them, then, when that succeeds, projected and searched as the command does, with a pump that
// does nothing. Checked besides the sanitizers:
// - the reading rewrites exactly the zero fields of the steps before the first failing one to
//   "1", keeps the balance once it is read, and succeeds only when no step fails;
// - the day reached is the current one exactly when the balance already covers the goal, and
//   its date adds up to it;
// - the search gains a week exactly when the goal comes 7 or more days after the current day, and
//   then answers the least balance in [balance, goal] whose projection is a week earlier;
// - every number shown reads back as itself.

#include "Calendar.h"
#include "DecimalText.h"
#include "FieldReading.h"
#include "Projection.h"
#include "Search.h"
#include "TryStrToInt.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace vorek;

[[noreturn]] void Fail(const char* what, const FieldTexts& t) {
    std::fprintf(stderr, "Calculation: %s, for the fields\n", what);
    for (const QString* text :
         {&t.RampartsE, &t.DayMoneyE, &t.MonthE, &t.WeekE, &t.DayE, &t.MoneyE, &t.SumE})
        std::fprintf(stderr, "  «%s»\n", text->toUtf8().constData());
    std::abort();
}

// The reading steps in their order: the field each converts, and whether a 0 there becomes "1".
struct Step {
    QString FieldTexts::*field;
    bool zeroBecomesOne;
};
constexpr std::array<Step, 7> kSteps = {{{&FieldTexts::RampartsE, false},
                                         {&FieldTexts::DayMoneyE, true},
                                         {&FieldTexts::MoneyE, false},
                                         {&FieldTexts::MonthE, true},
                                         {&FieldTexts::WeekE, true},
                                         {&FieldTexts::DayE, true},
                                         {&FieldTexts::SumE, false}}};
constexpr std::size_t kBalanceStep = 2;

// A value the reading never leaves by chance: SearchState's amounts before the reading.
constexpr Money kUntouched = 0x5EED5EED;

FieldTexts Split(const std::uint8_t* data, std::size_t size) {
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split(u'\n');
    // The lines come in the window's order, not in the order of the reading steps.
    constexpr std::array<QString FieldTexts::*, 7> kWindowOrder = {
        &FieldTexts::RampartsE, &FieldTexts::DayMoneyE, &FieldTexts::MonthE, &FieldTexts::WeekE,
        &FieldTexts::DayE,      &FieldTexts::MoneyE,    &FieldTexts::SumE};
    FieldTexts texts;
    for (std::size_t i = 0; i < kWindowOrder.size() && i < static_cast<std::size_t>(lines.size());
         ++i)
        texts.*kWindowOrder[i] = lines[static_cast<qsizetype>(i)];
    return texts;
}

void CheckCalculation(const FieldTexts& texts, const FieldValues& read, SearchState& state) {
    const Money income = read.DayIncome;
    const DayNumber today = read.Today;
    const DayNumber baseDay =
        ReachDay(income, state.StartMoney, state.NeedSum, today, read.WeekFactor);
    if ((baseDay == today) != (state.StartMoney >= state.NeedSum) || baseDay < today)
        Fail("the day reached is before today, or today only with the goal not covered", texts);

    const DateParts date = DatePartsOf(baseDay);
    if (28 * (date.Month - 1) + 7 * (date.Week - 1) + date.Day != baseDay)
        Fail("the date does not add up to the day reached", texts);
    if (baseDay >= 1 &&
        (date.Month < 1 || date.Week < 1 || date.Week > 4 || date.Day < 1 || date.Day > 7))
        Fail("the date of a day from 1 on has a week or day out of range", texts);
    for (const DayNumber shown : {baseDay, date.Month, date.Week, date.Day})
        if (IntToStr(shown) != QString::fromStdString(std::to_string(shown)))
            Fail("a day or date part is not shown as its plain decimal text", texts);

    int pumps = 0;
    const SearchOutcome outcome =
        FindDecWeekGold(state, income, today, read.WeekFactor, baseDay, [&pumps] { ++pumps; });
    if (state.Counting || state.Aborted || pumps != (state.StartMoney <= state.NeedSum ? 1 : 0))
        Fail("the search left Counting or Aborted set, or did not pump exactly once", texts);
    const bool weekToGain = baseDay - today >= 7;
    if (outcome != (weekToGain ? SearchOutcome::Found : SearchOutcome::NoSaving))
        Fail("the search's outcome does not match whether the goal is a week away", texts);
    if (outcome != SearchOutcome::Found)
        return;

    const Money answer = state.TrialMoney;
    const auto reach = [&](Money balance) {
        return ReachDay(income, balance, state.NeedSum, today, read.WeekFactor);
    };
    if (answer < state.StartMoney || answer > state.NeedSum)
        Fail("the answer lies outside [balance, goal]", texts);
    if (reach(answer) > baseDay - 7)
        Fail("the answer does not reach the goal a week earlier", texts);
    if (answer > state.StartMoney && reach(answer - 1) <= baseDay - 7)
        Fail("a smaller balance than the answer gains the week too", texts);
    const auto needed = static_cast<std::int32_t>(answer);
    const auto missing = static_cast<std::int32_t>(answer - state.StartMoney);
    if (TryStrToInt(IntToStr(needed)) != needed || TryStrToInt(IntToStr(missing)) != missing)
        Fail("an amount shown does not read back as itself", texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FieldTexts typed = Split(data, size);

    // What the reading must leave: the first failing step ends it, the steps before it rewrite
    // their zeros, and the balance stays once read.
    FieldTexts expected = typed;
    std::optional<std::size_t> failedStep;
    std::optional<std::int32_t> balance;
    for (std::size_t i = 0; i < kSteps.size() && !failedStep; ++i) {
        QString& text = expected.*(kSteps[i].field);
        const std::optional<std::int32_t> value = TryStrToInt(text);
        if (!value || (i == 0 && *value < 0))
            failedStep = i; // a negative treasury count fails like a text that is no number
        else if (kSteps[i].zeroBecomesOne && *value == 0)
            text = QStringLiteral("1");
        if (i == kBalanceStep && !failedStep)
            balance = value;
    }

    FieldTexts texts = typed;
    SearchState state;
    state.StartMoney = kUntouched;
    state.NeedSum = kUntouched;
    const std::optional<FieldValues> read = ReadFields(texts, state);

    for (const Step& step : kSteps)
        if (texts.*step.field != expected.*step.field)
            Fail("the fields are not rewritten as the reading steps say", typed);
    if (read.has_value() == failedStep.has_value())
        Fail(read ? "the reading succeeded past a failing field" : "the reading failed", typed);
    if (state.StartMoney != (balance ? static_cast<Money>(*balance) : kUntouched))
        Fail("the balance is not kept as read", typed);
    if (!read) {
        if (state.NeedSum != kUntouched)
            Fail("a failed reading set the goal", typed);
        return 0;
    }

    if (state.NeedSum != static_cast<Money>(*TryStrToInt(texts.SumE)))
        Fail("the goal is not the goal field's value", typed);
    const std::int32_t month = *TryStrToInt(texts.MonthE);
    const std::int32_t week = *TryStrToInt(texts.WeekE);
    const std::int32_t day = *TryStrToInt(texts.DayE);
    if (read->DayIncome == 0 || month == 0 || week == 0 || day == 0)
        Fail("a zero income or date part was used", typed);
    if (read->DayIncome != static_cast<Money>(*TryStrToInt(texts.DayMoneyE)) ||
        read->Today != DayIndexOf(month, week, day))
        Fail("the income or the current day is not read from the rewritten fields", typed);
    if (!(read->WeekFactor >= 1.0))
        Fail("the week factor is below 1", typed);

    CheckCalculation(typed, *read, state);
    return 0;
}
