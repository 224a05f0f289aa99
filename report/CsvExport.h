#pragma once
// The whole weekly plan as a CSV file that spreadsheets read as it is meant: the date as three
// number columns beside the day number (no "1/2/4" for a spreadsheet to take for a calendar
// date), empty cells where a number does not apply, a column that marks the goal's week, UTF-8
// with a byte-order mark, and the separator the user's spreadsheet expects. Streamed row by row,
// so that a plan of 3 * 10^8 weeks never builds up in memory; into a file through SaveFile, so
// that a cancel or a failure leaves no partial file behind (and an older file of that name as it
// was). The numbers are plain digits in any locale.

#include "report/SaveFile.h"
#include "report/WeekRows.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;
class QLocale;

namespace vorek {

// ';' where numbers are written with a decimal comma (Russian and most of Europe), whose
// spreadsheets split a CSV line at semicolons; ',' elsewhere.
char DefaultCsvSeparator(const QLocale& locale);

// The header line of the file, without the byte-order mark and line end.
QString CsvHeader(char separator);

// One row as the file has it, the cells joined by `separator`, ending with a line break; appended
// to out.
void AppendCsvRow(QByteArray& out, const WeekRow& row, char separator);

// Writes the byte-order mark, the header and every row to an open device, with progress in rows.
// Failed names the device's error; Cancelled when progress said so (what was written stays on the
// device).
ExportReport WriteWeeksCsv(const WeekRows& rows, QIODevice& device, char separator,
                           const ExportProgress& progress = {});

// The same into the file at path (SaveFile).
ExportReport SaveWeeksCsv(const WeekRows& rows, const QString& path, char separator,
                          const ExportProgress& progress = {});

// The size of that file in bytes, estimated from a sample of its rows.
std::int64_t EstimatedCsvSize(const WeekRows& rows, char separator);

} // namespace vorek
