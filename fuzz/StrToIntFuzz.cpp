// Fuzzes the text-to-integer conversion of the fields. The input bytes, read as UTF-8, are one
// field's text. Checked for every text:
// - StrToInt accepts it exactly when a reference built on std::from_chars does, with the same
//   value: leading spaces, then an optional sign and decimal digits within the signed 32-bit
//   range, or with no sign "$", "x", "X", "0x" or "0X" and one to eight hexadecimal digits;
// - an accepted value goes to text and back unchanged, and its text is the plain decimal one;
// - an accepted text keeps its value behind more spaces, and is refused once a character that is
//   no digit of either kind (a space, a sign, a point, "x", "g", NUL, an Arabic-Indic digit)
//   follows it.

#include "fuzz/TryStrToInt.h"
#include "platform/DecimalText.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vorek::TryStrToInt;

[[noreturn]] void Fail(const char* what, const QString& text) {
    std::fprintf(stderr, "StrToInt: %s for «%s»\n", what, text.toUtf8().constData());
    std::abort();
}

// The reading of the fields, built on the standard library's number parser.
std::optional<std::int32_t> Reference(const QString& text) {
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt; // only ASCII spaces, signs, prefixes and digits are read
        s += static_cast<char>(c.unicode());
    }
    std::string_view v(s);
    v.remove_prefix(std::min(v.find_first_not_of(' '), v.size()));

    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!v.starts_with(prefix))
            continue;
        const std::string_view digits = v.substr(prefix.size());
        std::uint64_t pattern = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
        if (digits.empty() || digits.size() > 8 || error != std::errc() ||
            end != digits.data() + digits.size())
            return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    }

    // Unsigned from_chars takes neither sign, so a second sign is refused too.
    bool negative = false;
    if (v.starts_with('+') || v.starts_with('-')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), magnitude);
    if (v.empty() || error != std::errc() || end != v.data() + v.size() ||
        magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<std::int32_t> value = TryStrToInt(text);
    if (value != Reference(text))
        Fail(value ? "accepted against the reference" : "refused against the reference", text);
    if (!value)
        return 0;

    // The window prints its numbers with QString::number.
    const QString shown = QString::number(*value);
    if (TryStrToInt(shown) != value)
        Fail("its value's text reads as another value", text);
    if (TryStrToInt(QStringLiteral("  ") + text) != value)
        Fail("another value behind more spaces", text);
    for (const QChar after : {u' ', u'.', u'x', u'g', u'+', u'-', u'\0', u'\u0663'})
        if (TryStrToInt(text + after))
            Fail("a character after the digits is accepted", text + after);
    return 0;
}
