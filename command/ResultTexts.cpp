/*
 * Words the result panels from the reach day and the search outcome; with no outcome yet, the gold
 * panel shows the counting text.
 */
#include "command/ResultTexts.h"

#include <cstdint>

namespace vorek {

QString NeedText(std::int64_t need, std::int64_t missing) {
    return QStringLiteral("Надо: %1    Не хватает: %2").arg(need).arg(missing);
}

ResultTexts MakeResultTexts(DayNumber baseDay, std::optional<SearchOutcome> outcome,
                            const SearchState& state) {
    const DateParts date = DatePartsOf(baseDay);
    ResultTexts texts{.DaysST = QString::number(baseDay),
                      .MonthST = QString::number(date.Month),
                      .WeekST = QString::number(date.Week),
                      .DayST = QString::number(date.Day),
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
        // TrialMoney is the need and its excess over StartMoney is the shortfall: 1200 against
        // 1000 shows «Надо: 1200    Не хватает: 200».
        texts.AddGoldST = NeedText(static_cast<std::int32_t>(state.TrialMoney),
                                   static_cast<std::int32_t>(state.TrialMoney - state.StartMoney));
        break;
    }
    return texts;
}

} // namespace vorek
