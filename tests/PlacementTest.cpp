// Where the plan opens beside the main window, worked out for the screens it meets: the main
// window's frame as openbox draws it (a 20-pixel title and 1-pixel borders around 304 × 263), the
// plan's with the handle below it, and the plan's least readable and least possible sizes.

#include "platform/Placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace vorek {
namespace {

constexpr QMargins kMainFrame(1, 20, 1, 1);
constexpr QMargins kPlanFrame(1, 20, 1, 5);
constexpr QSize kMainClient(304, 263);
// The calculate button's row down to the result line, in the main window's client.
constexpr QRect kResults(QPoint(2, 160), QPoint(298, 248));
constexpr QSize kPlanWanted(1040, 760);
constexpr QSize kPlanLeast(840, 600);
constexpr QSize kPlanFloor(547, 440);
constexpr int kGap = 8;

QSize Framed(QSize client, const QMargins& frame) {
    return client + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

std::int64_t Covered(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
}

// The least of `keep` that a window of `size` covers anywhere inside `available`; -1 when it does
// not fit there.
std::int64_t LeastCovering(QSize size, const QRect& available, const QRect& keep) {
    std::int64_t least = -1;
    for (int y = available.top(); y + size.height() <= available.bottom() + 1; ++y)
        for (int x = available.left(); x + size.width() <= available.right() + 1; ++x) {
            const std::int64_t covered = Covered(QRect(QPoint(x, y), size), keep);
            if (least < 0 || covered < least)
                least = covered;
        }
    return least;
}

// The fewest of keep's pixels from first to last that a span of `length` covers anywhere from
// `from` to `to`.
int LeastSpanCovering(int length, int from, int to, int first, int last) {
    int least = last - first + 1;
    for (int start = from; start + length - 1 <= to; ++start)
        least = std::min(
            least, std::max(0, std::min(last, start + length - 1) - std::max(first, start) + 1));
    return least;
}

enum class Where {
    Right,      // beside the main window's frame, no overlap
    Left,       // likewise
    Below,      // likewise
    OverFields, // over the main window's upper part, above its results
    Over,       // over the results too: the least of them that the least possible plan covers
};

struct PlacementCase {
    const char* name;
    QRect available;
    QPoint main; // the main window's frame's top-left
    Where where;
    bool least; // at its least readable size or larger
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaceBesideTable : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceBesideTable, BesideOnTheRoomierSideElseLeavesTheResultsInSight) {
    const PlacementCase& c = GetParam();
    const QRect main(c.main, Framed(kMainClient, kMainFrame));
    const QRect results = kResults.translated(c.main + QPoint(kMainFrame.left(), kMainFrame.top()));
    const BesidePlacement in{
        .Available = c.available,
        .Main = main,
        .KeepInSight = results,
        .Wanted = Framed(kPlanWanted, kPlanFrame),
        .Least = Framed(kPlanLeast, kPlanFrame),
        .Floor = Framed(kPlanFloor, kPlanFrame),
        .Gap = kGap,
    };
    const QRect plan = PlaceBeside(in);
    SCOPED_TRACE(::testing::Message() << "plan " << plan.x() << "," << plan.y() << " "
                                      << plan.width() << "x" << plan.height());

    EXPECT_TRUE(c.available.contains(plan)) << "within the screen";
    EXPECT_GE(plan.width(), in.Floor.width());
    EXPECT_GE(plan.height(), in.Floor.height());
    EXPECT_LE(plan.width(), in.Wanted.width());
    EXPECT_LE(plan.height(), in.Wanted.height());
    const bool least = plan.width() >= in.Least.width() && plan.height() >= in.Least.height();
    EXPECT_EQ(least, c.least);
    if (!least) {
        // Only because no plan of the least readable size could leave the results in sight.
        EXPECT_NE(LeastCovering(in.Least, c.available, results), 0);
    }
    // As tall as the screen allows beside it, or as wide above or below it.
    const QSize most = in.Wanted.boundedTo(c.available.size());

    switch (c.where) {
    case Where::Right:
        EXPECT_EQ(plan.left(), main.right() + 1 + kGap);
        EXPECT_TRUE(plan.width() == most.width() || plan.right() == c.available.right());
        EXPECT_EQ(plan.height(), most.height());
        EXPECT_GE(c.available.right() - main.right(), main.left() - c.available.left())
            << "the side with more room";
        break;
    case Where::Left:
        EXPECT_EQ(plan.right(), main.left() - 1 - kGap);
        EXPECT_TRUE(plan.width() == most.width() || plan.left() == c.available.left());
        EXPECT_EQ(plan.height(), most.height());
        EXPECT_GE(main.left() - c.available.left(), c.available.right() - main.right())
            << "the side with more room";
        break;
    case Where::Below:
        EXPECT_EQ(plan.top(), main.bottom() + 1 + kGap);
        EXPECT_EQ(plan.width(), most.width());
        break;
    case Where::OverFields:
        EXPECT_TRUE(plan.intersects(main));
        EXPECT_LT(plan.bottom(), results.top());
        break;
    case Where::Over: {
        // No more than a plan as tall, or as wide, as the results that covers as few of their
        // columns, or rows, as the least possible plan can.
        const int columns = LeastSpanCovering(in.Floor.width(), c.available.left(),
                                              c.available.right(), results.left(), results.right());
        const int rows = LeastSpanCovering(in.Floor.height(), c.available.top(),
                                           c.available.bottom(), results.top(), results.bottom());
        EXPECT_GT(Covered(plan, results), 0);
        EXPECT_LE(Covered(plan, results), std::min(std::int64_t{columns} * results.height(),
                                                   std::int64_t{rows} * results.width()));
        break;
    }
    }
    if (c.where == Where::Right || c.where == Where::Left || c.where == Where::Below) {
        EXPECT_FALSE(plan.intersects(main)) << "no overlap when there is room";
    }
    if (c.where != Where::Over) {
        EXPECT_FALSE(plan.intersects(results)) << "the button and result lines in sight";
    }
}

// The main window at its designed place, and in each corner of the screen.
constexpr QPoint kDesigned(192, 107);
constexpr QSize kMain = QSize(306, 284);

QPoint TopRight(const QRect& screen) {
    return {screen.right() + 1 - kMain.width(), screen.top()};
}
QPoint BottomLeft(const QRect& screen) {
    return {screen.left(), screen.bottom() + 1 - kMain.height()};
}
QPoint BottomRight(const QRect& screen) {
    return {screen.right() + 1 - kMain.width(), screen.bottom() + 1 - kMain.height()};
}

const QRect kFullHd(0, 0, 1920, 1080);
const QRect kLaptop(0, 0, 1366, 768);
const QRect kLaptopWithPanel(0, 27, 1366, 741);
const QRect kXga(0, 0, 1024, 768);
const QRect kSvga(0, 0, 800, 600);
const QRect kSxga(0, 0, 1280, 1024);
const QRect kHdPlus(0, 0, 1600, 900);

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceBesideTable,
    testing::Values(
        PlacementCase{"FullHdDesigned", kFullHd, kDesigned, Where::Right, true},
        PlacementCase{"FullHdTopLeft", kFullHd, {0, 0}, Where::Right, true},
        PlacementCase{"FullHdTopRight", kFullHd, TopRight(kFullHd), Where::Left, true},
        PlacementCase{"FullHdBottomLeft", kFullHd, BottomLeft(kFullHd), Where::Right, true},
        PlacementCase{"FullHdBottomRight", kFullHd, BottomRight(kFullHd), Where::Left, true},
        PlacementCase{"LaptopDesigned", kLaptop, kDesigned, Where::Right, true},
        PlacementCase{"LaptopTopLeft", kLaptop, {0, 0}, Where::Right, true},
        PlacementCase{"LaptopTopRight", kLaptop, TopRight(kLaptop), Where::Left, true},
        PlacementCase{"LaptopBottomLeft", kLaptop, BottomLeft(kLaptop), Where::Right, true},
        PlacementCase{"LaptopBottomRight", kLaptop, BottomRight(kLaptop), Where::Left, true},
        PlacementCase{"LaptopWithAPanel", kLaptopWithPanel, kDesigned, Where::Right, true},
        PlacementCase{"XgaTopLeft", kXga, {0, 0}, Where::Right, false},
        PlacementCase{"XgaTopRight", kXga, TopRight(kXga), Where::Left, false},
        PlacementCase{"XgaBottomLeft", kXga, BottomLeft(kXga), Where::OverFields, true},
        PlacementCase{"XgaBottomRight", kXga, BottomRight(kXga), Where::OverFields, true},
        PlacementCase{"SvgaBottomLeft", kSvga, BottomLeft(kSvga), Where::OverFields, false},
        PlacementCase{"SvgaBottomRight", kSvga, BottomRight(kSvga), Where::OverFields, false},
        PlacementCase{"SxgaDesigned", kSxga, kDesigned, Where::Below, true},
        PlacementCase{"HdPlusCentredLow", kHdPlus, {647, 453}, Where::OverFields, true},
        // Even the least possible plan cannot leave all of the results in sight.
        PlacementCase{"XgaDesigned", kXga, kDesigned, Where::Over, false},
        PlacementCase{"SvgaDesigned", kSvga, kDesigned, Where::Over, false},
        PlacementCase{"SvgaTopLeft", kSvga, {0, 0}, Where::Over, false},
        PlacementCase{"SvgaTopRight", kSvga, TopRight(kSvga), Where::Over, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorek
