/*
 * Builds the JSON pieces that the plain answer and the answer with events share. A date becomes
 * its day number, its month, week and day of week, and its month/week/day text. The plan inputs
 * carry today as such a date. Each «Раньше на недели» row carries its target day as a date.
 */
#include "app/AnswerJson.h"

#include "command/MonthWeekDay.h"

namespace vorek {

QJsonObject DateJson(DayNumber day) {
    const DateParts date = DatePartsOf(day);
    // Each number is cast to double, the form a JSON number takes in a QJsonValue, so every
    // integer type goes through the same constructor.
    return {{QStringLiteral("day"), static_cast<double>(day)},
            {QStringLiteral("month"), static_cast<double>(date.Month)},
            {QStringLiteral("week"), static_cast<double>(date.Week)},
            {QStringLiteral("day_of_week"), static_cast<double>(date.Day)},
            {QStringLiteral("text"), MonthWeekDayText(day)}};
}

QJsonObject InputsJson(const PlanInputs& in) {
    return {{QStringLiteral("treasuries"), in.Treasuries},
            {QStringLiteral("income"), static_cast<double>(in.Income)},
            {QStringLiteral("today"), DateJson(in.Today)},
            {QStringLiteral("balance"), static_cast<double>(in.Balance)},
            {QStringLiteral("goal"), static_cast<double>(in.Goal)}};
}

QJsonArray EarlierJson(const std::vector<EarlierRow>& rows) {
    QJsonArray earlier;
    // One object per row, in the rows' order; an empty vector gives an empty array.
    for (const EarlierRow& row : rows)
        earlier.append(QJsonObject{{QStringLiteral("weeks"), row.Weeks},
                                   {QStringLiteral("by"), DateJson(row.TargetDay)},
                                   {QStringLiteral("need"), static_cast<double>(row.Need)},
                                   {QStringLiteral("missing"), static_cast<double>(row.Missing)}});
    return earlier;
}

} // namespace vorek
