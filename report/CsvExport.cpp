#include "report/CsvExport.h"

#include "report/PlanTexts.h"

#include <QIODevice>
#include <QLocale>

#include <algorithm>

namespace vorek {
namespace {

constexpr std::int64_t kRowsPerChunk = 16384;
constexpr int kSampleRows = 64;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

void AppendRow(QByteArray& out, const WeekRow& row, char separator) {
    const DateParts date = DatePartsOf(row.FirstDay);
    AppendDigits(out, row.FirstDay);
    for (const std::int64_t part : {date.Month, date.Week, date.Day}) {
        out.append(separator);
        AppendDigits(out, part);
    }
    out.append(separator);
    AppendDigits(out, row.AfterStart);
    out.append(separator);
    if (row.Added)
        AppendDigits(out, *row.Added);
    out.append(separator);
    AppendDigits(out, row.AtWeekEnd);
    out.append(separator);
    if (row.HoldsGoalDay)
        out.append(kGoalWeekMark.toUtf8());
    out.append('\n');
}

QByteArray HeaderBytes(char separator) {
    return kByteOrderMark + CsvHeader(separator).toUtf8() + '\n';
}

} // namespace

void AppendCsvRow(QByteArray& out, const WeekRow& row, char separator) {
    AppendRow(out, row, separator);
}

char DefaultCsvSeparator(const QLocale& locale) {
    return locale.decimalPoint() == QStringLiteral(",") ? ';' : ',';
}

QString CsvHeader(char separator) {
    const QStringList columns = {QStringLiteral("День"),
                                 QStringLiteral("Месяц"),
                                 QStringLiteral("Неделя"),
                                 QStringLiteral("День недели"),
                                 QStringLiteral("Баланс после начала недели"),
                                 QStringLiteral("Прибавка сверх дохода"),
                                 QStringLiteral("Баланс в конце недели"),
                                 QStringLiteral("Цель")};
    return columns.join(QChar::fromLatin1(separator));
}

ExportReport WriteWeeksCsv(const WeekRows& rows, QIODevice& device, char separator,
                           const ExportProgress& progress) {
    const std::int64_t total = rows.Count();
    QByteArray chunk = HeaderBytes(separator);
    chunk.reserve(kRowsPerChunk * 64);
    for (std::int64_t row = 0; row < total;) {
        const std::int64_t end = std::min(total, row + kRowsPerChunk);
        for (; row < end; ++row)
            AppendRow(chunk, rows.At(row), separator);
        if (device.write(chunk) != chunk.size())
            return {ExportResult::Failed, device.errorString()};
        // Qt 6 frees a cleared array's reserve; resizing keeps it for the next chunk.
        chunk.resize(0);
        if (progress && !progress(row, total))
            return {ExportResult::Cancelled, {}};
    }
    return {ExportResult::Written, {}};
}

ExportReport SaveWeeksCsv(const WeekRows& rows, const QString& path, char separator,
                          const ExportProgress& progress) {
    return SaveFile(
        path, [&](QIODevice& device) { return WriteWeeksCsv(rows, device, separator, progress); });
}

std::int64_t EstimatedCsvSize(const WeekRows& rows, char separator) {
    const std::int64_t header = HeaderBytes(separator).size();
    const std::int64_t total = rows.Count();
    const std::int64_t sample = std::min<std::int64_t>(total, kSampleRows);
    QByteArray text;
    for (std::int64_t i = 0; i < sample; ++i)
        AppendRow(text, rows.At(sample == 1 ? 0 : i * (total - 1) / (sample - 1)), separator);
    return sample == 0 ? header : header + text.size() * total / sample;
}

} // namespace vorek
