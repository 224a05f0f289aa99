/*
 * Turns week rows into CSV bytes and streams them to a device. A row is its day cells from
 * AppendDay, its number cells from AppendNumbers and, when the rows have events, a quoted text
 * cell. WriteWeeksCsv sends the header with the first chunk of rows, checks every write and asks
 * progress after each chunk, then writes the failure line last. EstimatedCsvSize scales a sample
 * of rows up to the whole plan.
 */
#include "report/CsvExport.h"

#include "report/PlanTexts.h"

#include <QIODevice>
#include <QLocale>

#include <algorithm>

namespace vorek {
namespace {

// Rows per device write and per progress call.
constexpr std::int64_t kRowsPerChunk = 16384;
constexpr int kSampleRows = 64;
// UTF-8's byte-order mark.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The day and its date as three numbers, the first four cells of a line.
void AppendDay(QByteArray& out, DayNumber day, char separator) {
    const DateParts date = DatePartsOf(day);
    AppendDigits(out, day);
    for (const std::int64_t part : {date.Month, date.Week, date.Day}) {
        out.append(separator);
        AppendDigits(out, part);
    }
}

// A text cell, quoted as CSV quotes where it holds the separator, a quote or a line break.
void AppendText(QByteArray& out, const QString& text, char separator) {
    const QByteArray bytes = text.toUtf8();
    if (!bytes.contains(separator) && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r')) {
        out.append(bytes);
        return;
    }
    out.append('"');
    for (const char c : bytes) {
        // Each quote is doubled inside the quotes: a"b becomes "a""b".
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

// The cells of a row after its day, without the line end.
void AppendNumbers(QByteArray& out, const WeekRow& row, char separator) {
    out.append(separator);
    AppendDigits(out, row.AfterStart);
    out.append(separator);
    // An absent Added still writes its separator, leaving an empty cell so that the later columns
    // stay aligned.
    if (row.Added)
        AppendDigits(out, *row.Added);
    out.append(separator);
    AppendDigits(out, row.AtWeekEnd);
    out.append(separator);
    if (row.HoldsGoalDay)
        out.append(kGoalWeekMark.toUtf8());
}

void AppendRow(QByteArray& out, const WeekRows& rows, const WeekRow& row, char separator) {
    AppendDay(out, row.FirstDay, separator);
    AppendNumbers(out, row, separator);
    if (rows.HasEvents()) {
        out.append(separator);
        AppendText(out, rows.EventsText(row), separator);
    }
    out.append('\n');
}

// The event that cannot happen, on its day, with no number: the plan has none past it.
void AppendFailure(QByteArray& out, const WeekRows& rows, char separator) {
    AppendDay(out, rows.Failure()->Day, separator);
    // Four empty cells stand for the after-start, added, week-end and goal columns, then one more
    // separator opens the events column.
    for (int cell = 0; cell < 4; ++cell)
        out.append(separator);
    out.append(separator);
    AppendText(out, rows.FailureText(), separator);
    out.append('\n');
}

QByteArray HeaderBytes(const WeekRows& rows, char separator, ByteOrderMark mark) {
    return (mark == ByteOrderMark::Written ? QByteArray(kByteOrderMark) : QByteArray()) +
           CsvHeader(rows, separator).toUtf8() + '\n';
}

} // namespace

// Never writes an events column, whatever the rows hold.
void AppendCsvRow(QByteArray& out, const WeekRow& row, char separator) {
    AppendDay(out, row.FirstDay, separator);
    AppendNumbers(out, row, separator);
    out.append('\n');
}

void AppendCsvRow(QByteArray& out, const WeekRows& rows, const WeekRow& row, char separator) {
    AppendRow(out, rows, row, separator);
}

char DefaultCsvSeparator(const QLocale& locale) {
    // A Russian locale, with its decimal comma, gets ';'.
    return locale.decimalPoint() == QStringLiteral(",") ? ';' : ',';
}

QString CsvHeader(const WeekRows& rows, char separator) {
    return CsvHeader(separator, rows.HasEvents());
}

QString CsvHeader(char separator, bool events) {
    QStringList columns = {QStringLiteral("День"),
                           QStringLiteral("Месяц"),
                           QStringLiteral("Неделя"),
                           QStringLiteral("День недели"),
                           QStringLiteral("Баланс после начала недели"),
                           QStringLiteral("Прибавка сверх дохода"),
                           QStringLiteral("Баланс в конце недели"),
                           QStringLiteral("Цель")};
    if (events)
        columns << kEventsHeader;
    return columns.join(QChar::fromLatin1(separator));
}

ExportReport WriteWeeksCsv(const WeekRows& rows, QIODevice& device, char separator,
                           const ExportProgress& progress, ByteOrderMark mark) {
    const std::int64_t total = rows.Count();
    QByteArray chunk = HeaderBytes(rows, separator, mark);
    // Reserved once, and kept across chunks by resize(0).
    chunk.reserve(kRowsPerChunk * 64);
    for (std::int64_t row = 0; row < total;) {
        const std::int64_t end = std::min(total, row + kRowsPerChunk);
        for (; row < end; ++row)
            AppendRow(chunk, rows, rows.At(row), separator);
        // A short write counts as a failure, as does -1.
        if (device.write(chunk) != chunk.size())
            return {ExportResult::Failed, device.errorString()};
        // Qt 6 frees a cleared array's reserve; resizing keeps it for the next chunk.
        chunk.resize(0);
        // Progress is asked after each chunk with the rows done so far: for 40000 rows, at 16384,
        // 32768 and 40000.
        if (progress && !progress(row, total))
            return {ExportResult::Cancelled, {}};
    }
    if (rows.Failure()) {
        AppendFailure(chunk, rows, separator);
        if (device.write(chunk) != chunk.size())
            return {ExportResult::Failed, device.errorString()};
    }
    return {ExportResult::Written, {}};
}

ExportReport SaveWeeksCsv(const WeekRows& rows, const QString& path, char separator,
                          const ExportProgress& progress) {
    const ByteOrderMark mark = WritesBeside(path) ? ByteOrderMark::Written : ByteOrderMark::Left;
    return SaveFile(path, [&](QIODevice& device) {
        return WriteWeeksCsv(rows, device, separator, progress, mark);
    });
}

std::int64_t EstimatedCsvSize(const WeekRows& rows, char separator) {
    // The header is counted with the byte-order mark, the larger of its two forms.
    const std::int64_t header = HeaderBytes(rows, separator, ByteOrderMark::Written).size();
    const std::int64_t total = rows.Count();
    const std::int64_t sample = std::min<std::int64_t>(total, kSampleRows);
    QByteArray text;
    for (std::int64_t i = 0; i < sample; ++i)
        AppendRow(text, rows, rows.At(sample == 1 ? 0 : i * (total - 1) / (sample - 1)), separator);
    // The sample's bytes are scaled to every row: 64 rows of 3200 bytes in a plan of 1000 rows
    // estimate 50000 bytes plus the header.
    return sample == 0 ? header : header + text.size() * total / sample;
}

} // namespace vorek
