#include "platform/RussianPlural.h"

namespace vorek {

QString RussianPlural(std::int64_t n, const QString& one, const QString& few, const QString& many) {
    // The last two digits decide; both are the same for n and -n, and n % 100 keeps the sign,
    // so that the smallest std::int64_t needs no negation.
    const int lastTwo = static_cast<int>(n % 100 < 0 ? -(n % 100) : n % 100);
    const int last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

} // namespace vorek
