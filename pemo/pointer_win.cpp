#include "pemo/pointer_win.h"

#include "overlays/cursor_position.h"
#include "overlays/dpi_scale.h"
#include "overlays/dwm_api.h"
#include "overlays/monitor_dpi.h"
#include "overlays/overlay_timer.h"
#include "overlays/overlay_titles.h"
#include "overlays/overlay_window.h"
#include "overlays/placement.h"
#include "pemo/pointer_shape.h"

IMPLEMENT_DYNAMIC(CPointerWin, CDialog)

namespace {
const COLORREF kUnusedColorKey = RGB(255, 255, 255);  // alpha only: the key is not in effect
const DWORD kFlip3DPolicyAttribute = 8;               // DWMWA_FLIP3D_POLICY
const DWORD kFlip3DExcludeAbove = 2;                  // DWMFLIP3D_EXCLUDEABOVE
}  // namespace

CPointerWin::CPointerWin()
    : CDialog(IDD, nullptr),
      m_crColor(RGB(255, 255, 255)),
      m_byAlpha(100),
      m_bRing(FALSE),
      m_nSize(3),
      m_ptCursor{-1, -1},
      m_hWndPanel(nullptr),
      m_bSmooth(FALSE),
      m_nDpi(kBaseDpi)
{
}

CPointerWin::~CPointerWin() = default;

BEGIN_MESSAGE_MAP(CPointerWin, CDialog)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_DPICHANGED()
END_MESSAGE_MAP()

BOOL CPointerWin::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(kPointerHighlightTitle);
    return FALSE;  // an overlay takes no focus: the dialog manager would activate it
}

void CPointerWin::InitOverlay()
{
    ModifyStyleEx(0, kOverlayExStyle);
    ::SetLayeredWindowAttributes(m_hWnd, kUnusedColorKey, m_byAlpha, LWA_ALPHA);
    m_brBack.CreateSolidBrush(m_crColor);

    // Sized for the monitor it is about to show on: the one under the pointer.
    Point pointer{};
    m_nDpi = ReadCursorPosition(pointer) ? MonitorDpi::AtPoint(pointer)
                                         : MonitorDpi::OfWindow(m_hWnd);
    const int d = PointerSizeAt(m_nSize, m_nDpi).diameter;
    SizeOverlayAtOrigin(*this, d, d);
    SetShapeRegion();

    SetTimer(IDT_FOLLOW, kFollowPeriodMs, nullptr);
    SetFlip3DPolicy(m_hWnd);
    FollowCursor();
}

void CPointerWin::SetShapeRegion()
{
    if (m_bRing) {
        SetRingRegion();
        return;
    }
    RECT rect;
    GetWindowRect(&rect);
    CRgn disc;
    disc.CreateEllipticRgn(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    // The window owns its region from here on.
    if (::SetWindowRgn(m_hWnd, disc, TRUE)) {
        disc.Detach();
    }
}

void CPointerWin::SetRingRegion()
{
    RECT rect;
    GetWindowRect(&rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int k = PointerSizeAt(m_nSize, m_nDpi).ringInset;
    CRgn outer;
    outer.CreateEllipticRgn(0, 0, w, h);
    CRgn inner;
    inner.CreateEllipticRgn(k, k, w - k, h - k);
    outer.CombineRgn(&outer, &inner, RGN_XOR);
    if (::SetWindowRgn(m_hWnd, outer, TRUE)) {
        outer.Detach();
    }
}

void CPointerWin::FollowCursor()
{
    // A tick that cannot read the pointer changes nothing: the highlight stays where it is (a
    // new one stays hidden) and the smoother records no position it was not given.
    bool shown = true;
    if (!ReadCursorPosition(m_ptCursor, shown)) {
        return;
    }
    RECT rect;
    GetWindowRect(&rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Every tick, shown or hidden, so the smoother always holds the last position.
    const Point offset = m_follow.Update(m_ptCursor.x, m_ptCursor.y);
    Point origin = TopLeftCentredOn(m_ptCursor, w, h);
    if (m_bSmooth) {
        origin.x += offset.x;
        origin.y += offset.y;
    }
    // While the program in front hides the pointer (a slideshow at rest, a program being typed
    // in) the disc would mark a place where nothing is: it hides, and shows on the first tick
    // that sees the pointer again.
    if (!shown) {
        HideOverlay(*this);
        return;
    }
    PlaceOverlay(*this, m_hWndPanel, m_ptCursor, Rect{origin.x, origin.y, origin.x + w, origin.y + h});
}

void CPointerWin::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_FOLLOW) {
        FollowCursor();
    }
    Default();
}

void CPointerWin::OnDpiChanged(UINT dpi, const RECT*)
{
    // The system suggests the old size scaled; the highlight takes the table's size for the new
    // DPI instead, so that after a move to another monitor and back it is the size it was, and
    // stays centred where it was (the next tick puts it on the pointer). Nothing changes, and
    // nothing is made, while the DPI stays the same.
    const int newDpi = UsableDpi(static_cast<int>(dpi));
    if (newDpi == m_nDpi) {
        return;
    }
    m_nDpi = newDpi;
    const int d = PointerSizeAt(m_nSize, m_nDpi).diameter;
    ResizeOverlayAroundCentre(*this, d, d);
    SetShapeRegion();
}

HBRUSH CPointerWin::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH base = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    return nCtlColor == CTLCOLOR_DLG ? static_cast<HBRUSH>(m_brBack) : base;
}

BOOL CPointerWin::DestroyWindow()
{
    KillTimer(IDT_FOLLOW);
    return CDialog::DestroyWindow();
}

void CPointerWin::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    delete this;
}

HRESULT SetFlip3DPolicy(HWND hWnd)
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExW(&version);
    if (version.dwMajorVersion < 6) {
        return 0;
    }
    const DWORD policy = kFlip3DExcludeAbove;
    return DwmApi::SetWindowAttribute(hWnd, kFlip3DPolicyAttribute, &policy, sizeof policy);
}
