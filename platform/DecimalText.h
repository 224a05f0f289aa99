#pragma once
// Conversions between integers and their decimal text, with the forms the fields accept.

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace vorek {

// Thrown by StrToInt for a text that is not an integer of 32 bits.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading spaces, then either an optional "+" or "-" and decimal digits within the signed 32-bit
// range, or, with no sign, "$", "x", "X", "0x" or "0X" and one to eight hexadecimal digits taken
// as a 32-bit pattern ("$FFFFFFFF" is -1). Anything else, trailing spaces included, throws
// EConvertError.
std::int32_t StrToInt(const QString& text);

} // namespace vorek
