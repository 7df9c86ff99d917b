// A change of the screen's size while "Deka" is the mode: the lens takes the size the new screen
// calls for at once, keeps it when "Deka" is selected again, and nothing breaks. It needs a
// display that can change its size (the test command runs it on the desk of several monitors);
// where the display cannot, the test says so and skips.
#include <gtest/gtest.h>

#include <string>

#include "deka/lens_size.h"
#include "harness/desk.h"
#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"
#include "soak/driver.h"

namespace {

// The lens for a screen of w x h at the panel's default shares, 50 and 50 percent.
LensSize LensAt(int w, int h) { return LensSizeForDesktop(w, h, 50, 50); }

bool ScreenIs(int w, int h)
{
    return WaitUntil([&] { return ScreenRect().Width() == w && ScreenRect().Height() == h; },
                     3000);
}

bool LensHasSize(HWND lens, LensSize size)
{
    return WaitUntil(
        [&] {
            SendTick(lens);
            const Rect r = RectOf(lens);
            return ::IsWindowVisible(lens) && r.Width() == size.width && r.Height() == size.height;
        },
        3000);
}

}  // namespace

TEST(DisplaySize, InDekaTheLensTakesTheNewScreenSizeAtOnce)
{
    const Rect original = ScreenRect();
    const Point smaller{1280, 1024};
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const OverlayMode& lensRow = OverlayOfMode(IDC_RDEKA);
    HWND lens = lensRow.find(tuvo);
    ::SetCursorPos(700, 500);
    tuvo.Click(IDC_RDEKA);
    const LensSize before = LensAt(original.Width(), original.Height());
    ASSERT_TRUE(LensHasSize(lens, before));

    {
        DisplayModeChange change(DeskMonitors().front(), smaller.x, smaller.y);
        if (change.Result() != DISP_CHANGE_SUCCESSFUL) {
            GTEST_SKIP() << "the display cannot change its size to " << smaller.x << " x "
                         << smaller.y << " (so it is with Xvfb, whose one output has one fixed "
                         << "mode): " << change.Result();
        }
        ASSERT_TRUE(ScreenIs(smaller.x, smaller.y));
        ::SetCursorPos(600, 400);
        const LensSize after = LensAt(smaller.x, smaller.y);
        EXPECT_TRUE(LensHasSize(lens, after)) << "at once, without Deka selected again";
        tuvo.Click(IDC_RDEKA);
        EXPECT_TRUE(LensHasSize(lens, after)) << "and Deka selected again keeps it";
        EXPECT_TRUE(Responsive(tuvo));
    }

    ASSERT_TRUE(ScreenIs(original.Width(), original.Height()));
    EXPECT_TRUE(LensHasSize(lens, before)) << "back at the old size at once";
    tuvo.SendHotItemChange(IDC_ROFF);  // the re-selection by the hot-item notification
    EXPECT_TRUE(LensHasSize(lens, before));
    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo.Close(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}
