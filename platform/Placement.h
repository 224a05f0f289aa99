#pragma once
// Where a window goes on the screen.

#include <QPoint>
#include <QRect>

namespace vorek {

// Where a window of the size of frame goes when it was meant for frame's top-left: there, when
// it fits inside available; otherwise moved left and up just enough to fit, but never beyond
// available's top-left corner.
QPoint PlaceOnScreen(const QRect& frame, const QRect& available);

} // namespace vorek
