#pragma once
// The pieces of the command line's JSON answers that the answers with and without events share,
// so that a date or a row reads the same in both.

#include "calc/Calendar.h"
#include "calc/Events.h"
#include "calc/WhatIf.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace vorek {

// A date: "day" (the day number), "month", "week", "day_of_week" and "text" ("1/4/1").
QJsonObject DateJson(DayNumber day);

// The inputs: "treasuries", "income", "today" (a date), "balance" and "goal".
QJsonObject InputsJson(const PlanInputs& inputs);

// The rows of «Раньше на недели»: "weeks", "by" (a date), "need" and "missing".
QJsonArray EarlierJson(const std::vector<EarlierRow>& rows);

} // namespace vorek
