// How long the plan takes to leave the window: the PDF page, the workbook and the CSV file, for the
// largest plans each takes, written to a temporary folder offscreen.

#include "calc/BalancePath.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/share/PlanPage.h"
#include "platform/Application.h"
#include "report/CsvExport.h"
#include "report/WeekRows.h"
#include "report/XlsxExport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace vorek;

// A calculation with a name, so that each registration gets a readable benchmark name and every
// export reads the same inputs.
struct Plan {
    const char* name;
    Calculation result;
};

// Dates start from 1/1/1 and the balance is 0, so only the count of treasuries, the income and the
// goal decide how many weeks the plan walks.
Plan PlanOf(const char* name, std::int32_t treasuries, std::int32_t income, std::int32_t goal) {
    return {name, CalculationOf(treasuries, income, 1, 1, 1, 0, goal)};
}

// The export works from the week rows, which are taken from a balance path built from the
// calculation's income, balance, goal, today and week factor.
std::shared_ptr<WeekRows> RowsOf(const Calculation& c) {
    return std::make_shared<WeekRows>(
        std::make_shared<BalancePath>(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor));
}

void Pdf(benchmark::State& state, const Plan& plan) {
    // The rows are built before the loop, so the timing covers only the writing.
    const auto rows = RowsOf(plan.result);
    // QTemporaryDir deletes the folder and its file when the function returns; every iteration
    // overwrites the same file.
    QTemporaryDir dir;
    // The page has no chart and no tables, so only the week rows are laid out.
    const PlanPage page{.Title = QStringLiteral("План накоплений"),
                        .InputsLine = QStringLiteral("бенчмарк"),
                        .DrawChart = nullptr,
                        .Tables = {},
                        .Weeks = rows.get()};
    // A failed write is reported as an error instead of timing a quick failure.
    for (auto _ : state)
        if (SavePlanPdf(page, dir.filePath(QStringLiteral("plan.pdf"))).Result !=
            ExportResult::Written)
            state.SkipWithError("the PDF was not written");
}

void Xlsx(benchmark::State& state, const Plan& plan) {
    const auto rows = RowsOf(plan.result);
    const PlanTables tables = MakePlanTables(plan.result);
    QTemporaryDir dir;
    for (auto _ : state)
        if (SaveXlsx({*rows, plan.result, tables, QStringLiteral("бенчмарк")},
                     dir.filePath(QStringLiteral("plan.xlsx")))
                .Result != ExportResult::Written)
            state.SkipWithError("the workbook was not written");
    // The workbook's row count is the week count less the weeks XlsxWeeksLeftOut reports as left
    // out.
    state.counters["rows"] = static_cast<double>(rows->Count() - XlsxWeeksLeftOut(*rows));
}

void Csv(benchmark::State& state, const Plan& plan) {
    const auto rows = RowsOf(plan.result);
    QTemporaryDir dir;
    for (auto _ : state)
        if (SaveWeeksCsv(*rows, dir.filePath(QStringLiteral("plan.csv")), ';').Result !=
            ExportResult::Written)
            state.SkipWithError("the CSV was not written");
    state.counters["rows"] = static_cast<double>(rows->Count());
}

} // namespace

int main(int argc, char** argv) {
    // The platform is offscreen unless the caller chose one, so no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    // Arguments the benchmark library did not take end the run before any work.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vorek::Application app(argc, argv);
    // 306,783,379 weeks: the page shows the weeks that fit, the workbook Excel's rows.
    static const Plan largest = PlanOf("income_1_goal_largest", 0, 1, 2147483647);
    // 1,428,572 weeks: a CSV file of 50 MB.
    static const Plan tenMillion = PlanOf("income_1_goal_10000000", 0, 1, 10'000'000);
    // The seed's example: 1 treasury, income 10, balance 300, goal 600, as a small baseline.
    static const Plan seed{"seed_example", CalculationOf(1, 10, 1, 1, 1, 300, 600)};
    for (const Plan* plan : {&largest, &seed})
        benchmark::RegisterBenchmark((std::string("Pdf/") + plan->name).c_str(), Pdf, *plan)
            ->Unit(benchmark::kMillisecond);
    for (const Plan* plan : {&largest, &seed})
        benchmark::RegisterBenchmark((std::string("Xlsx/") + plan->name).c_str(), Xlsx, *plan)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(plan == &largest ? 2 : 20);
    benchmark::RegisterBenchmark("Csv/income_1_goal_10000000", Csv, tenMillion)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
