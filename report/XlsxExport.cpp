#include "report/XlsxExport.h"

#include "command/EventTexts.h"
#include "command/ResultTexts.h"
#include "report/CsvExport.h"
#include "report/NumericLocale.h"
#include "report/PlanTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace vorek {
namespace {

constexpr std::int64_t kRowsPerStep = 16384;
// The goal's week in the colour the plan's table marks it with.
const lxw_color_t kGoalColour = kGoalWeekRgb;

// A workbook given up before it is closed is freed without being written.
struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The sheets' texts and numbers, with the first failure kept.
class Sheet {
public:
    Sheet(lxw_worksheet* sheet, lxw_error& error)
        : sheet_(sheet)
        , error_(error) {}

    void Text(std::int64_t row, int column, const QString& text, lxw_format* format = nullptr) {
        Keep(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(column), text.toUtf8().constData(),
                                    format));
    }
    void Number(std::int64_t row, int column, double value, lxw_format* format = nullptr) {
        Keep(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(column), value, format));
    }
    // A whole number as a number where a spreadsheet holds it exactly, else as its exact digits.
    void Whole(std::int64_t row, int column, std::int64_t value, lxw_format* format = nullptr) {
        const std::uint64_t size =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        if (size <= kXlsxExactNumbers)
            Number(row, column, static_cast<double>(value), format);
        else
            Text(row, column, QString::number(value), format);
    }
    void Whole(std::int64_t row, int column, std::uint64_t value, lxw_format* format = nullptr) {
        if (value <= kXlsxExactNumbers)
            Number(row, column, static_cast<double>(value), format);
        else
            Text(row, column, QString::number(value), format);
    }
    void Comment(std::int64_t row, int column, const QString& text) {
        Keep(worksheet_write_comment(sheet_, static_cast<lxw_row_t>(row),
                                     static_cast<lxw_col_t>(column), text.toUtf8().constData()));
    }
    lxw_worksheet* Raw() const { return sheet_; }

private:
    void Keep(lxw_error error) {
        if (error_ == LXW_NO_ERROR)
            error_ = error;
    }

    lxw_worksheet* sheet_;
    lxw_error& error_;
};

void WriteWeek(Sheet& sheet, std::int64_t at, const WeekRows& rows, const WeekRow& row,
               lxw_format* format) {
    const DateParts date = DatePartsOf(row.FirstDay);
    sheet.Whole(at, 0, row.FirstDay, format);
    sheet.Whole(at, 1, date.Month, format);
    sheet.Whole(at, 2, date.Week, format);
    sheet.Whole(at, 3, date.Day, format);
    sheet.Whole(at, 4, row.AfterStart, format);
    if (row.Added)
        sheet.Whole(at, 5, *row.Added, format);
    else if (format != nullptr)
        sheet.Text(at, 5, QString(), format);
    sheet.Whole(at, 6, row.AtWeekEnd, format);
    if (row.HoldsGoalDay)
        sheet.Text(at, 7, kGoalWeekMark, format);
    if (rows.HasEvents())
        sheet.Text(at, 8, rows.EventsText(row), format);
}

// The tables of a plan without events as those of a plan with events: the same numbers.
ScenarioTables TablesOf(const Calculation& c, const PlanTables& tables) {
    ScenarioTables same;
    same.Reach = ReachOutcome::ReachedOn(c.BaseDay);
    same.Earlier = tables.Earlier;
    for (const TreasuryRow& row : tables.Treasuries)
        same.Treasuries.push_back({row.Count, ReachOutcome::ReachedOn(row.ReachDay), row.Typed});
    same.WeekEarlierDay = tables.WeekEarlierDay;
    same.LeastTreasuries = tables.LeastTreasuries;
    return same;
}

// A reach day as a day number and a date, or where the goal is not reached why, as a text.
void WriteReach(Sheet& sheet, std::int64_t row, int column, const ReachOutcome& reach,
                const std::vector<Event>& events, lxw_format* format) {
    if (reach.Reached()) {
        sheet.Number(row, column, static_cast<double>(reach.Day), format);
        sheet.Text(row, column + 1, DateText(reach.Day), format);
    } else {
        sheet.Text(row, column, ReachText(reach, events), format);
    }
}

// The window's other answers, each a title, a header row and its texts, and its notes.
std::int64_t FillMore(Sheet& sheet, std::int64_t row, const QList<TextTable>& tables,
                      lxw_format* bold) {
    for (const TextTable& table : tables) {
        ++row;
        sheet.Text(row++, 0, table.Title, bold);
        for (int column = 0; column < table.Headers.size(); ++column)
            sheet.Text(row, column, table.Headers[column], bold);
        if (!table.Headers.isEmpty())
            ++row;
        for (qsizetype r = 0; r < table.Rows.size(); ++r) {
            const bool strong = r < table.Bold.size() && table.Bold[r];
            for (int column = 0; column < table.Rows[r].size(); ++column)
                sheet.Text(row, column, PlainDigits(table.Rows[r][column]),
                           strong ? bold : nullptr);
            ++row;
        }
        for (const QString& note : table.Notes)
            sheet.Text(row++, 0, note);
    }
    return row;
}

// The inputs, «Раньше на недели» and «Сокровищницы», one block below the other, then the
// window's other answers.
void FillInputs(Sheet& sheet, const XlsxContent& content, lxw_format* bold) {
    const Calculation& c = content.Result;
    static const std::vector<Event> kNone;
    const std::vector<Event>& events = content.Events != nullptr ? *content.Events : kNone;
    const ScenarioTables tables = content.EventTables != nullptr
                                      ? *content.EventTables
                                      : TablesOf(content.Result, content.Tables);
    std::int64_t row = 0;
    sheet.Text(row++, 0, content.InputsLine, bold);
    ++row;
    const auto pair = [&](const QString& name, double value) {
        sheet.Text(row, 0, name);
        sheet.Number(row++, 1, value);
    };
    pair(QStringLiteral("Сокровищниц"), c.Treasuries);
    pair(QStringLiteral("Доход в день, $"), c.Income);
    pair(QStringLiteral("Сегодня, день"), static_cast<double>(c.Today));
    pair(QStringLiteral("На счёте, $"), c.Balance);
    pair(QStringLiteral("Цель, $"), c.Goal);
    if (tables.Reach.Reached()) {
        pair(QStringLiteral("Цель достигнута, день"), static_cast<double>(tables.Reach.Day));
        sheet.Text(row, 0, QStringLiteral("Дата цели"));
        sheet.Text(row++, 1, DateText(tables.Reach.Day));
    } else {
        sheet.Text(row, 0, QStringLiteral("Цель"));
        sheet.Text(row++, 1, ReachText(tables.Reach, events));
    }

    ++row;
    sheet.Text(row++, 0, QStringLiteral("Раньше на недели"), bold);
    const QStringList earlier = {QStringLiteral("Недель"), QStringLiteral("К дню"),
                                 QStringLiteral("Дата"), QStringLiteral("Надо, $"),
                                 QStringLiteral("Не хватает, $")};
    for (int column = 0; column < earlier.size(); ++column)
        sheet.Text(row, column, earlier[column], bold);
    ++row;
    for (const EarlierRow& e : tables.Earlier) {
        sheet.Number(row, 0, e.Weeks);
        sheet.Number(row, 1, static_cast<double>(e.TargetDay));
        sheet.Text(row, 2, DateText(e.TargetDay));
        sheet.Number(row, 3, e.Need);
        sheet.Number(row++, 4, e.Missing);
    }
    if (tables.Earlier.empty())
        sheet.Text(row++, 0, kNoSavingText);

    ++row;
    sheet.Text(row++, 0, QStringLiteral("Сокровищницы"), bold);
    const QStringList counts = {QStringLiteral("Сокровищниц"), QStringLiteral("Цель, день"),
                                QStringLiteral("Дата"), QStringLiteral("Позже на дней")};
    for (int column = 0; column < counts.size(); ++column)
        sheet.Text(row, column, counts[column], bold);
    ++row;
    for (const TreasuryOutcomeRow& t : tables.Treasuries) {
        lxw_format* format = t.Typed ? bold : nullptr;
        sheet.Number(row, 0, t.Count, format);
        WriteReach(sheet, row, 1, t.Reach, events, format);
        if (t.Reach.Reached() && tables.Reach.Reached())
            sheet.Number(row, 3, static_cast<double>(t.Reach.Day - tables.Reach.Day), format);
        ++row;
    }
    if (tables.WeekEarlierDay) {
        sheet.Text(row, 0, QStringLiteral("Наименьшее число сокровищниц на неделю раньше"));
        if (tables.LeastTreasuries)
            sheet.Number(row, 1, *tables.LeastTreasuries);
        else
            sheet.Text(row, 1, QStringLiteral("нет"));
        ++row;
    }
    FillMore(sheet, row, content.More, bold);
}

// The weeks' sheet: the header (with a comment on the balance columns when a sum is beyond
// kXlsxExactNumbers) and the weeks of the cut, with progress after every step of rows. False when
// progress cancelled.
bool FillWeeks(Sheet& weeks, const WeekRows& rows, const WeekCut& cut, lxw_format* bold,
               lxw_format* goal, const ExportProgress& progress, const lxw_error& error) {
    const QStringList header = CsvHeader(',', rows.HasEvents()).split(u',');
    for (int column = 0; column < header.size(); ++column)
        weeks.Text(0, column, header[column], bold);
    const std::int64_t total = rows.Count();
    // Before the goal's week every balance is below the goal: that week holds the largest sums.
    const WeekRow last = total > 0 ? rows.At(total - 1) : WeekRow{};
    if (std::max(last.AfterStart, last.AtWeekEnd) > kXlsxExactNumbers)
        for (const int column : {4, 5, 6})
            weeks.Comment(0, column,
                          QStringLiteral("Суммы больше 9 007 199 254 740 992 записаны текстом, "
                                         "цифра в цифру: числом таблица хранит их неточно."));
    std::int64_t at = 1;
    for (std::int64_t row = 0; row < cut.First && error == LXW_NO_ERROR;) {
        const std::int64_t end = std::min(cut.First, row + kRowsPerStep);
        for (; row < end; ++row, ++at)
            WriteWeek(weeks, at, rows, rows.At(row), row == rows.GoalRow() ? goal : nullptr);
        if (progress && !progress(row, cut.Listed()))
            return false;
    }
    if (cut.LeftOut > 0) {
        weeks.Text(at++, 0, LeftOutLine(cut.LeftOut, QStringLiteral("весь план")));
        WriteWeek(weeks, at++, rows, rows.At(total - 1),
                  total - 1 == rows.GoalRow() ? goal : nullptr);
    }
    // After the last week, no number: the event that cannot happen.
    if (rows.Failure())
        weeks.Text(at, 0, rows.FailureText());
    return true;
}

// The bytes of the file at path, to device.
ExportReport CopyFile(const QString& path, QIODevice& device) {
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return {ExportResult::Failed, written.errorString()};
    while (!written.atEnd()) {
        const QByteArray chunk = written.read(1 << 20);
        if (chunk.isEmpty())
            return {ExportResult::Failed, written.errorString()};
        if (const ExportReport report = WriteBytes(device, chunk);
            report.Result != ExportResult::Written)
            return report;
    }
    return {ExportResult::Written, {}};
}

} // namespace

std::int64_t XlsxWeeksLeftOut(const WeekRows& rows, std::int64_t mostRows) {
    return CutWeeks(rows, mostRows - 1).LeftOut; // below the header
}

ExportReport WriteXlsx(const XlsxContent& content, QIODevice& device,
                       const ExportProgress& progress, std::int64_t mostRows) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {ExportResult::Failed, scratch.errorString()};
    const QByteArray scratchPath = QFile::encodeName(scratch.filePath(QStringLiteral("plan.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    // Rows go to disk as they are written, so that a million of them never sit in memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_error error = LXW_NO_ERROR;
    // The weeks the sheet holds below its header: the first ones, and the goal's week after a cut.
    const WeekCut cut = CutWeeks(content.Rows, mostRows - 1);
    {
        // The library writes every number of the file (cells, column widths, margins) with
        // printf, which a Russian locale makes "9,7": no spreadsheet reads that.
        const CNumericLocale numbers;
        Workbook workbook(workbook_new_opt(scratchPath.constData(), &options));
        if (!workbook)
            return {ExportResult::Failed, QStringLiteral("не удалось создать книгу")};
        lxw_format* bold = workbook_add_format(workbook.get());
        format_set_bold(bold);
        lxw_format* goal = workbook_add_format(workbook.get());
        format_set_bold(goal);
        format_set_bg_color(goal, kGoalColour);

        Sheet weeks(workbook_add_worksheet(workbook.get(), "По неделям"), error);
        Sheet inputs(workbook_add_worksheet(workbook.get(), "Данные"), error);
        worksheet_freeze_panes(weeks.Raw(), 1, 0);
        worksheet_set_column(weeks.Raw(), 0, 3, 9, nullptr);
        worksheet_set_column(weeks.Raw(), 4, 7, 16, nullptr);
        if (content.Rows.HasEvents())
            worksheet_set_column(weeks.Raw(), 8, 8, 40, nullptr);
        worksheet_set_column(inputs.Raw(), 0, 0, 30, nullptr);
        worksheet_set_column(inputs.Raw(), 1, 4, 14, nullptr);
        if (!FillWeeks(weeks, content.Rows, cut, bold, goal, progress, error))
            return {ExportResult::Cancelled, {}};
        FillInputs(inputs, content, bold);
        if (error != LXW_NO_ERROR)
            return {ExportResult::Failed, QString::fromUtf8(lxw_strerror(error))};
        // Closing writes the workbook, and frees it.
        error = workbook_close(workbook.release());
    }
    if (error != LXW_NO_ERROR)
        return {ExportResult::Failed, QString::fromUtf8(lxw_strerror(error))};
    if (progress && !progress(cut.Listed(), cut.Listed()))
        return {ExportResult::Cancelled, {}};
    return CopyFile(scratch.filePath(QStringLiteral("plan.xlsx")), device);
}

ExportReport SaveXlsx(const XlsxContent& content, const QString& path,
                      const ExportProgress& progress, std::int64_t mostRows) {
    return SaveFile(
        path, [&](QIODevice& device) { return WriteXlsx(content, device, progress, mostRows); });
}

} // namespace vorek
