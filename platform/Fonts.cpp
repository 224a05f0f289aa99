#include "Fonts.h"

#include <QFontDatabase>

namespace vorek {

bool LoadFonts() {
    static const bool loaded = QFontDatabase::addApplicationFont(
                                   QStringLiteral(":/vorek/fonts/LiberationSans-Bold.ttf")) >= 0;
    return loaded;
}

} // namespace vorek
