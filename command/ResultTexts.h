#pragma once
// What the calculate command shows in its five result panels, on values alone, with no widget, so
// that the window and the fuzz target word the results the same way.

#include "calc/Calendar.h"
#include "calc/Search.h"

#include <QString>

#include <optional>

namespace vorek {

inline const QString kCountingText = QStringLiteral("Погодь, я уже считаю... (Esc - Прервать)");
inline const QString kCancelledText =
    QStringLiteral("У вас не хватило терпения дождаться рассчёта");
inline const QString kNoSavingText = QStringLiteral("Неделю урезать нельзя");

// The texts of the result panels, named after them.
struct ResultTexts {
    QString DaysST;
    QString MonthST;
    QString WeekST;
    QString DayST;
    QString AddGoldST;

    bool operator==(const ResultTexts&) const = default;
};

// The line of the least balance that gains a week: «Надо: 365    Не хватает: 65».
QString NeedText(std::int64_t need, std::int64_t missing);

// The day baseDay as day number and month, week and day, each in plain decimal. The result line
// is kCountingText while the search runs (no outcome yet), and after it the text of the outcome:
// for Found, the answer state.TrialMoney and its distance from state.StartMoney, each shown as a
// signed 32-bit value.
ResultTexts MakeResultTexts(DayNumber baseDay, std::optional<SearchOutcome> outcome,
                            const SearchState& state);

} // namespace vorek
