#pragma once
// The form of a Russian noun after a number.

#include <QString>

#include <cstdint>

namespace vorek {

// The form that goes after n: `one` after 1, 21, 101, … (but not 11, 111, …), `few` after 2 to 4,
// 22 to 24, … (but not 12 to 14), `many` after the rest, 0 included. A negative n takes the form
// of its absolute value. The caller picks the case: «строка, строки, строк» after «в плане»,
// «сокровищницы, сокровищниц, сокровищниц» after «от».
QString RussianPlural(std::int64_t n, const QString& one, const QString& few, const QString& many);

} // namespace vorek
