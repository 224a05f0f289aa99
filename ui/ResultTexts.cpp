/*
 * Turns a reach day and a search outcome into the texts of the main window's result labels. The
 * day shows both as a number and as month, week and day. With no outcome yet, the gold label shows
 * the counting text.
 */
#include "ResultTexts.h"

#include "DecimalText.h"

#include <cstdint>

namespace vorek {

ResultTexts MakeResultTexts(DayNumber baseDay, std::optional<SearchOutcome> outcome,
                            const SearchState& state) {
    const DateParts date = DatePartsOf(baseDay);
    ResultTexts texts{.DaysST = IntToStr(baseDay),
                      .MonthST = IntToStr(date.Month),
                      .WeekST = IntToStr(date.Week),
                      .DayST = IntToStr(date.Day),
                      .AddGoldST = kCountingText};
    if (!outcome)
        return texts;
    switch (*outcome) {
    case SearchOutcome::Cancelled:
        texts.AddGoldST = kCancelledText;
        break;
    case SearchOutcome::NoSaving:
        texts.AddGoldST = kNoSavingText;
        break;
    case SearchOutcome::Found:
        // Shows the needed balance and how much the starting one falls short, both cast to 32
        // bits: a trial of 1200 and a start of 900 show 1200 and 300.
        texts.AddGoldST = QStringLiteral("Надо: ") +
                          IntToStr(static_cast<std::int32_t>(state.TrialMoney)) +
                          QStringLiteral("    Не хватает: ") +
                          IntToStr(static_cast<std::int32_t>(state.TrialMoney - state.StartMoney));
        break;
    }
    return texts;
}

} // namespace vorek
