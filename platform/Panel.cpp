#include "platform/Panel.h"

#include <QPainter>

namespace vorek {

Panel::Panel(QWidget* parent)
    : QWidget(parent) {}

void Panel::setBevelOuter(Bevel bevel) {
    bevelOuter_ = bevel;
    update();
}

void Panel::setBevelInner(Bevel bevel) {
    bevelInner_ = bevel;
    update();
}

void Panel::setSingleBorder(bool single) {
    singleBorder_ = single;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    painter.fillRect(r, palette().window());
    // A one-pixel frame, light on the top and left edges and dark on the others for a raised
    // bevel, the other way round for a lowered one.
    const auto frame = [&](const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    };
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const auto bevel = [&](Bevel b) {
        if (b == Raised)
            frame(light, dark);
        else if (b == Lowered)
            frame(dark, light);
    };
    if (singleBorder_)
        frame(palette().color(QPalette::Shadow), palette().color(QPalette::Shadow));
    bevel(bevelOuter_);
    bevel(bevelInner_);
}

} // namespace vorek
