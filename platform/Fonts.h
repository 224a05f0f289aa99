#pragma once
// The fixed look of the main window's controls: the built-in font, in one size, one style and the
// light colours they were designed with, so that they look the same on any desktop.

#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace vorek {

inline const QString kFontFamily = QStringLiteral("Liberation Sans");
inline constexpr int kFontPixelSize = 11;

// Makes the controls' font available: the system's own where it has Liberation Sans Bold, else
// the built-in copy, registered with the font database. True when it is available afterwards.
bool LoadFonts();

// The built-in font, bold, at pixelSize.
QFont ControlFont(int pixelSize = kFontPixelSize);

// The light colours the window was designed on (those of Qt's own palette for the Fusion style),
// every role set in every colour group.
QPalette DesignedPalette();

// Gives the control the built-in font, the Fusion style and DesignedPalette under the colours
// it was given itself or takes from its parent, whatever the desktop prefers, also when the
// desktop changes them later. None of them reaches the windows the control opens: its context
// menu and dialogs keep the desktop's font, colours and style.
void GiveFixedLook(QWidget* control);

} // namespace vorek
