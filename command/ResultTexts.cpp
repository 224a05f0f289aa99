#include "command/ResultTexts.h"

#include <cstdint>

namespace vorek {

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
        texts.AddGoldST =
            QStringLiteral("Надо: ") +
            QString::number(static_cast<std::int32_t>(state.TrialMoney)) +
            QStringLiteral("    Не хватает: ") +
            QString::number(static_cast<std::int32_t>(state.TrialMoney - state.StartMoney));
        break;
    }
    return texts;
}

} // namespace vorek
