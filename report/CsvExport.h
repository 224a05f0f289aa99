#pragma once
// The whole weekly plan as a CSV file that spreadsheets read as it is meant: the date as three
// number columns beside the day number (no "1/2/4" for a spreadsheet to take for a calendar
// date), empty cells where a number does not apply, a column that marks the goal's week, with
// events a column that names them (and a last line for an event that cannot happen, with no
// number), UTF-8 with a byte-order mark in a file, and the separator the user's spreadsheet
// expects. Streamed row by row,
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

// The header line of the file, without the byte-order mark and line end; with the events column
// when `events`.
QString CsvHeader(char separator, bool events = false);
// The header line for these rows: with their events column when they have one.
QString CsvHeader(const WeekRows& rows, char separator);

// One row as the file has it, the cells joined by `separator`, ending with a line break; appended
// to out. The first form leaves out the events column, the second writes it when rows have one,
// quoted where its text holds the separator.
void AppendCsvRow(QByteArray& out, const WeekRow& row, char separator);
void AppendCsvRow(QByteArray& out, const WeekRows& rows, const WeekRow& row, char separator);

// Whether the text begins with the byte-order mark, which tells a spreadsheet opening a file that
// it is UTF-8; a program reading a pipe or standard output wants the text alone.
enum class ByteOrderMark { Written, Left };

// Writes the byte-order mark (when Written), the header, every row and the line of an event that
// cannot happen, if any, to an open device, with progress in rows. Failed names the device's
// error; Cancelled when progress said so (what was written stays on the device).
ExportReport WriteWeeksCsv(const WeekRows& rows, QIODevice& device, char separator,
                           const ExportProgress& progress = {},
                           ByteOrderMark mark = ByteOrderMark::Written);

// The same into the file at path (SaveFile): with the byte-order mark into a file, without it
// into a device, a pipe or standard output (WritesBeside).
ExportReport SaveWeeksCsv(const WeekRows& rows, const QString& path, char separator,
                          const ExportProgress& progress = {});

// The size of that file in bytes, estimated from a sample of its rows.
std::int64_t EstimatedCsvSize(const WeekRows& rows, char separator);

} // namespace vorek
