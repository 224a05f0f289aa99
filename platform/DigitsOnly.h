#pragma once
// Fields that take nothing but the digits 0 to 9, typed, pasted or dropped.

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace vorek {

// Shown at the field when it refuses a key, a paste or a drop.
inline const QString kDigitsOnlyHint = QStringLiteral("Здесь можно ввести только цифры");

// From now on the edit keeps only digits. The blanks that other programs put around and between
// the digits of a number (space, tab, line breaks, the no-break, narrow no-break and thin spaces)
// are dropped from what is typed, pasted or dropped; anything else is refused as a whole, with
// kDigitsOnlyHint shown at the field in a FieldHint, which lets the next click through to where it
// is aimed. Text set by the program is not checked.
void MakeDigitsOnly(QLineEdit* edit);

// As MakeDigitsOnly, and a text that would make the field's number larger than `most` is refused
// as a whole too, with `tooLarge` in the same hint: the field never holds a number cut short.
void MakeDigitsOnly(QLineEdit* edit, std::uint64_t most, const QString& tooLarge);

// The window of the hint of an edit made digits-only, shown or not; null for any other edit.
const QLabel* DigitsOnlyHint(const QLineEdit* edit);

} // namespace vorek
