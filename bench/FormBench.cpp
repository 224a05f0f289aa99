// Speed as the user feels it: on the real window, offscreen, the time from the mouse click on
// DaysB until the result line holds its final text, for the corners of what the fields accept.
#include "command/FieldReading.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "ui/UVorek.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kCounting = QStringLiteral("Погодь, я уже считаю... (Esc - Прервать)");
constexpr double kTargetMs = 50;

constexpr const char* kMin = "-2147483648";
constexpr const char* kMax = "2147483647";

// Treasuries, income, month, week, day, balance, goal: each at the smallest or the largest value
// its field accepts (0 income and 0 day are rewritten to 1), or a plain value where that is the
// point of the case.
struct Corner {
    const char* name;
    std::array<const char*, 7> fields;
};

const Corner kCorners[] = {
    {"defaults", {"0", "500", "1", "1", "1", "0", "0"}},
    {"all_smallest", {"0", "0", kMin, kMin, "0", "0", "0"}},
    {"all_largest", {"0", kMax, kMax, kMax, kMax, kMax, kMax}},
    {"goal_largest", {"0", "0", "1", "1", "1", "0", kMax}},
    {"goal_largest_earliest_date", {"0", "0", kMin, kMin, "0", "0", kMax}},
    {"goal_largest_latest_date", {"0", "0", kMax, kMax, kMax, "0", kMax}},
    {"goal_largest_income_500", {"0", "500", "1", "1", "1", "0", kMax}},
    {"goal_and_income_largest", {"0", kMax, "1", "1", "1", "0", kMax}},
    {"balance_at_goal_largest", {"0", "0", "1", "1", "1", kMax, kMax}},
    {"balance_largest_goal_0", {"0", "0", "1", "1", "1", kMax, "0"}},
    {"treasuries_largest_defaults", {kMax, "500", "1", "1", "1", "0", "0"}},
    {"treasuries_largest_all_smallest", {kMax, "0", kMin, kMin, "0", "0", "0"}},
    {"treasuries_largest_all_largest", {kMax, kMax, kMax, kMax, kMax, kMax, kMax}},
    {"treasuries_largest_goal_largest", {kMax, "0", "1", "1", "1", "0", kMax}},
    {"treasuries_largest_goal_largest_earliest_date", {kMax, "0", kMin, kMin, "0", "0", kMax}},
    {"treasuries_largest_goal_largest_latest_date", {kMax, "0", kMax, kMax, kMax, "0", kMax}},
    {"treasuries_largest_goal_largest_income_500", {kMax, "500", "1", "1", "1", "0", kMax}},
    {"treasuries_largest_goal_and_income_largest", {kMax, kMax, "1", "1", "1", "0", kMax}},
    {"treasuries_largest_balance_at_goal_largest", {kMax, "0", "1", "1", "1", kMax, kMax}},
    {"treasuries_largest_balance_largest_goal_0", {kMax, "0", "1", "1", "1", kMax, "0"}},
    // Not a corner: one treasury grows the balance slowest, so it walks the most weeks.
    {"one_treasury_goal_largest", {"1", "0", "1", "1", "1", "0", kMax}},
    {"one_treasury_goal_largest_earliest_date", {"1", "0", kMin, kMin, "0", "0", kMax}},
};

struct Figures {
    std::vector<double> ms;        // one a click: until the final text
    std::vector<double> paintedMs; // the same clicks, until that text is painted
    QString day;
    QString line;
};

std::map<std::string, Figures>& Measured() {
    static std::map<std::string, Figures> measured;
    return measured;
}

vorek::TVorekF* window = nullptr;
int boxesShown = 0;

template <class W> W* Control(const char* name) {
    return window->findChild<W*>(QString::fromLatin1(name));
}

void Click(benchmark::State& st, const Corner& corner) {
    auto* result = Control<QLabel>("AddGoldST");
    auto* days = Control<QLabel>("DaysST");
    auto* button = Control<QWidget>("DaysB");
    Figures& figures = Measured()[corner.name];
    for (auto _ : st) {
        for (std::size_t i = 0; i < vorek::kFieldsOnScreen.size(); ++i)
            Control<QLineEdit>(vorek::kFieldsOnScreen[i].Name)
                ->setText(QString::fromLatin1(corner.fields[i]));
        // Cleared, so that the text of the previous click cannot pass for this one's.
        result->clear();
        days->clear();
        const int boxesBefore = boxesShown;

        const Clock::time_point start = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        while (result->text().isEmpty() || result->text() == kCounting) {
            if (Clock::now() - start > std::chrono::seconds(60)) {
                st.SkipWithError("no final result within a minute");
                return;
            }
            QCoreApplication::processEvents();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

        if (boxesShown != boxesBefore) {
            st.SkipWithError("the fields did not convert");
            return;
        }
        st.SetIterationTime(seconds);
        figures.ms.push_back(seconds * 1000);
        // The repaint that shows the text, reported beside the measurement but not part of it.
        QCoreApplication::processEvents();
        figures.paintedMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    figures.day = days->text();
    figures.line = result->text();
}

void PrintTable() {
    std::printf("\n%-46s %9s %9s %9s %7s  %-12s %s\n", "corner", "median", "slowest", "painted",
                "clicks", "day", "result line");
    double slowest = 0;
    std::string slowestName;
    for (const Corner& corner : kCorners) {
        Figures& f = Measured()[corner.name];
        if (f.ms.empty())
            continue; // left out by --benchmark_filter, or failed
        std::sort(f.ms.begin(), f.ms.end());
        std::sort(f.paintedMs.begin(), f.paintedMs.end());
        const double median = f.ms[f.ms.size() / 2];
        if (f.ms.back() > slowest) {
            slowest = f.ms.back();
            slowestName = corner.name;
        }
        std::printf("%-46s %6.3f ms %6.3f ms %6.3f ms %7zu  %-12s %s\n", corner.name, median,
                    f.ms.back(), f.paintedMs[f.paintedMs.size() / 2], f.ms.size(),
                    f.day.toStdString().c_str(), f.line.toStdString().c_str());
    }
    if (!slowestName.empty())
        std::printf("\nslowest click: %.3f ms (%s); target: under %.0f ms for every corner\n",
                    slowest, slowestName.c_str(), kTargetMs);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vorek::Application app(argc, argv);
    // A box would wait for a user; counted instead, and the corner reported as failed.
    vorek::SetMessageBoxHook([](QWidget*, const QString&, const QString&) { ++boxesShown; });

    auto form = std::make_unique<vorek::TVorekF>();
    window = form.get();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }

    for (const Corner& corner : kCorners)
        benchmark::RegisterBenchmark(corner.name, Click, corner)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
