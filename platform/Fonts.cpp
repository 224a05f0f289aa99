#include "platform/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace vorek {

bool LoadFonts() {
    static const bool loaded = QFontDatabase::addApplicationFont(
                                   QStringLiteral(":/vorek/fonts/LiberationSans-Bold.ttf")) >= 0;
    return loaded;
}

QFont ControlFont(int pixelSize) {
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void GiveFixedLook(QWidget* control) {
    // One style object for all controls, living as long as the application. A widget's own style
    // and font, unlike a style sheet, are not handed on to the popup windows it opens.
    static QStyle* const fusion = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(QCoreApplication::instance());
        return style;
    }();
    control->setStyle(fusion);
    control->setFont(ControlFont());
}

} // namespace vorek
