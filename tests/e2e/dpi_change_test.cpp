// A highlight moved onto a monitor of another DPI. The system tells a window of the move with
// WM_DPICHANGED (the new DPI, and the window's rectangle scaled to it as a suggestion); Wine has
// one DPI for every monitor and never sends it, so these tests send what the system would.
#include <gtest/gtest.h>

#include <windows.h>

#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/overlay_windows.h"
#include "harness/windows.h"
#include "hosted_main_window.h"
#include "overlays/overlay_timer.h"
#include "res/resource.h"

namespace {

// The highlight's default diameter, 81 pixels at 96 DPI, at the DPIs these tests move it to and
// the screen's own (125 and 175 % besides).
int DiameterAt(int dpi)
{
    return dpi == 96 ? 81 : dpi == 120 ? 101 : dpi == 144 ? 122 : dpi == 168 ? 142 : dpi == 192 ? 162 : 0;
}

void SendDpiChange(HWND window, int from, int to)
{
    const Rect r = RectOf(window);
    RECT suggested{r.left, r.top, r.left + ::MulDiv(r.Width(), to, from),
                   r.top + ::MulDiv(r.Height(), to, from)};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
}

class DpiChange : public HostedMainWindow<::testing::Test> {};

TEST_F(DpiChange, TheHighlightTakesTheNewMonitorsSizeAroundItsCentreAndItsOwnOnceBack)
{
    HDC screen = ::GetDC(nullptr);
    const int home = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const Point rest = OnThisDesk(Point{1300, 600});
    ::SetCursorPos(rest.x, rest.y);
    ::SendMessageW(::GetDlgItem(m_panel, IDC_RPEMO), BM_CLICK, 0, 0);
    HWND highlight = ::FindWindowW(nullptr, Names::kHighlightTitle);
    ASSERT_NE(highlight, nullptr);
    ASSERT_EQ(RectOf(highlight).Width(), DiameterAt(home));
    const Rect atHome = RectOf(highlight);

    const struct {
        int from, to;
    } moves[] = {{home, 96}, {96, 144}, {144, 192}, {192, home}, {home, home}};
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << move.from << " DPI to " << move.to);
        SendDpiChange(highlight, move.from, move.to);
        const Rect r = RectOf(highlight);
        EXPECT_EQ(r.Width(), DiameterAt(move.to));
        EXPECT_EQ(r.Height(), DiameterAt(move.to));
        EXPECT_EQ(CentreOf(r), CentreOf(atHome)) << "where it was";
        EXPECT_EQ(DiscRegionFault(highlight, DiameterAt(move.to)), "");
    }
    EXPECT_EQ(RectOf(highlight), atHome);

    // The next tick puts it on the pointer at its size.
    SendDpiChange(highlight, home, 192);
    ::SendMessageW(highlight, WM_TIMER, IDT_FOLLOW, 0);
    EXPECT_EQ(RectOf(highlight), BoxCentredOn(rest, DiameterAt(192), DiameterAt(192)))
        << PlaceOf(highlight);
}

}  // namespace
