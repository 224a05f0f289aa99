#pragma once
// The whole weekly plan as a CSV file: streamed row by row into a QSaveFile, so that a cancel or
// a failure leaves no partial file behind (and an older file of that name as it was).

#include "plan/WeekRows.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace vorek {

enum class ExportResult { Written, Cancelled, Failed };

struct ExportReport {
    ExportResult Result;
    QString Error; // the reason, when Failed
};

// Called now and then with the rows written so far and the total; returning false cancels.
using ExportProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Writes a header line and every row, comma-separated, UTF-8, to path. The file appears at path
// only when the result is Written.
ExportReport WriteWeeksCsv(const WeekRows& rows, const QString& path,
                           const ExportProgress& progress);

// The size of that file in bytes, estimated from a sample of its rows.
std::int64_t EstimatedCsvSize(const WeekRows& rows);

} // namespace vorek
