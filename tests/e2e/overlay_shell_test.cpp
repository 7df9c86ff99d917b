// An overlay is not a program: it has no taskbar button and no Alt+Tab entry, and it never
// becomes the active window, whatever the user does to the windows they work in. The main window
// keeps its own button.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

const Point kAway{1200, 700};

// Whether the shell gives the window a taskbar button and an Alt+Tab entry, by the rule the
// platform documents for them. The shell's own notices cannot be read instead: under Wine 8 and
// Wine 10 RegisterShellHookWindow fails and no HSHELL_WINDOWCREATED arrives (measured with a
// program that registered a window and then showed an ordinary top-level window). The rule: a
// visible top-level window that no other window owns has both, unless it is a tool window
// (WS_EX_TOOLWINDOW: "does not appear in the taskbar or in the dialog that appears when the user
// presses ALT+TAB") or does not activate (WS_EX_NOACTIVATE: "does not appear on the taskbar by
// default"); WS_EX_APPWINDOW puts any visible top-level window there.
bool HasTaskbarButton(HWND w)
{
    const DWORD ex = ExStyleOf(w);
    if (!::IsWindowVisible(w) || ::GetAncestor(w, GA_PARENT) != ::GetDesktopWindow()) {
        return false;
    }
    if ((ex & WS_EX_APPWINDOW) != 0) {
        return true;
    }
    return ::GetWindow(w, GW_OWNER) == nullptr && (ex & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) == 0;
}

class OverlayShell : public ::testing::TestWithParam<OverlayMode> {};

TEST_P(OverlayShell, NoTaskbarButtonOrAltTabEntryOverAndOffThePanel)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    EXPECT_TRUE(HasTaskbarButton(tuvo.MainWindow())) << "the main window keeps its button";
    // The lens exists in every mode, hidden, and the highlight is made anew at each selection.
    for (int selection = 0; selection < 2; ++selection) {
        HWND overlay = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, kAway).overlay;
        ASSERT_NE(overlay, nullptr) << "shown, selection " << selection;
        EXPECT_FALSE(HasTaskbarButton(overlay)) << "shown, selection " << selection;
        EXPECT_NE(ExStyleOf(overlay) & WS_EX_TOOLWINDOW, 0u) << "no Alt+Tab entry";
        const Point overPanel = CentreOf(RectOf(tuvo.Panel()));
        ::SetCursorPos(overPanel.x, overPanel.y);
        EXPECT_TRUE(HidesSoon(overlay));
        EXPECT_FALSE(HasTaskbarButton(overlay)) << "over the panel";
        tuvo.Click(IDC_ROFF);
    }
    EXPECT_TRUE(HasTaskbarButton(tuvo.MainWindow()));
}

TEST_P(OverlayShell, NeverBecomesTheActiveWindowWhenTheWindowInUseIsMinimisedOrClosed)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND overlay = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, kAway).overlay;
    ASSERT_NE(overlay, nullptr);
    // Neither Wine hands the activation to a top-most overlay when the active window goes
    // (seen on both without the style below); Windows does. WS_EX_NOACTIVATE: "The system does
    // not bring this window to the foreground when the user minimizes or closes the foreground
    // window."
    EXPECT_NE(ExStyleOf(overlay) & WS_EX_NOACTIVATE, 0u);

    for (int ending = 0; ending < 2; ++ending) {
        SCOPED_TRACE(ending == 0 ? "minimised" : "closed");
        auto work = std::make_unique<TestWindow>(L"The window in use", RECT{200, 500, 700, 900});
        ::SetForegroundWindow(work->Handle());
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == work->Handle(); }));
        if (ending == 0) {
            ::ShowWindow(work->Handle(), SW_MINIMIZE);
        } else {
            work.reset();  // closed
        }
        ::Sleep(200);  // the window system picks the next active window
        EXPECT_TRUE(IsNotActive(overlay)) << "the foreground is " << std::hex
                                          << reinterpret_cast<UINT_PTR>(::GetForegroundWindow());
        ::SetCursorPos(kAway.x + 10 * (ending + 1), kAway.y);
        EXPECT_TRUE(IsNotActive(overlay));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, OverlayShell, ::testing::ValuesIn(kOverlayModes),
                         OverlayModeName());

}  // namespace
