#pragma once
// The fixed look of the main window's controls: the built-in font, in one size, and one style,
// so that they look the same on any desktop.

#include <QFont>
#include <QString>

class QWidget;

namespace vorek {

inline const QString kFontFamily = QStringLiteral("Liberation Sans");
inline constexpr int kFontPixelSize = 11;

// Registers the built-in font with the font database; true when it is available afterwards.
bool LoadFonts();

// The built-in font, bold, at pixelSize.
QFont ControlFont(int pixelSize = kFontPixelSize);

// Gives the control the built-in font and the Fusion style, whatever the desktop prefers. Neither
// reaches the windows the control opens: its context menu and dialogs keep the desktop's font,
// colours and style.
void GiveFixedLook(QWidget* control);

} // namespace vorek
