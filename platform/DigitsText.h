#pragma once
// The rule of the digits-only fields, on text alone: what such a field makes of a text typed,
// pasted or given on the command line.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vorek {

// True for the blanks that other programs put around and between the digits of a number: space,
// tab, line breaks, the no-break, narrow no-break and thin spaces.
bool IsBlankInNumber(QChar c);

// The text with those blanks dropped, when what is left is only the digits 0 to 9 (or nothing);
// nullopt when it holds anything else. A cursor position in the text, when given, moves back over
// the blanks dropped before it, so that it stands between the same digits.
std::optional<QString> DigitsOnlyText(const QString& text, int* cursor = nullptr);

// The number a text of the digits 0 to 9 stands for, leading zeros and all, when it is at most
// `most`; nullopt for a larger number, an empty text or any other character.
std::optional<std::uint64_t> DigitsValue(QStringView digits, std::uint64_t most);

} // namespace vorek
