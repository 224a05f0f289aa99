#include "platform/Fonts.h"

#include "platform/Logging.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <vector>

namespace vorek {

bool LoadFonts() {
    // Where the system has the font, Qt draws with the system's copy even when the built-in one is
    // registered from the resources: registering it would only read and parse it, at every start.
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(kFontFamily) &&
            QFontDatabase::styles(kFontFamily).contains(QStringLiteral("Bold")))
            return true;
        if (QFontDatabase::addApplicationFont(
                QStringLiteral(":/vorek/fonts/LiberationSans-Bold.ttf")) >= 0)
            return true;
        qCWarning(lcVorek) << "the built-in font" << kFontFamily
                           << "could not be registered; the controls take the desktop's font";
        return false;
    }();
    return loaded;
}

QFont ControlFont(int pixelSize) {
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

namespace {

QPalette MakeDesignedPalette() {
    struct Colours {
        QPalette::ColorRole role;
        QRgb enabled; // active and inactive
        QRgb disabled;
    };
    static constexpr Colours kColours[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        {QPalette::Accent, 0xff308cc6, 0xff919191},
#endif
    };
    QPalette palette;
    for (const Colours& c : kColours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, c.role, QColor::fromRgba(c.enabled));
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return palette;
}

} // namespace

QPalette DesignedPalette() {
    // Made once: every control of the main window takes it.
    static const QPalette designed = MakeDesignedPalette();
    return designed;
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
    // The texts' colours were chosen for white fields and light buttons: on a dark desktop's
    // fields they could not be read. A palette set in full keeps the desktop's out for good. A
    // widget's palette names only the roles set on that widget itself, not those it inherits (the
    // panel's black, which the fields' frames are drawn from): those are gathered from the top.
    std::vector<const QWidget*> lineage;
    for (const QWidget* w = control; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        lineage.push_back(w);
    QPalette palette = DesignedPalette();
    for (auto w = lineage.rbegin(); w != lineage.rend(); ++w) {
        const QPalette& own = (*w)->palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                if (own.isBrushSet(group, QPalette::ColorRole(role)))
                    palette.setBrush(group, QPalette::ColorRole(role),
                                     own.brush(group, QPalette::ColorRole(role)));
    }
    control->setPalette(palette);
}

} // namespace vorek
