// The plan's exports read back by the programs people open them with: the workbook by openpyxl,
// and by Gnumeric where its numbers matter, saved under a Russian locale too.

#include "calc/BalancePath.h"
#include "calc/PlanPath.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "command/Scenario.h"
#include "report/WeekRows.h"
#include "report/XlsxExport.h"
#include "tests/ParamName.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek {
namespace {

// The calculation, its week rows and its tables side by side, the three parts SaveXlsx takes for a
// plan without events.
struct Plan {
    Calculation Result;
    WeekRows Rows;
    PlanTables Tables;
};

// The rows follow a BalancePath made from the calculation's own income, balance, goal, today and
// week factor, so the weeks sheet and the tables describe the same plan; the three arguments given
// as 1 stay the same in every test that uses this helper.
Plan PlanOf(std::int32_t treasuries, std::int32_t income, std::int32_t balance, std::int32_t goal) {
    const Calculation c = CalculationOf(treasuries, income, 1, 1, 1, balance, goal);
    return {
        c,
        WeekRows(std::make_shared<BalancePath>(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor)),
        MakePlanTables(c)};
}

// What tests/xlsx-facts.py reads in the workbook.
QJsonObject Facts(const QStringList& arguments) {
    // Runs the reading script with python3 and parses its standard output as one JSON object; a
    // timeout or a nonzero exit fails the test with the script's error text, yet the function
    // still returns whatever object it could parse.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(VOREK_TESTS_DIR "/xlsx-facts.py")} + arguments);
    EXPECT_TRUE(python.waitForFinished(120'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// One entry per cell, in cell order, so an index into the result is the cell's column.
QJsonArray Values(const QJsonValue& row) {
    QJsonArray values;
    for (const QJsonValue& cell : row[u"cells"_s].toArray())
        values.append(cell[u"value"_s]);
    return values;
}

// The seed plan: one treasury, income 10, balance 300, goal 600, which the sheet shows as a header
// and four weeks, the last one marked as the goal's.
TEST(XlsxExport, SeedExampleReadsBackAsNumbersWithAFrozenHeaderAndTheGoalMarked) {
    const Plan plan = PlanOf(1, 10, 300, 600);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("план.xlsx"));
    // Later reads are only meaningful if the file was written, hence ASSERT rather than EXPECT.
    ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, QStringLiteral("Строка данных")}, path)
                  .Result,
              ExportResult::Written);
    // The weeks sheet first, then the inputs and answers sheet.
    const QJsonArray sheets = Facts({path})[u"sheets"_s].toArray();
    ASSERT_EQ(sheets.size(), 2);

    const QJsonObject weeks = sheets[0].toObject();
    EXPECT_EQ(weeks[u"name"_s].toString(), QStringLiteral("По неделям"));
    // A pane frozen at A2 keeps row 1, the header, in view while the weeks scroll.
    EXPECT_EQ(weeks[u"frozen"_s].toString(), QStringLiteral("A2"));
    const QJsonArray rows = weeks[u"rows"_s].toArray();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(Values(rows[0])[0].toString(), QStringLiteral("День"));
    // The first week: day 1, date 1/1/1, 300 at its start, nothing added, 360 at its end (six days
    // of 10 more) and no mark.
    EXPECT_EQ(Values(rows[1]), (QJsonArray{1, 1, 1, 1, 300, QJsonValue(), 360, QJsonValue()}));
    EXPECT_EQ(Values(rows[4]), (QJsonArray{22, 1, 4, 1, 650, 58, 710, QStringLiteral("цель")}));
    const QJsonArray week = rows[2][u"cells"_s].toArray();
    // Every numeric column of a week must be an int cell; a number stored as text would break sums
    // and sorting in the spreadsheet.
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(week[column][u"type"_s].toString(), QStringLiteral("int"))
            << "column " << column << ": numbers stay numbers";
    // Only the goal's week carries the fill and bold; the week before it has no fill at all.
    EXPECT_EQ(rows[4][u"fill"_s].toString(), QStringLiteral("FFFFEC8C"));
    EXPECT_TRUE(rows[4][u"bold"_s].toBool());
    EXPECT_TRUE(rows[3][u"fill"_s].isNull());

    const QJsonObject inputs = sheets[1].toObject();
    EXPECT_EQ(inputs[u"name"_s].toString(), QStringLiteral("Данные"));
    // The second sheet's rows as value arrays, so contains() finds an answer wherever it lands in
    // the sheet.
    QList<QJsonArray> lines;
    for (const QJsonValue& row : inputs[u"rows"_s].toArray())
        lines << Values(row);
    EXPECT_EQ(lines[0][0].toString(), QStringLiteral("Строка данных"));
    EXPECT_TRUE(lines.contains(QJsonArray{1, 15, QStringLiteral("1/3/1"), 365, 65}))
        << "a week earlier: 365 needed, 65 missing";
    EXPECT_TRUE(lines.contains(QJsonArray{0, 31, QStringLiteral("2/1/3"), 9, QJsonValue()}));
    EXPECT_TRUE(
        lines.contains(QJsonArray{QStringLiteral("Наименьшее число сокровищниц на неделю раньше"),
                                  2, QJsonValue(), QJsonValue(), QJsonValue()}));
}

// The guide's worked example (a gift of 50 on 1/2/1 and an income of 20 from 1/3/1) and the same
// with a withdrawal of 1000 on 1/2/5 that cannot happen: the weeks name their events in a column
// of their own, the reason ends the weeks with no number, and the second sheet's answers follow
// the events, the window's other answers below them.
TEST(XlsxExport, APlanWithEventsHasItsEventsColumnAndAnswersFollowingThem) {
    // The same seed numbers as PlanOf; plain holds the tables without events, and later is an
    // extra text table given through More, expected below the event answers.
    const Calculation c = CalculationOf(1, 10, 1, 1, 1, 300, 600);
    const PlanTables plain = MakePlanTables(c);
    TextTable later;
    later.Title = QStringLiteral("Когда купить");
    later.Headers = {QStringLiteral("Купить"), QStringLiteral("Дата цели")};
    later.Rows = {{QStringLiteral("сегодня, 1/1/1"), QStringLiteral("1/3/2 (день 16)")}};
    later.Bold = {true};
    later.Notes = {QStringLiteral("Лучше всего купить сегодня")};
    struct Case {
        const char* name;
        std::vector<Event> events;
        QJsonArray secondWeek;
        QString reach;
    };
    // Both cases share the gift and the income change, so their second weeks differ only in the
    // value at week's end.
    const Case cases[] = {
        {"reached",
         {Event::Deposit(8, 50), Event::IncomeFrom(15, 20)},
         {8, 1, 2, 1, 461, 41, 521, QJsonValue(), QStringLiteral("1/2/1: пополнение 50 $")},
         {}},
        {"a withdrawal that cannot happen",
         {Event::Deposit(8, 50), Event::IncomeFrom(15, 20), Event::Withdrawal(12, 1000)},
         // The week ends the day before the withdrawal, which is not among its events.
         {8, 1, 2, 1, 461, 41, 491, QJsonValue(), QStringLiteral("1/2/1: пополнение 50 $")},
         QStringLiteral("1/2/5: на счёте 491 $, снять 1000 $ нельзя")},
    };
    // Each case projects the plan with its events through PlanPath, so the weeks reflect the
    // deposit, the new income and any failure.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const SavingsPlan plan(InputsOf(c), k.events);
        const WeekRows rows(std::make_shared<PlanPath>(plan));
        const ScenarioTables tables = MakeScenarioTables(plan);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("план.xlsx"));
        // Events and EventTables are pointers to objects of this loop pass; they only have to live
        // through the SaveXlsx call.
        ASSERT_EQ(SaveXlsx({.Rows = rows,
                            .Result = c,
                            .Tables = plain,
                            .InputsLine = QStringLiteral("Строка данных"),
                            .Events = &plan.Events(),
                            .EventTables = &tables,
                            .More = {later}},
                           path)
                      .Result,
                  ExportResult::Written);
        const QJsonArray sheets = Facts({path})[u"sheets"_s].toArray();
        ASSERT_EQ(sheets.size(), 2);
        const QJsonArray weeks = sheets[0][u"rows"_s].toArray();
        // Column 8, one past the eight columns A to H of a plan without events, holds each week's
        // event descriptions.
        EXPECT_EQ(Values(weeks[0])[8].toString(), QStringLiteral("События"));
        EXPECT_EQ(Values(weeks[2]), k.secondWeek);
        QList<QJsonArray> lines;
        for (const QJsonValue& row : sheets[1][u"rows"_s].toArray())
            lines << Values(row);
        // An empty reach text marks the case whose goal is reached.
        if (k.reach.isEmpty()) {
            // Header, three weeks, the last one being the goal's week on day 16.
            ASSERT_EQ(weeks.size(), 4);
            EXPECT_EQ(Values(weeks[3])[7].toString(), QStringLiteral("цель"));
            // Day 16, a week earlier with 418 at the start: 118 more.
            EXPECT_TRUE(lines.contains(QJsonArray{1, 9, QStringLiteral("1/2/2"), 418, 118}));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QJsonArray& line) {
                return line[0] == QStringLiteral("Цель достигнута, день") && line[1] == 16;
            }));
        } else {
            // Also four rows, but the last holds the failure text in its first column instead of a
            // week's numbers.
            ASSERT_EQ(weeks.size(), 4) << "two weeks, the header and the reason";
            EXPECT_EQ(Values(weeks[3])[0].toString(), k.reach);
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QJsonArray& line) {
                return line[0] == QStringLiteral("Цель") && line[1] == k.reach;
            }));
        }
        // The window's other answers, as texts below.
        EXPECT_TRUE(lines.contains(QJsonArray{QStringLiteral("Когда купить"), QJsonValue(),
                                              QJsonValue(), QJsonValue(), QJsonValue()}));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QJsonArray& line) {
            return line[0] == QStringLiteral("сегодня, 1/1/1") &&
                   line[1] == QStringLiteral("1/3/2 (день 16)");
        }));
    }
}

// Fifty rows leave room for the first 47 weeks plus the note and the goal's week, so 100 - 47 - 1
// = 52 weeks are left out; with 101 rows the header and all 100 weeks fit.
TEST(XlsxExport, ALongPlanKeepsItsFirstWeeksAndTheGoalsWeek) {
    // 100 weeks into a sheet of 50 rows: the header, 47 weeks, the note, the goal's week.
    const Plan plan = PlanOf(0, 1, 0, 693);
    ASSERT_EQ(plan.Rows.Count(), 100);
    EXPECT_EQ(XlsxWeeksLeftOut(plan.Rows, 50), 52);
    EXPECT_EQ(XlsxWeeksLeftOut(plan.Rows, 101), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xlsx"));
    // The progress counts the 48 weeks the sheet holds, not the plan's 100: a cut plan of 3 *
    // 10^8 weeks would stay at 0 %.
    std::vector<std::pair<std::int64_t, std::int64_t>> steps;
    // Records every report and returns true so the export runs on to the end.
    const auto progress = [&](std::int64_t done, std::int64_t total) {
        steps.emplace_back(done, total);
        return true;
    };
    ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, path, progress, 50).Result,
              ExportResult::Written);
    ASSERT_FALSE(steps.empty());
    // Each report counts against the 48 weeks written, 47 first ones plus the goal's.
    for (const auto& [done, total] : steps)
        EXPECT_EQ(total, 48) << done;
    EXPECT_EQ(steps.front().first, 47);
    EXPECT_EQ(steps.back().first, 48);
    const QJsonArray rows = Facts({path})[u"sheets"_s][0][u"rows"_s].toArray();
    ASSERT_EQ(rows.size(), 50);
    // Row 47 is the 47th week, first day 1 + 7 * 46 = 323; row 48 is the note and row 49 the
    // goal's week starting on day 1 + 7 * 99 = 694.
    EXPECT_EQ(Values(rows[47])[0].toInt(), 1 + 7 * 46) << "the 47th week";
    EXPECT_TRUE(Values(rows[48])[0].toString().contains(QStringLiteral("пропущено недель: 52")));
    EXPECT_EQ(Values(rows[49])[0].toInt(), 1 + 7 * 99);
    EXPECT_EQ(Values(rows[49])[7].toString(), QStringLiteral("цель"));
}

// With income 1 from 0 the goal of 10^7 takes 1,428,572 weeks, more than the sheet's rows, so the
// last row, number 1,048,576, must be the goal's week starting on day 1 + 7 * 1,428,571 =
// 9,999,998.
TEST(XlsxExport, APlanBeyondExcelsRowsFillsTheSheetToItsLastRow) {
    // 1,428,572 weeks; Excel takes 1,048,576 rows.
    const Plan plan = PlanOf(0, 1, 0, 10'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, path).Result,
              ExportResult::Written);
    const QJsonObject tail = Facts({QStringLiteral("--tail"), path});
    EXPECT_EQ(tail[u"dimension"_s].toString(), QStringLiteral("A1:H1048576"));
    EXPECT_EQ(tail[u"last_row"_s].toInt(), 1'048'576);
    EXPECT_EQ(tail[u"last_values"_s].toArray()[0].toString(), QStringLiteral("9999998"));
    EXPECT_EQ(tail[u"last_values"_s].toArray()[7].toString(), QStringLiteral("цель"));
}

// This process's C library in a Russian locale while the object lives, as a Russian desktop runs
// the program ("9,7" from printf), made with localedef in a folder of its own where the system
// lacks it; the C locale again afterwards.
class RussianCLibrary {
public:
    // Uses the system's Russian locale when present; otherwise compiles one with localedef into
    // folder_, points LOCPATH there and tries again, leaving decimalComma() false if that fails
    // too.
    RussianCLibrary() {
        if (std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr || !folder_.isValid())
            return;
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"),
                           folder_.filePath(QStringLiteral("ru_RU.UTF-8"))});
        qputenv("LOCPATH", QFile::encodeName(folder_.path()));
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
    }
    // Back to the C locale and without LOCPATH, so the tests run after this one in the same
    // process see the usual number format.
    ~RussianCLibrary() {
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }
    RussianCLibrary(const RussianCLibrary&) = delete;
    RussianCLibrary& operator=(const RussianCLibrary&) = delete;

    bool decimalComma() const { return std::string(std::localeconv()->decimal_point) == ","; }

private:
    // Holds the compiled locale files; QTemporaryDir removes them when the object is destroyed.
    QTemporaryDir folder_;
};

struct ExactPlan {
    const char* name;
    std::int32_t treasuries, income, balance, goal;
    // Whether the plan is expected to yield at least one value past kXlsxExactNumbers, written as
    // text.
    bool beyond; // some sums are beyond 2^53
};

void PrintTo(const ExactPlan& p, std::ostream* out) {
    *out << p.name;
}

// A week's numbers as exact digits, none where a cell stays empty.
std::vector<std::optional<QString>> Digits(const WeekRow& row) {
    // Seven entries in the sheet's column order: first day, month, week, day of week, at start,
    // added and at week's end.
    const DateParts date = DatePartsOf(row.FirstDay);
    return {QString::number(row.FirstDay),
            QString::number(date.Month),
            QString::number(date.Week),
            QString::number(date.Day),
            QString::number(row.AfterStart),
            row.Added ? std::optional(QString::number(*row.Added)) : std::nullopt,
            QString::number(row.AtWeekEnd)};
}

// A negative string fails toULongLong, which then gives 0, so the sign is tested on its own to
// count such values as exact.
bool Exact(const QString& digits) {
    return digits.toULongLong() <= kXlsxExactNumbers || digits.startsWith(u'-');
}

class XlsxInARussianLocale : public ::testing::TestWithParam<ExactPlan> {};

// Saved where the C library writes decimal commas, the workbook reads back in openpyxl and in
// Gnumeric with every number of the plan exact: as a number up to 2^53, as its digits beyond.
TEST_P(XlsxInARussianLocale, ReadsBackWithEveryNumberExact) {
    const ExactPlan& p = GetParam();
    const Plan plan = PlanOf(p.treasuries, p.income, p.balance, p.goal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("план.xlsx"));
    {
        // Inside this scope only: the locale is back to C before the scripts read the file.
        const RussianCLibrary russian;
        ASSERT_TRUE(russian.decimalComma()) << "no Russian locale (Debian: locales, localedef)";
        ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, path).Result,
                  ExportResult::Written);
    }
    const QJsonObject weeks = Facts({path})[u"sheets"_s][0].toObject();
    // The column width has a fraction, so reading 9.7109375 rather than a failed parse shows it
    // was written with a point in spite of the comma locale.
    EXPECT_EQ(weeks[u"widths"_s][u"A"_s].toDouble(), 9.7109375);
    const QJsonArray rows = weeks[u"rows"_s].toArray();
    // Gnumeric's reading gives each cell as a pair of its kind and its text.
    const QJsonArray read = Facts({QStringLiteral("--gnumeric"), path})[u"rows"_s].toArray();
    // One header row plus one row per week, in both readings.
    ASSERT_EQ(rows.size(), plan.Rows.Count() + 1);
    ASSERT_EQ(read.size(), plan.Rows.Count() + 1);
    bool beyond = false;
    for (std::int64_t i = 0; i < plan.Rows.Count(); ++i) {
        const std::vector<std::optional<QString>> digits = Digits(plan.Rows.At(i));
        const QJsonArray cells = rows[i + 1][u"cells"_s].toArray();
        const QJsonArray gnumeric = read[i + 1].toArray();
        for (int column = 0; column < 7; ++column) {
            SCOPED_TRACE(::testing::Message() << "week " << i << ", column " << column);
            const QJsonValue cell = cells[column];
            const QJsonArray seen = gnumeric[column].toArray();
            // A week with nothing added must leave that cell empty for both readers.
            if (!digits[column]) {
                EXPECT_TRUE(cell[u"value"_s].isNull());
                EXPECT_TRUE(seen.isEmpty());
                continue;
            }
            const QString& expected = *digits[column];
            // Exact values are int cells and Gnumeric numbers; larger ones are text cells holding
            // the same digits, so no reader rounds them.
            if (Exact(expected)) {
                EXPECT_EQ(cell[u"type"_s].toString(), QStringLiteral("int"));
                EXPECT_EQ(QString::number(cell[u"value"_s].toInteger()), expected);
                EXPECT_EQ(seen[0].toString(), QStringLiteral("number"));
                // Up to 2^53 every whole number is a double of its own.
                EXPECT_EQ(seen[1].toString().toDouble(), expected.toDouble());
            } else {
                beyond = true;
                EXPECT_EQ(cell[u"value"_s].toString(), expected);
                EXPECT_EQ(seen[0].toString(), QStringLiteral("text"));
                EXPECT_EQ(seen[1].toString(), expected);
            }
        }
    }
    // The largest sums must produce at least one text value and the worked example none, so both
    // branches above are exercised.
    EXPECT_EQ(beyond, p.beyond);
    // The balance columns' headers say why some sums are text, where some are.
    const QJsonArray header = rows[0][u"cells"_s].toArray();
    // The note about text sums appears on the three balance headers exactly when some sum was
    // written as text.
    for (const int column : {4, 5, 6})
        EXPECT_EQ(header[column][u"comment"_s].toString().contains(
                      QStringLiteral("Суммы больше 9 007 199 254 740 992 записаны текстом")),
                  beyond)
            << column;

    const QJsonArray inputs = Facts({path})[u"sheets"_s][1][u"rows"_s].toArray();
    QList<QJsonArray> lines;
    for (const QJsonValue& row : inputs)
        lines << Values(row);
    // A default QJsonValue is null, the value read from an empty cell.
    const QJsonValue none;
    EXPECT_TRUE(
        lines.contains(QJsonArray{QStringLiteral("Сокровищниц"), p.treasuries, none, none, none}));
    EXPECT_TRUE(lines.contains(QJsonArray{QStringLiteral("Цель, $"), p.goal, none, none, none}));
    EXPECT_TRUE(
        lines.contains(QJsonArray{QStringLiteral("Цель достигнута, день"),
                                  static_cast<qint64>(plan.Result.BaseDay), none, none, none}));
}

// One plan that fits in exact numbers and one at the 32-bit limits whose sums pass 2^53.
INSTANTIATE_TEST_SUITE_P(XlsxExport, XlsxInARussianLocale,
                         ::testing::Values(ExactPlan{"the worked example", 1, 10, 300, 600, false},
                                           ExactPlan{"the largest sums", 2147483647, 1, 0,
                                                     2147483647, true}),
                         testing::ParamName());

TEST(XlsxExport, AFolderThatCannotBeWrittenFailsAndLeavesNothing) {
    const Plan plan = PlanOf(1, 10, 300, 600);
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("not-a-folder"));
    // A regular file where the folder should be, so the save path under it cannot be created.
    QFile(regular).open(QIODevice::WriteOnly);
    const ExportReport report =
        SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, regular + QStringLiteral("/plan.xlsx"));
    EXPECT_EQ(report.Result, ExportResult::Failed);
    EXPECT_FALSE(report.Error.isEmpty());
    // Only the regular file remains in the folder: the failed save leaves no partial or temporary
    // file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("not-a-folder")});
}

} // namespace
} // namespace vorek
