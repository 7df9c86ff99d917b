#include "overlays/overlay_window.h"

#include "overlays/dwm_api.h"
#include "overlays/overlay_titles.h"
#include "overlays/placement.h"
#include "overlays/placement_change.h"

namespace {

bool IsShown(HWND hWnd) { return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
bool IsTopMost(HWND hWnd) { return (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The overlay as the window system holds it: shown or not, where, and what is directly above.
OverlayNow ReadOverlay(HWND overlay, HWND companion)
{
    OverlayNow now;
    now.visible = IsShown(overlay);
    RECT rect{};
    ::GetWindowRect(overlay, &rect);
    now.rect = Rect{rect.left, rect.top, rect.right, rect.bottom};
    now.topMost = IsTopMost(overlay);
    HWND above = ::GetWindow(overlay, GW_HWNDPREV);
    now.above = above == nullptr        ? WindowAbove::None
                : above == companion    ? WindowAbove::Companion
                                        : WindowAbove::Other;
    if (now.above == WindowAbove::Companion) {
        now.companionTopMost = IsTopMost(companion);
    }
    return now;
}

// The SetWindowPos flags that leave alone what is in place. The owner always stays where it is:
// the trail window is owned by the main window, and a restack of an owned window without
// SWP_NOOWNERZORDER would move its owner, Tuvo's own window, along with it.
UINT KeepFlags(const PlacementChange& change)
{
    UINT flags = SWP_NOOWNERZORDER;
    if (!change.move) {
        flags |= SWP_NOMOVE;
    }
    if (!change.resize) {
        flags |= SWP_NOSIZE;
    }
    if (!change.restack) {
        flags |= SWP_NOZORDER;
    }
    if (change.show) {
        flags |= SWP_SHOWWINDOW;
    }
    return flags;
}

// Which window the user sees at p: the panel, when hit-testing finds the main window or any
// window inside it (the panel, one of its controls); anything else covers the panel there.
// Hit-testing passes through layered click-through windows, so an overlay under the pointer is
// never the window found: Windows documents it, and Wine 8 and Wine 10 do the same (measured
// from inside the process that owns the overlays, with and without a child window in the
// overlay and with an elliptic window region).
UnderPointer UnderPointerAt(HWND hWndPanel, Point p)
{
    HWND hit = ::WindowFromPoint(POINT{p.x, p.y});
    return hit != nullptr && ::GetAncestor(hit, GA_ROOT) == ::GetAncestor(hWndPanel, GA_ROOT)
               ? UnderPointer::Panel
               : UnderPointer::OtherWindow;
}

}  // namespace

void SizeOverlayAtOrigin(CWnd& overlay, int cx, int cy)
{
    overlay.SetWindowPos(&CWnd::wndTop, 0, 0, cx, cy,
                         SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

void ResizeOverlayAroundCentre(CWnd& overlay, int cx, int cy)
{
    RECT rect{};
    overlay.GetWindowRect(&rect);
    const Point centre{rect.left + (rect.right - rect.left) / 2,
                       rect.top + (rect.bottom - rect.top) / 2};
    const Point origin = TopLeftCentredOn(centre, cx, cy);
    overlay.SetWindowPos(nullptr, origin.x, origin.y, cx, cy,
                         SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

void HideOverlay(CWnd& overlay)
{
    if (IsShown(overlay.m_hWnd)) {
        overlay.ShowWindow(SW_HIDE);
    }
}

bool HideOverPanel(CWnd& overlay, HWND hWndPanel, Point p)
{
    RECT panel{};
    ::GetWindowRect(hWndPanel, &panel);
    const bool inside =
        PointerOverPanel(p, Rect{panel.left, panel.top, panel.right, panel.bottom});
    if (!HidesForPanel(inside, [&] { return UnderPointerAt(hWndPanel, p); })) {
        return false;
    }
    HideOverlay(overlay);
    return true;
}

void ShowOverlayAt(CWnd& overlay, const Rect& target, WhenInPlace inPlace)
{
    // Looked up on every tick: the companion may come, hide or go at any time.
    HWND companion = ::FindWindowW(nullptr, kCompanionTitle);
    CompanionState state = CompanionState::Absent;
    if (companion != nullptr) {
        // Asked in turn, each only where the one before left it visible.
        const bool visible = ::IsWindowVisible(companion) != FALSE;
        const bool minimised = visible && ::IsIconic(companion);
        const bool cloaked = visible && !minimised && DwmApi::IsCloaked(companion);
        state = CompanionStateOf(visible, minimised, cloaked);
    }
    const OverlayPlacement wanted = ShownPlacement(state);
    // Placing a window again costs both servers a round even where nothing changes: only what
    // is not in place is applied. The Z-order is read on every tick, so a window that came
    // above the overlay or between it and the companion has it placed again at once.
    PlacementChange change = ChangeToPlace(ReadOverlay(overlay.m_hWnd, companion), target, wanted);
    if (!change.Any() && inPlace == WhenInPlace::PlaceAgain) {
        change = PlacementChange{true, true, true, true};  // all of it, as a first placement would
    }
    if (change.Any()) {
        const CWnd* insertAfter = wanted == OverlayPlacement::BehindCompanion
                                      ? CWnd::FromHandle(companion)
                                      : &CWnd::wndTopMost;
        overlay.SetWindowPos(insertAfter, target.left, target.top, target.Width(),
                             target.Height(), KeepFlags(change) | SWP_NOACTIVATE);
    }
}

void PlaceOverlay(CWnd& overlay, HWND hWndPanel, Point p, const Rect& target, WhenInPlace inPlace)
{
    if (!HideOverPanel(overlay, hWndPanel, p)) {
        ShowOverlayAt(overlay, target, inPlace);
    }
}
