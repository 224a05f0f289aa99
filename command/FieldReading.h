#pragma once
// How the calculate command reads its seven fields: on their texts alone, with no widget, so that
// the window and the fuzz target read them the same way.

#include "calc/Calendar.h"
#include "calc/Projection.h"
#include "calc/Search.h"

#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace vorek {

// The largest value a field holds, as «Предел» puts it into the goal field.
inline const QString kLargestFieldText = QString::number(std::numeric_limits<std::int32_t>::max());

// The texts of the seven input edits, named after them.
struct FieldTexts {
    QString RampartsE;
    QString DayMoneyE;
    QString MonthE;
    QString WeekE;
    QString DayE;
    QString MoneyE;
    QString SumE;
};

// What the fields hold when the window opens.
inline const FieldTexts kDefaultFieldTexts{.RampartsE = QStringLiteral("0"),
                                           .DayMoneyE = QStringLiteral("500"),
                                           .MonthE = QStringLiteral("1"),
                                           .WeekE = QStringLiteral("1"),
                                           .DayE = QStringLiteral("1"),
                                           .MoneyE = QStringLiteral("0"),
                                           .SumE = QStringLiteral("0")};

// One input field: its object name in the window and its text among FieldTexts.
struct Field {
    const char* Name;
    QString FieldTexts::*Text;
};

// The seven fields as they stand in the window: from the top, and left to right in a row.
inline constexpr std::array<Field, 7> kFieldsOnScreen = {{{"RampartsE", &FieldTexts::RampartsE},
                                                          {"DayMoneyE", &FieldTexts::DayMoneyE},
                                                          {"MonthE", &FieldTexts::MonthE},
                                                          {"WeekE", &FieldTexts::WeekE},
                                                          {"DayE", &FieldTexts::DayE},
                                                          {"MoneyE", &FieldTexts::MoneyE},
                                                          {"SumE", &FieldTexts::SumE}}};

// The seven fields in the order ReadFields first converts them.
inline constexpr std::array<Field, 7> kFieldsInReadingOrder = {
    {{"RampartsE", &FieldTexts::RampartsE},
     {"DayMoneyE", &FieldTexts::DayMoneyE},
     {"MoneyE", &FieldTexts::MoneyE},
     {"MonthE", &FieldTexts::MonthE},
     {"WeekE", &FieldTexts::WeekE},
     {"DayE", &FieldTexts::DayE},
     {"SumE", &FieldTexts::SumE}}};

// The fields that take nothing but digits (the month and week fields take a minus sign too), in
// the order the window makes them so.
inline constexpr std::array<Field, 5> kDigitsOnlyFields = {{{"RampartsE", &FieldTexts::RampartsE},
                                                            {"DayMoneyE", &FieldTexts::DayMoneyE},
                                                            {"DayE", &FieldTexts::DayE},
                                                            {"MoneyE", &FieldTexts::MoneyE},
                                                            {"SumE", &FieldTexts::SumE}}};

// Whether the field whose text is `text` is among kDigitsOnlyFields.
constexpr bool TakesDigitsOnly(QString FieldTexts::*text) {
    for (const Field& field : kDigitsOnlyFields)
        if (field.Text == text)
            return true;
    return false;
}

// What the reading gives besides the two amounts it leaves in SearchState.
struct FieldValues {
    std::int32_t Treasuries;
    double WeekFactor;
    Money DayIncome;
    DayNumber Today;
};

// The text the command reads an income or date part from: "1" for a text that reads as 0, the
// text itself otherwise. Throws EConvertError for a text that is no 32-bit integer.
QString OneForZero(const QString& text);

// Reads the fields in the command's order: treasuries, income, balance, month, week, day, goal.
// An income, month, week or day that reads as 0 has its text rewritten to "1" before it is read
// again. The balance goes to state.StartMoney and the goal to state.NeedSum as soon as each is
// read. A text that is no 32-bit integer, or a negative treasury count, ends the reading with
// nothing: the rewrites and the balance of the steps before it stay. Any other failure is
// thrown on.
std::optional<FieldValues> ReadFields(FieldTexts& texts, SearchState& state);

} // namespace vorek
