// The plan's exports read back by the programs people open them with: the workbook by openpyxl.

#include "calc/BalancePath.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/WeekRows.h"
#include "plan/XlsxExport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vorek {
namespace {

struct Plan {
    Calculation Result;
    WeekRows Rows;
    PlanTables Tables;
};

Plan PlanOf(std::int32_t treasuries, std::int32_t income, std::int32_t balance, std::int32_t goal) {
    const Calculation c = CalculationOf(treasuries, income, 1, 1, 1, balance, goal);
    return {
        c,
        WeekRows(std::make_shared<BalancePath>(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor)),
        MakePlanTables(c)};
}

// What tests/xlsx-facts.py reads in the workbook.
QJsonObject Facts(const QStringList& arguments) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(VOREK_TESTS_DIR "/xlsx-facts.py")} + arguments);
    EXPECT_TRUE(python.waitForFinished(120'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QJsonArray Values(const QJsonValue& row) {
    QJsonArray values;
    for (const QJsonValue& cell : row["cells"].toArray())
        values.append(cell["value"]);
    return values;
}

TEST(XlsxExport, SeedExampleReadsBackAsNumbersWithAFrozenHeaderAndTheGoalMarked) {
    const Plan plan = PlanOf(1, 10, 300, 600);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("план.xlsx"));
    ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, QStringLiteral("Строка данных")}, path)
                  .Result,
              ExportResult::Written);
    const QJsonArray sheets = Facts({path})["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);

    const QJsonObject weeks = sheets[0].toObject();
    EXPECT_EQ(weeks["name"].toString(), QStringLiteral("По неделям"));
    EXPECT_EQ(weeks["frozen"].toString(), QStringLiteral("A2"));
    const QJsonArray rows = weeks["rows"].toArray();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(Values(rows[0])[0].toString(), QStringLiteral("День"));
    EXPECT_EQ(Values(rows[1]), (QJsonArray{1, 1, 1, 1, 300, QJsonValue(), 360, QJsonValue()}));
    EXPECT_EQ(Values(rows[4]), (QJsonArray{22, 1, 4, 1, 650, 58, 710, QStringLiteral("цель")}));
    const QJsonArray week = rows[2]["cells"].toArray();
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(week[column]["type"].toString(), QStringLiteral("int"))
            << "column " << column << ": numbers stay numbers";
    EXPECT_EQ(rows[4]["fill"].toString(), QStringLiteral("FFFFEC8C"));
    EXPECT_TRUE(rows[4]["bold"].toBool());
    EXPECT_TRUE(rows[3]["fill"].isNull());

    const QJsonObject inputs = sheets[1].toObject();
    EXPECT_EQ(inputs["name"].toString(), QStringLiteral("Данные"));
    QList<QJsonArray> lines;
    for (const QJsonValue& row : inputs["rows"].toArray())
        lines << Values(row);
    EXPECT_EQ(lines[0][0].toString(), QStringLiteral("Строка данных"));
    EXPECT_TRUE(lines.contains(QJsonArray{1, 15, QStringLiteral("1/3/1"), 365, 65}))
        << "a week earlier: 365 needed, 65 missing";
    EXPECT_TRUE(lines.contains(QJsonArray{0, 31, QStringLiteral("2/1/3"), 9, QJsonValue()}));
    EXPECT_TRUE(
        lines.contains(QJsonArray{QStringLiteral("Наименьшее число сокровищниц на неделю раньше"),
                                  2, QJsonValue(), QJsonValue(), QJsonValue()}));
}

TEST(XlsxExport, ALongPlanKeepsItsFirstWeeksAndTheGoalsWeek) {
    // 100 weeks into a sheet of 50 rows: the header, 47 weeks, the note, the goal's week.
    const Plan plan = PlanOf(0, 1, 0, 693);
    ASSERT_EQ(plan.Rows.Count(), 100);
    EXPECT_EQ(XlsxWeeksLeftOut(plan.Rows, 50), 52);
    EXPECT_EQ(XlsxWeeksLeftOut(plan.Rows, 101), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, path, {}, 50).Result,
              ExportResult::Written);
    const QJsonArray rows = Facts({path})["sheets"][0]["rows"].toArray();
    ASSERT_EQ(rows.size(), 50);
    EXPECT_EQ(Values(rows[47])[0].toInt(), 1 + 7 * 46) << "the 47th week";
    EXPECT_TRUE(Values(rows[48])[0].toString().contains(QStringLiteral("пропущено недель: 52")));
    EXPECT_EQ(Values(rows[49])[0].toInt(), 1 + 7 * 99);
    EXPECT_EQ(Values(rows[49])[7].toString(), QStringLiteral("цель"));
}

TEST(XlsxExport, APlanBeyondExcelsRowsFillsTheSheetToItsLastRow) {
    // 1,428,572 weeks; Excel takes 1,048,576 rows.
    const Plan plan = PlanOf(0, 1, 0, 10'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, path).Result,
              ExportResult::Written);
    const QJsonObject tail = Facts({QStringLiteral("--tail"), path});
    EXPECT_EQ(tail["dimension"].toString(), QStringLiteral("A1:H1048576"));
    EXPECT_EQ(tail["last_row"].toInt(), 1'048'576);
    EXPECT_EQ(tail["last_values"].toArray()[0].toString(), QStringLiteral("9999998"));
    EXPECT_EQ(tail["last_values"].toArray()[7].toString(), QStringLiteral("цель"));
}

TEST(XlsxExport, AFolderThatCannotBeWrittenFailsAndLeavesNothing) {
    const Plan plan = PlanOf(1, 10, 300, 600);
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("not-a-folder"));
    QFile(regular).open(QIODevice::WriteOnly);
    const ExportReport report =
        SaveXlsx({plan.Rows, plan.Result, plan.Tables, {}}, regular + QStringLiteral("/plan.xlsx"));
    EXPECT_EQ(report.Result, ExportResult::Failed);
    EXPECT_FALSE(report.Error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("not-a-folder")});
}

} // namespace
} // namespace vorek
