/*
 * Holds the text rules of the digits-only fields: which blanks a number may carry, how a text
 * sheds them while a cursor keeps its place, and how digits become a number with a bound.
 */
#include "platform/DigitsText.h"

namespace vorek {

bool IsBlankInNumber(QChar c) {
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\u00A0':
    case u'\u202F':
    case u'\u2009':
        return true;
    default:
        return false;
    }
}

std::optional<QString> DigitsOnlyText(const QString& text, int* cursor) {
    QString digits;
    digits.reserve(text.size());
    // moved goes down by one for each blank before the cursor: "1 2|3" with the cursor at 3
    // becomes "12|3" at 2.
    int moved = cursor != nullptr ? *cursor : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (!IsBlankInNumber(c))
            return std::nullopt;
        else if (cursor != nullptr && i < *cursor)
            --moved;
    }
    if (cursor != nullptr)
        *cursor = moved;
    return digits;
}

std::optional<std::uint64_t> DigitsValue(QStringView digits, std::uint64_t most) {
    // Unlike DigitsOnlyText, an empty text has no value here.
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const unsigned digit = c.unicode() - u'0';
        // Stops before the value passes `most`, so that no length of text can overflow it.
        if (digit > most || value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace vorek
