#include "pemo/pointer_shape.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PointerShape, DiameterAndRingInsetBySizeIndex)
{
    struct Case {
        int index;
        int diameter;
        int inset;
    };
    const Case cases[] = {
        {0, 21, 5},
        {1, 41, 10},
        {2, 61, 15},
        {3, 81, 15},
        {4, 101, 15},
        {5, 150, 15},
        {6, 81, 15},
        {-1, 81, 15},
        {100, 81, 15},
        {std::numeric_limits<int>::max(), 81, 15},
        {std::numeric_limits<int>::min(), 81, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointerDiameter(c.index), c.diameter) << "index " << c.index;
        EXPECT_EQ(PointerRingInset(c.index), c.inset) << "index " << c.index;
    }
}

// The highlight keeps its size on the screen at every scaling: each figure of the table is
// scaled to the monitor's DPI and rounded as the window system rounds, halves away from zero.
TEST(PointerShape, SizeAtTheMonitorsDpi)
{
    struct Case {
        int index;
        int dpi;
        int diameter;
        int inset;
    };
    const Case cases[] = {
        {0, 96, 21, 5},    {3, 96, 81, 15},   {5, 96, 150, 15},
        {0, 120, 26, 6},   {3, 120, 101, 19}, {5, 120, 188, 19},
        {0, 144, 32, 8},   {1, 144, 62, 15},  {3, 144, 122, 23},  {5, 144, 225, 23},
        {0, 168, 37, 9},   {3, 168, 142, 26}, {5, 168, 263, 26},
        {0, 192, 42, 10},  {3, 192, 162, 30}, {5, 192, 300, 30},
        // A DPI the system could not report leaves the figures as they are.
        {3, 0, 81, 15},    {3, -1, 81, 15},
    };
    for (const Case& c : cases) {
        const PointerSize size = PointerSizeAt(c.index, c.dpi);
        EXPECT_EQ(size.diameter, c.diameter) << "index " << c.index << " at " << c.dpi;
        EXPECT_EQ(size.ringInset, c.inset) << "index " << c.index << " at " << c.dpi;
    }
}

// A highlight dragged from a 144-DPI laptop to a 96-DPI projector and back is each time exactly
// the size of a new one there: no rounding piles up from move to move.
TEST(PointerShape, SizeAfterMovesBetweenMonitors)
{
    const int monitors[] = {144, 96, 144, 192, 96, 144};
    const int diameters[] = {122, 81, 122, 162, 81, 122};
    for (size_t i = 0; i < sizeof monitors / sizeof monitors[0]; ++i) {
        EXPECT_EQ(PointerSizeAt(3, monitors[i]).diameter, diameters[i]) << "move " << i;
    }
}

} // namespace
