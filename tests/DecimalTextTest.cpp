#include "platform/DecimalText.h"
#include "platform/DigitsText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace vorek {
namespace {

struct StrToIntCase {
    const char* text;
    std::optional<std::int32_t> value; // empty: the conversion fails
};

// Names the row in test output.
void PrintTo(const StrToIntCase& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

class StrToIntTable : public testing::TestWithParam<StrToIntCase> {};

TEST_P(StrToIntTable, AcceptsExactlyTheIntegerForms) {
    const StrToIntCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    if (c.value) {
        EXPECT_EQ(StrToInt(text), *c.value);
    } else {
        EXPECT_THROW(StrToInt(text), EConvertError);
    }
}

constexpr std::nullopt_t kFails = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    DecimalText, StrToIntTable,
    testing::Values(
        // Decimal, with and without a sign and leading blanks.
        StrToIntCase{"0", 0}, StrToIntCase{"500", 500}, StrToIntCase{"007", 7},
        StrToIntCase{"+42", 42}, StrToIntCase{"-42", -42}, StrToIntCase{"-0", 0},
        StrToIntCase{"   12", 12}, StrToIntCase{"  -3", -3}, StrToIntCase{"2147483647", 2147483647},
        StrToIntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
        StrToIntCase{"0002147483647", 2147483647},
        // Hexadecimal after each prefix, up to eight digits, as a 32-bit pattern.
        StrToIntCase{"$1F", 31}, StrToIntCase{"x1f", 31}, StrToIntCase{"X1F", 31},
        StrToIntCase{"0x10", 16}, StrToIntCase{"0XaB", 171}, StrToIntCase{"  $10", 16},
        StrToIntCase{"$7FFFFFFF", 2147483647}, StrToIntCase{"$FFFFFFFF", -1},
        StrToIntCase{"$80000000", std::numeric_limits<std::int32_t>::min()},
        StrToIntCase{"$00000001", 1},
        // Failures: empty or blank, signs alone, anything after the digits, out of range.
        StrToIntCase{"", kFails}, StrToIntCase{"   ", kFails}, StrToIntCase{"+", kFails},
        StrToIntCase{"-", kFails}, StrToIntCase{"12 ", kFails}, StrToIntCase{"1 2", kFails},
        StrToIntCase{"12a", kFails}, StrToIntCase{"abc", kFails}, StrToIntCase{"1.5", kFails},
        StrToIntCase{"+-1", kFails}, StrToIntCase{"--1", kFails},
        StrToIntCase{"2147483648", kFails}, StrToIntCase{"-2147483649", kFails},
        StrToIntCase{"99999999999999999999", kFails}, StrToIntCase{"\t1", kFails},
        StrToIntCase{"١٢", kFails}, // Arabic-Indic digits are not decimal digits here
        // Hexadecimal failures: no digits, a ninth digit, a bad digit, a sign before the prefix.
        StrToIntCase{"$", kFails}, StrToIntCase{"0x", kFails}, StrToIntCase{"x", kFails},
        StrToIntCase{"$123456789", kFails}, StrToIntCase{"$000000001", kFails},
        StrToIntCase{"$1G", kFails}, StrToIntCase{"-$1", kFails}, StrToIntCase{"+0x1", kFails},
        StrToIntCase{"$1F ", kFails}, StrToIntCase{"0x-1", kFails}));

// The window prints its numbers with QString::number; the fields read them back unchanged.
TEST(StrToInt, ReadsBackEveryPrintedValue) {
    for (const std::int32_t v : {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 65536,
                                 std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(StrToInt(QString::number(v)), v);
}

struct DigitsValueCase {
    const char* text;
    std::uint64_t most;
    std::optional<std::uint64_t> value; // empty: no number at most `most`
};

// Names the row in test output.
void PrintTo(const DigitsValueCase& row, std::ostream* out) {
    *out << '"' << row.text << "\" up to " << row.most;
}

class DigitsValueTable : public testing::TestWithParam<DigitsValueCase> {};

TEST_P(DigitsValueTable, ReadsEveryNumberUpToTheLargestAndNoOther) {
    const DigitsValueCase& c = GetParam();
    EXPECT_EQ(DigitsValue(QString::fromUtf8(c.text), c.most), c.value);
}

constexpr std::uint64_t kMoney = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    DigitsText, DigitsValueTable,
    testing::Values(DigitsValueCase{"0", kMoney, 0}, DigitsValueCase{"4294967295", kMoney, kMoney},
                    DigitsValueCase{"2147483648", kMoney, 2147483648u},
                    DigitsValueCase{"4294967296", kMoney, kFails},
                    DigitsValueCase{"42949672950", kMoney, kFails},
                    // Leading zeros make no number larger, however many there are.
                    DigitsValueCase{"0000000000004294967295", kMoney, kMoney},
                    DigitsValueCase{"000", 0, 0},
                    // A limit below a digit: the digit alone passes it.
                    DigitsValueCase{"7", 5, kFails}, DigitsValueCase{"5", 5, 5},
                    DigitsValueCase{"1", 0, kFails},
                    // Up to the largest 64-bit number, and no overflow past it.
                    DigitsValueCase{"18446744073709551615", kAll, kAll},
                    DigitsValueCase{"18446744073709551616", kAll, kFails},
                    DigitsValueCase{"99999999999999999999999", kAll, kFails},
                    // Nothing but digits: no blanks, signs or other digits.
                    DigitsValueCase{"", kMoney, kFails}, DigitsValueCase{" 1", kMoney, kFails},
                    DigitsValueCase{"+1", kMoney, kFails}, DigitsValueCase{"1a", kMoney, kFails},
                    DigitsValueCase{"١٢", kMoney, kFails}));

} // namespace
} // namespace vorek
