/*
 * Checks RussianPlural against a table of numbers and the form of «строка, строки, строк» each
 * should take, running one GoogleTest case per row. The rows cover zero, the endings 1 and 2–4,
 * the teens 11–14 that take the third form despite their last digit, large numbers, negatives and
 * both int64_t extremes. PrintTo labels a failing row by its number alone.
 */
#include "platform/RussianPlural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace vorek {
namespace {

struct PluralCase {
    std::int64_t n;
    const char* form; // of «строка, строки, строк»
};

void PrintTo(const PluralCase& row, std::ostream* out) {
    *out << row.n;
}

class RussianPluralTable : public testing::TestWithParam<PluralCase> {};

TEST_P(RussianPluralTable, PicksTheFormOfTheLastTwoDigits) {
    const PluralCase& c = GetParam();
    EXPECT_EQ(RussianPlural(c.n, QStringLiteral("строка"), QStringLiteral("строки"),
                            QStringLiteral("строк")),
              QString::fromUtf8(c.form));
}

// Both extremes end in 07 and 08, so they take «строк». kLeast + 7 ends in …801 and takes
// «строка», so the one value whose negation overflows int64_t still gets the form of its last
// digits.
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();  // …807
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min(); // …808

INSTANTIATE_TEST_SUITE_P(
    Numbers, RussianPluralTable,
    testing::Values(PluralCase{0, "строк"}, PluralCase{1, "строка"}, PluralCase{2, "строки"},
                    PluralCase{4, "строки"}, PluralCase{5, "строк"}, PluralCase{11, "строк"},
                    PluralCase{12, "строк"}, PluralCase{14, "строк"}, PluralCase{21, "строка"},
                    PluralCase{22, "строки"}, PluralCase{25, "строк"}, PluralCase{101, "строка"},
                    PluralCase{111, "строк"}, PluralCase{1'428'572, "строки"},
                    PluralCase{306'783'379, "строк"}, PluralCase{-1, "строка"},
                    PluralCase{-2, "строки"}, PluralCase{-11, "строк"}, PluralCase{-21, "строка"},
                    PluralCase{-1'428'572, "строки"}, PluralCase{kMost, "строк"},
                    PluralCase{kLeast, "строк"}, PluralCase{kLeast + 7, "строка"}));

} // namespace
} // namespace vorek
