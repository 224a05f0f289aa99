/*
 * Computes window frames and holds work back until Qt catches up. Beside builds one candidate per
 * side of Main or KeepInSight, each clamped by PlaceOnScreen, and PlaceBeside keeps the candidate
 * with the least rank tuple. PaintWatch is owned by the window: at the next paint it queues its
 * callback and deletes itself. BringIntoSight waits one pass of the event loop and flushes layout
 * requests before scrolling.
 */
#include "platform/Placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace vorek {

QPoint PlaceOnScreen(const QRect& frame, const QRect& available) {
    // right() + 1 is the first pixel past the area. For x 0 to 1919 and a frame 300 wide at 1800,
    // min(1800, 1620) gives 1620. A frame wider than the area is lifted back to its left edge by
    // max.
    const int x =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y =
        std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

namespace {

enum class Side { Right, Left, Below, Above };

// 64-bit so that the product of two int sides cannot overflow; empty sizes count as nothing.
std::int64_t Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height();
}

std::int64_t Area(int width, int height) {
    return width <= 0 || height <= 0 ? 0 : std::int64_t{width} * height;
}

struct Candidate {
    QRect Frame;
    std::int64_t Room;
};

// Flush against the given side of `next`, aligned with Main's top or left edge, at the wanted size
// shrunk to the room on that side (not below Floor), and moved inside Available.
Candidate Beside(const BesidePlacement& in, const QRect& next, Side side) {
    const QRect& room = in.Available;
    // Free space on each side of next, less the gap, and negative where next reaches past the
    // room. With room x 0 to 1919, next ending at 1199 and a gap of 8, right is 1920 − 1208 = 712.
    const int right = room.right() + 1 - (next.right() + 1 + in.Gap);
    const int left = next.left() - in.Gap - room.left();
    const int below = room.bottom() + 1 - (next.bottom() + 1 + in.Gap);
    const int above = next.top() - in.Gap - room.top();
    // Never below floor, so a frame can outgrow its side's space and then overlap next once it is
    // moved inside the room.
    const auto fit = [](int wanted, int space, int floor) {
        return std::max(floor, std::min(wanted, space));
    };
    const bool across = side == Side::Right || side == Side::Left;
    const int space = side == Side::Right   ? right
                      : side == Side::Left  ? left
                      : side == Side::Below ? below
                                            : above;
    const QSize size = across ? QSize(fit(in.Wanted.width(), space, in.Floor.width()),
                                      fit(in.Wanted.height(), room.height(), in.Floor.height()))
                              : QSize(fit(in.Wanted.width(), room.width(), in.Floor.width()),
                                      fit(in.Wanted.height(), space, in.Floor.height()));
    QPoint at;
    switch (side) {
    case Side::Right:
        at = {next.right() + 1 + in.Gap, in.Main.top()};
        break;
    case Side::Left:
        at = {next.left() - in.Gap - size.width(), in.Main.top()};
        break;
    case Side::Below:
        at = {in.Main.left(), next.bottom() + 1 + in.Gap};
        break;
    case Side::Above:
        at = {in.Main.left(), next.top() - in.Gap - size.height()};
        break;
    }
    const QRect frame(PlaceOnScreen(QRect(at, size), room), size);
    // Room is the whole strip on that side, zero when the side has no space.
    return {frame, across ? Area(space, room.height()) : Area(room.width(), space)};
}

} // namespace

QRect PlaceBeside(const BesidePlacement& in) {
    constexpr std::array kSides{Side::Right, Side::Left, Side::Below, Side::Above};
    // Smaller is better, element by element, as PlaceBeside's rules go.
    using Rank = std::tuple<std::int64_t, bool, bool, std::int64_t, std::int64_t>;
    const auto rank = [&](const Candidate& c) {
        const QRect& f = c.Frame;
        // Negated areas put the larger frame and the roomier side first; false sorts before true,
        // so frames of at least Least and clear of Main lead.
        return Rank{Area(f.intersected(in.KeepInSight)),
                    f.width() < in.Least.width() || f.height() < in.Least.height(),
                    f.intersects(in.Main), -Area(f), -c.Room};
    };
    std::optional<std::pair<Rank, QRect>> best;
    const auto consider = [&](const Candidate& c) {
        const Rank r = rank(c);
        // Only a strictly smaller rank replaces the best, so among equal ranks the first one tried
        // wins, as rule 6 wants.
        if (!best || r < best->first)
            best = {r, c.Frame};
    };
    for (const Side side : kSides)
        consider(Beside(in, in.Main, side));
    // Beside KeepInSight only where that overlaps Main: elsewhere it is a place beside Main with
    // less of a gap.
    for (const Side side : kSides) {
        if (in.KeepInSight.isEmpty())
            break;
        const Candidate c = Beside(in, in.KeepInSight, side);
        if (c.Frame.intersects(in.Main))
            consider(c);
    }
    // Always set, because the first loop considers four candidates.
    return best->second;
}

namespace {

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window)
        , then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Not from inside the paint: `then` may move and resize the window.
        if (event->type() == QEvent::Paint) {
            // Removed at once so that a later paint, before deletion, cannot fire the callback
            // again.
            watched->removeEventFilter(this);
            // Queued with the window as context: the callback runs after this paint returns, and
            // is dropped if the window is destroyed first.
            QMetaObject::invokeMethod(watched, std::move(then_), Qt::QueuedConnection);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

} // namespace

// A frame at (100, 70) around a client area at (105, 100) gives left 5 and top 30.
QMargins FrameMargins(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void BringIntoSight(QWidget* widget) {
    // With widget as context, the timer never fires once the widget is gone.
    QTimer::singleShot(0, widget, [widget] {
        // Layouts ask again when one they hold changes its size: all of them run before the
        // widget's place is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* above = widget->parentWidget(); above != nullptr;
             above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above))
                area->ensureWidgetVisible(widget, 0, 0);
    });
}

void WhenPainted(QWidget* window, std::function<void()> then) {
    new PaintWatch(window, std::move(then));
}

} // namespace vorek
