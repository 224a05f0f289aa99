#pragma once
// Buttons that Enter presses, as on desktops where Enter presses the focused button.

class QAbstractButton;

namespace vorek {

// From now on Enter and keypad Enter click the button while it has the focus; Space still
// presses it. (Qt's own push buttons take Enter only as a dialog's default button.)
void MakeEnterClick(QAbstractButton* button);

} // namespace vorek
