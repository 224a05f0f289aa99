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

std::optional<QString> DigitsOnlyText(const QString& text) {
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (!IsBlankInNumber(c))
            return std::nullopt;
    }
    return digits;
}

} // namespace vorek
