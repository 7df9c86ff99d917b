// An overlay is not a program: it has no taskbar button and no Alt+Tab entry, and it never
// becomes the active window, whatever the user does to the windows they work in. The main window
// keeps its own button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "harness/desk.h"
#include "harness/needs.h"
#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

const Point kAway = OnThisDesk(Point{1200, 700});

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
        auto work = std::make_unique<TestWindow>(L"The window in use", OnThisDesk(RECT{200, 500, 700, 900}));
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

// Whether Alt+Tab lists the window, by the rule the platform documents: a visible top-level
// window, no tool window ("does not appear in ... the dialog that appears when the user presses
// ALT+TAB") unless it asks for WS_EX_APPWINDOW, and of the windows its root owner owns, the one
// Alt+Tab shows is the last active popup.
bool InAltTab(HWND w)
{
    const DWORD ex = ExStyleOf(w);
    if (!::IsWindowVisible(w) || ::GetAncestor(w, GA_PARENT) != ::GetDesktopWindow()) {
        return false;
    }
    if ((ex & WS_EX_APPWINDOW) != 0) {
        return true;
    }
    if ((ex & WS_EX_TOOLWINDOW) != 0) {
        return false;
    }
    return ::GetLastActivePopup(::GetAncestor(w, GA_ROOTOWNER)) == w;
}

// On Windows the shell itself says which windows it gives a taskbar button: it tells a shell
// hook window of each as it is made (HSHELL_WINDOWCREATED), in order. Neither Wine tells.
TEST(RealShell, OnWindowsGivesTheMainWindowAButtonAndNoOverlayAButtonOrAnAltTabEntry)
{
    SKIP_UNLESS(NeedsWindows("the shell's taskbar, which tells no program of its buttons in Wine"));
    if (::FindWindowW(L"Shell_TrayWnd", nullptr) == nullptr) {
        GTEST_SKIP() << "needs the shell's taskbar (none runs on this desk)";
    }
    TestWindow listener(L"Listens to the shell", OnThisDesk(RECT{0, 0, 1, 1}), false);
    ASSERT_TRUE(listener.ListenToTheShell()) << "RegisterShellHookWindow failed";
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    std::vector<HWND> overlays;
    for (int selection = 0; selection < 2; ++selection) {
        for (const OverlayMode& mode : kOverlayModes) {
            SCOPED_TRACE(mode.mode);
            HWND overlay = ChooseModeAndFindOverlay(tuvo, mode.radioId, kAway).overlay;
            ASSERT_NE(overlay, nullptr);
            overlays.push_back(overlay);
            EXPECT_FALSE(InAltTab(overlay)) << "an Alt+Tab entry";
            tuvo.Click(IDC_ROFF);
        }
    }
    // The shell tells of windows in the order they come: once it has told of a window made
    // after every overlay, it has told of all it would.
    const TestWindow probe(L"Made after the overlays", OnThisDesk(RECT{0, 0, 200, 100}));
    const auto told = [&](HWND w) {
        const std::vector<HWND> created = listener.ShellWindowsCreated();
        return std::find(created.begin(), created.end(), w) != created.end();
    };
    ASSERT_TRUE(WaitUntil([&] { return told(probe.Handle()); }))
        << "the shell told of no window made after the overlays";
    EXPECT_TRUE(told(tuvo.MainWindow())) << "the main window has its button";
    for (HWND overlay : overlays) {
        EXPECT_FALSE(told(overlay)) << "the shell gave an overlay a button";
    }
    EXPECT_TRUE(InAltTab(tuvo.MainWindow()));
}

}  // namespace
