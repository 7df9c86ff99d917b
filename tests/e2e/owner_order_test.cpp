// No restack of an overlay may move the program's main window. The trail window is owned by the
// main window, and the platform keeps owned windows above their owner: a SetWindowPos that
// restacks an owned window without SWP_NOOWNERZORDER moves the owner with it (the flag "does not
// change the owner window's position in the Z order"). Wine keeps owners where they are either
// way, so what a test can see here is the flag on every restack the program makes, in every
// mode, which this one reads by recording the program's SetWindowPos calls in-process.
#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "app/tuvo_dlg.h"
#include "harness/external_names.h"
#include "harness/import_patch.h"
#include "harness/test_window.h"
#include "harness/windows.h"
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

struct Mode {
    const char* name;
    int button;
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

class OwnerOrder : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
        ASSERT_TRUE(m_main.Create(CTuvoDlg::IDD, nullptr));
        m_panel = ::FindWindowExW(m_main.m_hWnd, nullptr, L"#32770", nullptr);
        ASSERT_NE(m_panel, nullptr);
    }

    void TearDown() override
    {
        if (m_main.m_hWnd != nullptr) {
            m_main.DestroyWindow();
        }
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
    }

    CTuvoDlg m_main;
    HWND m_panel = nullptr;
    ULONG_PTR m_gdiplusToken = 0;
};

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
    ::SetCursorPos(1300, 600);
    ::SendMessageW(::GetDlgItem(m_panel, GetParam().button), BM_CLICK, 0, 0);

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

const Mode kModes[] = {
    {"Pemo", IDC_RPEMO},
    {"Deka", IDC_RDEKA},
    {"Ribbon", IDC_RRIBBON},
};

INSTANTIATE_TEST_SUITE_P(EveryOverlay, OwnerOrder, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
