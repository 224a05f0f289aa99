#pragma once
// The font every control uses, built into the program so that it looks the same on any desktop.

#include <QString>

namespace vorek {

inline const QString kFontFamily = QStringLiteral("Liberation Sans");

// Registers the built-in font with the font database; true when it is available afterwards.
bool LoadFonts();

} // namespace vorek
