// Writes tests/X87Table.h: week starts and treasury factors as the x87 unit computes them, for
// the CPUs whose long double is another format (ARM64's binary128, MSVC's double). Run it on
// x86-64 Linux, where long double is the x87 80-bit format, and check in what it prints:
//
//   cmake --build build/test --target x87_table_generator
//   build/test/tests/x87_table_generator > tests/X87Table.h
//
// The rows are fixed (a seeded generator), so a second run prints the same file.

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#if LDBL_MANT_DIG != 64
#error "the table must come from long double in the x87 80-bit format"
#endif

namespace {

struct Row {
    std::uint64_t balance;
    std::uint32_t income;
    double factor;
    const char* why;
};

long double Product(std::uint64_t balance, double factor) {
    return static_cast<long double>(balance) * factor;
}

std::uint64_t X87WeekStart(std::uint64_t balance, std::uint32_t income, double factor) {
    return static_cast<std::uint64_t>(Product(balance, factor) + static_cast<long double>(income));
}

double X87Factor(std::int32_t treasuries) {
    return static_cast<double>(static_cast<long double>(treasuries) * 0.1L + 1.0L);
}

// The product's fraction is within 2^-20 below the next whole number.
bool JustBelowWhole(std::uint64_t balance, double factor) {
    const long double p = Product(balance, factor);
    const long double gap = static_cast<long double>(static_cast<std::uint64_t>(p) + 1) - p;
    return gap < 0x1p-20L;
}

// Adding the income rounds the sum to another whole part than the product's own plus the income.
bool SecondRoundingDecides(std::uint64_t balance, std::uint32_t income, double factor) {
    return X87WeekStart(balance, income, factor) !=
           static_cast<std::uint64_t>(Product(balance, factor)) + income;
}

std::vector<Row> Rows() {
    constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    const double topFactor = X87Factor(std::numeric_limits<std::int32_t>::max());
    std::vector<Row> rows = {
        {10, 500, 1.7, "10 * 1.7 lies just below 17"},
        {10, 2147483648u, 1.7, "the sum's rounding carries 10 * 1.7 up to 17"},
        {466, 10, 1.1, "one treasury"},
        {0, 7, 1.3, "zero balance"},
        {kMax32, kMax32, 1.0, "no treasuries, largest balance and income"},
        {kMax32, kMax32, topFactor, "largest factor, balance and income"},
        {kMax32, 0, 1.7, "no income"},
    };

    // Searched rows: the first few of each kind for the factors of 1 to 40 treasuries, with
    // incomes small and large enough to move the sum's last significand bit.
    const std::uint32_t incomes[] = {1, 500, 65536, 2147483648u, 3221225472u, kMax32};
    for (std::int32_t c = 1; c <= 40; ++c) {
        const double factor = X87Factor(c);
        int belowForFactor = 0;
        int secondForFactor = 0;
        for (std::uint64_t b = 1; b < 200000 && (belowForFactor < 1 || secondForFactor < 1); ++b) {
            if (belowForFactor < 1 && JustBelowWhole(b, factor)) {
                rows.push_back({b, 0, factor, "product just below a whole number"});
                ++belowForFactor;
            }
            for (const std::uint32_t income : incomes) {
                if (secondForFactor < 1 && SecondRoundingDecides(b, income, factor)) {
                    rows.push_back({b, income, factor, "the second rounding decides"});
                    ++secondForFactor;
                }
            }
        }
    }

    // Random rows of every magnitude, drawn as the differential test draws them.
    std::mt19937_64 rng(87);
    std::uniform_int_distribution<std::uint32_t> money(0, kMax32);
    std::uniform_int_distribution<std::int32_t> smallCount(1, 40);
    std::uniform_int_distribution<std::int32_t> anyCount(1,
                                                         std::numeric_limits<std::int32_t>::max());
    std::uniform_real_distribution<double> anyFactor(1.0, 2147483648.0);
    std::uniform_int_distribution<int> pick(0, 2);
    std::uniform_int_distribution<int> bits(0, 32);
    for (int i = 0; i < 300; ++i) {
        const std::uint64_t balance = std::uint64_t{money(rng)} >> bits(rng);
        const auto income = static_cast<std::uint32_t>(money(rng) >> bits(rng));
        const int kind = pick(rng);
        const double factor = kind == 0   ? X87Factor(smallCount(rng))
                              : kind == 1 ? X87Factor(anyCount(rng))
                                          : anyFactor(rng);
        rows.push_back({balance, income, factor, "random"});
    }
    return rows;
}

std::vector<std::int32_t> FactorCounts() {
    std::vector<std::int32_t> counts;
    for (std::int32_t c = 0; c <= 20; ++c) {
        counts.push_back(c);
    }
    for (std::int32_t c = 1000000 - 10; c <= 1000000 + 10; ++c) {
        counts.push_back(c);
    }
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t c = top - 20; c < top; ++c) {
        counts.push_back(c);
    }
    counts.push_back(top);
    return counts;
}

} // namespace

int main() {
    std::puts("#pragma once");
    std::puts(
        "// Written by tests/X87TableGenerator.cpp on x86-64, from long double in the x87 80-bit");
    std::puts("// format; regenerate rather than edit. The week start is");
    std::puts(
        "// truncate(balance * factor + income) and the factor treasuries * 0.1 + 1 rounded to");
    std::puts("// double, both evaluated in that format.");
    std::puts("");
    std::puts("#include <cstdint>");
    std::puts("");
    std::puts("namespace x87table {");
    std::puts("");
    std::puts("struct WeekStartRow {");
    std::puts("    std::uint64_t Balance;");
    std::puts("    std::uint32_t Income;");
    std::puts("    double Factor;");
    std::puts("    std::uint64_t WeekStart;");
    std::puts("    const char* Why;");
    std::puts("};");
    std::puts("");
    std::puts("struct FactorRow {");
    std::puts("    std::int32_t Treasuries;");
    std::puts("    double Factor;");
    std::puts("};");
    std::puts("");
    std::puts("// clang-format off");
    std::puts("inline constexpr WeekStartRow kWeekStarts[] = {");
    for (const Row& r : Rows()) {
        std::printf(
            "    {%lluu, %luu, %a, %lluu, \"%s\"},\n", static_cast<unsigned long long>(r.balance),
            static_cast<unsigned long>(r.income), r.factor,
            static_cast<unsigned long long>(X87WeekStart(r.balance, r.income, r.factor)), r.why);
    }
    std::puts("};");
    std::puts("");
    std::puts("inline constexpr FactorRow kFactors[] = {");
    for (const std::int32_t c : FactorCounts()) {
        std::printf("    {%ld, %a},\n", static_cast<long>(c), X87Factor(c));
    }
    std::puts("};");
    std::puts("// clang-format on");
    std::puts("");
    std::puts("} // namespace x87table");
}
