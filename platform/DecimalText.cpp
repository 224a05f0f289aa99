/*
 * Parses an integer text by the header's rules: leading spaces are skipped, then a hexadecimal
 * prefix selects a 32-bit pattern, otherwise an optional sign and decimal digits. Any refusal goes
 * through Fail, which throws EConvertError quoting the whole text.
 */
#include "platform/DecimalText.h"

namespace vorek {
namespace {

[[noreturn]] void Fail(const QString& text) {
    throw EConvertError(QStringLiteral("«%1» — не целое число").arg(text).toStdString());
}

// -1 marks a character that is not a hexadecimal digit.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::int32_t StrToInt(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i == n)
        Fail(text);

    qsizetype hexStart = -1;
    // A lone "0" with nothing after it stays decimal; "0x" with no digits fails below.
    if (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')
        hexStart = i + 1;
    else if (text[i] == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        hexStart = i + 2;

    if (hexStart >= 0) {
        const qsizetype digits = n - hexStart;
        // At most eight digits fill 32 bits, so no shift loses a set bit.
        if (digits < 1 || digits > 8)
            Fail(text);
        std::uint32_t pattern = 0;
        for (qsizetype k = hexStart; k < n; ++k) {
            const int d = HexDigit(text[k]);
            if (d < 0)
                Fail(text);
            pattern = pattern << 4 | static_cast<std::uint32_t>(d);
        }
        // The pattern is reinterpreted as signed: "x80000000" gives -2147483648.
        return static_cast<std::int32_t>(pattern);
    }

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        Fail(text);
    // The negative limit is one larger so "-2147483648" parses; checking after each digit keeps
    // value within 2^31, far from overflowing 64 bits.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            Fail(text);
        value = value * 10 + (u - u'0');
        if (value > limit)
            Fail(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace vorek
