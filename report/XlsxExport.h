#pragma once
// The plan as an Excel workbook: the weeks, with every number a number, the header frozen, the
// goal's week highlighted and, with events, a column of the week's events and the line of the
// event that cannot happen, on the first sheet; the inputs and the answers' tables on the second,
// following the events, with the window's other answers (the price's, the date's, the events,
// the scenarios) below them. A sheet holds at most kXlsxMostRows rows: a longer plan keeps its
// first weeks and the goal's week, with a row that says how many weeks are left out. A whole number
// beyond 2^53, which a spreadsheet's number cannot hold exactly, is a text cell of its exact
// digits, and the header's balance columns say so in a comment. The workbook is the same in every
// locale.

#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "command/Scenario.h"
#include "report/SaveFile.h"
#include "report/TextTable.h"
#include "report/WeekRows.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vorek {

// The most rows a worksheet holds, its header included.
inline constexpr std::int64_t kXlsxMostRows = 1'048'576;

// How many of the plan's weeks a sheet of mostRows rows leaves out: 0 when all fit.
std::int64_t XlsxWeeksLeftOut(const WeekRows& rows, std::int64_t mostRows = kXlsxMostRows);

struct XlsxContent {
    const WeekRows& Rows;
    // The inputs; without events also the answers (the reach day and Tables).
    const Calculation& Result;
    const PlanTables& Tables;
    // The line that names the inputs and the answer, as the plan window shows it.
    QString InputsLine;
    // With events: their list and the tables that follow them, which the second sheet gives
    // instead of Result's reach day and Tables.
    const std::vector<Event>* Events = nullptr;
    const ScenarioTables* EventTables = nullptr;
    // The window's other answers as the page prints them, as texts below the rest.
    QList<TextTable> More = {};
};

// The largest whole number a spreadsheet's number holds exactly: 2^53.
inline constexpr std::uint64_t kXlsxExactNumbers = std::uint64_t{1} << 53;

// Writes the workbook to device, the weeks' sheet in at most mostRows rows (tests take fewer), with
// progress in the weeks the sheet holds. Cancelled when progress said so; Failed with the reason.
ExportReport WriteXlsx(const XlsxContent& content, QIODevice& device,
                       const ExportProgress& progress = {}, std::int64_t mostRows = kXlsxMostRows);

// The same into the file at path (SaveFile).
ExportReport SaveXlsx(const XlsxContent& content, const QString& path,
                      const ExportProgress& progress = {}, std::int64_t mostRows = kXlsxMostRows);

} // namespace vorek
