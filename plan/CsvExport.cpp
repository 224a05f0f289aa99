/*
 * Streams rows to a QSaveFile in chunks, asking the progress callback after each chunk whether to
 * go on, and estimates the output size from an even sample of rows.
 */
#include "plan/CsvExport.h"

#include <QSaveFile>

#include <algorithm>

namespace vorek {
namespace {

constexpr std::int64_t kRowsPerChunk = 16384;
constexpr int kSampleRows = 64;

} // namespace

ExportReport WriteWeeksCsv(const WeekRows& rows, const QString& path,
                           const ExportProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {ExportResult::Failed, file.errorString()};
    const std::int64_t total = rows.Count();
    QByteArray chunk;
    chunk.reserve(kRowsPerChunk * 64);
    WeekRows::AppendHeaderLine(chunk, ',');
    for (std::int64_t row = 0; row < total;) {
        const std::int64_t end = std::min(total, row + kRowsPerChunk);
        for (; row < end; ++row)
            WeekRows::AppendLine(chunk, rows.At(row), ',');
        if (file.write(chunk) != chunk.size()) {
            const QString error = file.errorString();
            file.cancelWriting();
            return {ExportResult::Failed, error};
        }
        chunk.clear();
        // Called once per chunk with the rows written so far: for 40000 rows, with 16384, 32768
        // and 40000.
        if (progress && !progress(row, total)) {
            file.cancelWriting();
            return {ExportResult::Cancelled, {}};
        }
    }
    if (!file.commit())
        return {ExportResult::Failed, file.errorString()};
    return {ExportResult::Written, {}};
}

std::int64_t EstimatedCsvSize(const WeekRows& rows) {
    QByteArray text;
    WeekRows::AppendHeaderLine(text, ',');
    const std::int64_t header = text.size();
    const std::int64_t total = rows.Count();
    const std::int64_t sample = std::min<std::int64_t>(total, kSampleRows);
    text.clear();
    for (std::int64_t i = 0; i < sample; ++i)
        WeekRows::AppendLine(text, rows.At(sample == 1 ? 0 : i * (total - 1) / (sample - 1)), ',');
    // The average sampled row size times the row count; with no rows, just the header.
    return sample == 0 ? header : header + text.size() * total / sample;
}

} // namespace vorek
