#pragma once
// Fields that take nothing but the digits 0 to 9, typed or pasted.

class QLineEdit;

namespace vorek {

// From now on the edit refuses any typed character but a digit, and any paste or drop whose text
// holds anything but digits. Text set by the program is not checked.
void MakeDigitsOnly(QLineEdit* edit);

} // namespace vorek
