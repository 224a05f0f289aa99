#pragma once
// The chart's colours: one per line, each reach day marked in its line's colour, the events'
// marks and the mark of an event that cannot happen; on a dark desktop lighter ones, which read on
// the dark theme's background.

#include <QColor>

#include <array>

namespace vorek {

struct ChartColours {
    QColor Goal;
    QColor Typed;
    QColor Earlier;
    QColor Reach;
    QColor MarkBorder;
    QColor Reference;
    QColor Event;
    QColor Failure;
    // The other scenarios' lines, in turn.
    std::array<QColor, 5> Others;
};

inline const ChartColours kLightColours{
    {200, 40, 40},
    {20, 90, 200},
    {20, 150, 60},
    {230, 120, 0},
    {0, 0, 0},
    {120, 120, 120},
    {250, 250, 250},
    {220, 0, 0},
    {{{140, 60, 170}, {150, 100, 30}, {0, 140, 150}, {200, 50, 140}, {90, 90, 20}}},
};
inline const ChartColours kDarkColours{
    {255, 110, 110},
    {100, 170, 255},
    {90, 210, 120},
    {255, 170, 60},
    {235, 235, 235},
    {170, 170, 170},
    {235, 235, 235},
    {255, 80, 80},
    {{{200, 140, 255}, {230, 180, 100}, {80, 220, 230}, {255, 120, 200}, {210, 210, 90}}},
};

} // namespace vorek
