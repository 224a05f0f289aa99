#pragma once
// What a picture of a window shows where one of its parts lies.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace vorek::testing {

// The part of `part` that the window's picture shows, in the window's coordinates: within each of
// the widgets that hold it, so none where a scroll area or the window's edge hides it.
inline QRect ShownArea(const QWidget* part, const QWidget* window) {
    QRect shown(part->mapTo(window, QPoint(0, 0)), part->size());
    for (const QWidget* holder = part->parentWidget(); holder != nullptr && holder != window;
         holder = holder->parentWidget())
        shown &= QRect(holder->mapTo(window, QPoint(0, 0)), holder->size());
    return shown & window->rect();
}

// How many pixels of `area` are `colour`, give or take `tolerance` in each channel.
inline int PixelsOf(const QImage& picture, const QRect& area, const QColor& colour, int tolerance) {
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            hits += std::abs(p.red() - colour.red()) <= tolerance &&
                    std::abs(p.green() - colour.green()) <= tolerance &&
                    std::abs(p.blue() - colour.blue()) <= tolerance;
        }
    return hits;
}

} // namespace vorek::testing
