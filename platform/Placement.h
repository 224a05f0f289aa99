#pragma once
// Where a window goes on the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace vorek {

// Where a window of the size of frame goes when it was meant for frame's top-left: there, when
// it fits inside available; otherwise moved left and up just enough to fit, but never beyond
// available's top-left corner.
QPoint PlaceOnScreen(const QRect& frame, const QRect& available);

// A window to open beside another. All in screen pixels, frames included.
struct BesidePlacement {
    QRect Available;   // the screen's area for windows
    QRect Main;        // the frame of the window to open beside
    QRect KeepInSight; // the part of Main to leave uncovered if the window has to overlap Main
    QSize Wanted;      // the window's full size
    QSize Least;       // the least size at which its parts still read
    QSize Floor;       // the least size it can take at all; at most Least
    int Gap = 0;       // between the window and Main, or KeepInSight, when beside them
};

// The frame for the window. It is tried flush beside Main and flush beside KeepInSight (where
// that overlaps Main), on each of the four sides, aligned with Main's top or left edge, at its
// wanted size shrunk to the room on that side and to Available but never below Floor, and moved
// inside Available. Of those places, the first by these rules wins:
//  1. it covers the least of KeepInSight;
//  2. it is at least Least;
//  3. it does not overlap Main;
//  4. it is the larger;
//  5. its side has the more room;
//  6. right before left before below before above, beside Main before beside KeepInSight.
// So the window goes beside Main on the side with more room while Least fits there; else it
// overlaps Main but leaves KeepInSight uncovered, at Least if it can; and only when even Floor
// cannot leave KeepInSight uncovered does it cover as little of it as those places allow.
QRect PlaceBeside(const BesidePlacement& in);

// The window manager's frame around a window, as it last reported it; none before it has framed
// the window (and never on a platform without frames).
QMargins FrameMargins(const QWidget* window);

// Scrolls each scroll area that holds `widget`, the innermost first, by the least that brings the
// widget into its view (its top part where the view is lower than the widget), once the layouts
// that the last changes asked for have run: a part just shown moves those below it.
void BringIntoSight(QWidget* widget);

// Calls `then` once, the next time `window` is painted. After a window is first shown, that is
// when the window manager has framed it and said how large the frame is.
void WhenPainted(QWidget* window, std::function<void()> then);

} // namespace vorek
