// No restack of an overlay may move the program's main window. The trail window is owned by the
// main window, and the platform keeps owned windows above their owner: a SetWindowPos that
// restacks an owned window without SWP_NOOWNERZORDER moves the owner with it (the flag "does not
// change the owner window's position in the Z order"). Wine keeps owners where they are either
// way, so what a test can see here is the flag on every restack the program makes, in every
// mode, which this one reads by recording the program's SetWindowPos calls in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/import_patch.h"
#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/windows.h"
#include "hosted_main_window.h"
#include "overlays/overlay_timer.h"
#include "res/resource.h"

namespace {

// The program's SetWindowPos calls that restack one of its windows (those of this thread: the
// test's own windows run threads of their own), and those among them without the flag.
int g_restacks = 0;
int g_restacksMovingOwner = 0;
using SetWindowPosFn = BOOL(WINAPI*)(HWND, HWND, int, int, int, int, UINT);
SetWindowPosFn g_setWindowPos = nullptr;

BOOL WINAPI RecordingSetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy,
                                  UINT flags)
{
    if ((flags & SWP_NOZORDER) == 0 &&
        ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId()) {
        ++g_restacks;
        g_restacksMovingOwner += (flags & SWP_NOOWNERZORDER) == 0 ? 1 : 0;
    }
    return g_setWindowPos(hWnd, insertAfter, x, y, cx, cy, flags);
}

class OwnerOrder : public HostedMainWindow<::testing::TestWithParam<OverlayMode>> {};

TEST_P(OwnerOrder, NoRestackOfAnOverlayMovesTheMainWindow)
{
    TestWindow companion(Names::kCompanionTitle, RECT{1100, 400, 1500, 800});
    TestWindow other(L"Another window", RECT{1000, 500, 1400, 700});
    g_restacks = g_restacksMovingOwner = 0;
    ScopedImportPatch patch("user32.dll", "SetWindowPos",
                            reinterpret_cast<void*>(&RecordingSetWindowPos));
    ASSERT_TRUE(patch.Patched());
    g_setWindowPos = reinterpret_cast<SetWindowPosFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"),
                                                 "SetWindowPos")));
    SetCursorPosOnThisDesk(1300, 600);
    ::SendMessageW(::GetDlgItem(m_panel, GetParam().radioId), BM_CLICK, 0, 0);

    // Each round puts the overlay out of its place three ways: a window raised above it, a
    // window come between it and the companion, and the companion gone and back.
    for (int round = 0; round < 6; ++round) {
        switch (round % 3) {
        case 0:
            other.Raise(true);
            break;
        case 1:
            other.Raise();
            companion.Raise();
            break;
        default:
            companion.Hide();
            break;
        }
        for (HWND w : TopLevelWindowsOf(::GetCurrentProcessId())) {
            if (::GetWindowThreadProcessId(w, nullptr) == ::GetCurrentThreadId()) {
                ::SendMessageW(w, WM_TIMER, IDT_FOLLOW, 0);
            }
        }
        ::SendMessageW(m_panel, WM_TIMER, IDT_FOLLOW, 0);
        companion.Show();
    }
    EXPECT_GT(g_restacks, 0) << "the overlay was never placed again";
    EXPECT_EQ(g_restacksMovingOwner, 0) << "of " << g_restacks << " restacks";
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, OwnerOrder, ::testing::ValuesIn(kOverlayModes),
                         OverlayModeName());

}  // namespace
