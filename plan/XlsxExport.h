#pragma once
// The plan as an Excel workbook: the weeks, with every number a number, the header frozen and
// the goal's week highlighted, on the first sheet; the inputs and the what-if tables on the
// second. A sheet holds at most kXlsxMostRows rows: a longer plan keeps its first weeks and the
// goal's week, with a row that says how many weeks are left out. Written through a temporary file
// and a QSaveFile, so that the workbook appears only once it is complete.

#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/CsvExport.h"
#include "plan/WeekRows.h"

#include <QString>

#include <cstdint>

namespace vorek {

// The most rows a worksheet holds, its header included.
inline constexpr std::int64_t kXlsxMostRows = 1'048'576;

// How many of the plan's weeks a sheet of mostRows rows leaves out: 0 when all fit.
std::int64_t XlsxWeeksLeftOut(const WeekRows& rows, std::int64_t mostRows = kXlsxMostRows);

struct XlsxContent {
    const WeekRows& Rows;
    const Calculation& Result;
    const PlanTables& Tables;
    // The line that names the inputs and the answer, as the plan window shows it.
    QString InputsLine;
};

// Writes the workbook to path, the weeks' sheet in at most mostRows rows (tests take fewer).
// Cancelled when progress said so; Failed with the reason.
ExportReport SaveXlsx(const XlsxContent& content, const QString& path,
                      const ExportProgress& progress = {}, std::int64_t mostRows = kXlsxMostRows);

} // namespace vorek
