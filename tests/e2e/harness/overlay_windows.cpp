#include "harness/overlay_windows.h"

#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/windows.h"
#include "overlays/overlay_timer.h"
#include "pemo/pointer_shape.h"
#include "res/resource.h"

namespace {
const DWORD kFewTicksMs = 3000;  // generous: the machine may be busy
const UINT kAnswerTimeoutMs = 5000;
}  // namespace

HWND FindPointerHighlight(const TuvoProcess& tuvo)
{
    return FindTopLevelWindow(tuvo.Pid(), Names::kHighlightTitle);
}

HWND FindLens(const TuvoProcess& tuvo)
{
    for (HWND w : TopLevelWindowsOf(tuvo.Pid())) {
        if (ClassNameOf(w) == L"#32770" && WindowText(w).empty() &&
            ::GetWindow(w, GW_OWNER) == nullptr && (ExStyleOf(w) & WS_EX_LAYERED)) {
            return w;
        }
    }
    return nullptr;
}

HWND FindRibbon(const TuvoProcess& tuvo)
{
    HWND found = nullptr;
    int count = 0;
    for (HWND w : TopLevelWindowsOf(tuvo.Pid())) {
        if (::GetWindow(w, GW_OWNER) == tuvo.MainWindow() && (ExStyleOf(w) & WS_EX_LAYERED)) {
            found = w;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

Rect BoxCentredOn(Point p, int width, int height)
{
    const int left = p.x - width / 2;
    const int top = p.y - height / 2;
    return Rect{left, top, left + width, top + height};
}

const int kModeRadios[4] = {IDC_ROFF, IDC_RPEMO, IDC_RDEKA, IDC_RRIBBON};

int CheckedRadio(const TuvoProcess& tuvo)
{
    int checked = 0;
    for (int id : kModeRadios) {
        if (::SendMessageW(tuvo.Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            if (checked != 0) {
                return 0;
            }
            checked = id;
        }
    }
    return checked;
}

bool ShowsOnlyTheOverlayOf(const TuvoProcess& tuvo, int radioId)
{
    return WaitUntil(
        [&] {
            const struct {
                HWND window;
                int radio;
            } overlays[] = {
                {FindPointerHighlight(tuvo), IDC_RPEMO},
                {FindLens(tuvo), IDC_RDEKA},
                {FindRibbon(tuvo), IDC_RRIBBON},
            };
            for (const auto& o : overlays) {
                const bool shown = o.window != nullptr && ::IsWindowVisible(o.window);
                if (shown != (o.radio == radioId)) {
                    return false;
                }
            }
            return true;
        },
        kFewTicksMs);
}

int HighlightDiameter()
{
    return PointerSizeAt(kPointerSizeIndexAtStart, SystemDpi()).diameter;
}

Rect LensAt(Point p)
{
    const LensSize lens = LensOnThisDesk();
    return BoxCentredOn(p, lens.width, lens.height);
}

bool ShowsSoonAt(HWND window, const Rect& expected)
{
    return WaitUntil([&] { return ::IsWindowVisible(window) && RectOf(window) == expected; },
                     kFewTicksMs);
}

bool ShowsCentredOn(HWND window, Point p)
{
    return WaitUntil(
        [&] {
            const Rect r = RectOf(window);
            return ::IsWindowVisible(window) && r == BoxCentredOn(p, r.Width(), r.Height());
        },
        kFewTicksMs);
}

std::string Where(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

Point CentreOf(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string DiscRegionFault(HWND window, int d)
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    std::string fault;
    RECT box{};
    if (::GetWindowRgn(window, region) == ERROR) {
        fault = "no region";
    } else if (::GetRgnBox(region, &box), box.right - box.left != d - 1 ||
                                            box.bottom - box.top != d - 1) {
        fault = "the ellipse's box is " + std::to_string(box.right - box.left) + " x " +
                std::to_string(box.bottom - box.top);
    }
    const int half = d / 2;
    const int last = d - 2;
    for (POINT in : {POINT{half, half}, POINT{half, 1}, POINT{1, half}, POINT{last, half},
                     POINT{half, last}}) {
        if (fault.empty() && !::PtInRegion(region, in.x, in.y)) {
            fault = "outside: " + std::to_string(in.x) + "," + std::to_string(in.y);
        }
    }
    for (POINT out : {POINT{1, 1}, POINT{last, 1}, POINT{1, last}, POINT{last, last}}) {
        if (fault.empty() && ::PtInRegion(region, out.x, out.y)) {
            fault = "inside: " + std::to_string(out.x) + "," + std::to_string(out.y);
        }
    }
    ::DeleteObject(region);
    return fault;
}

std::string PlaceOf(HWND window)
{
    if (!::IsWindow(window)) {
        return "no window";
    }
    const Rect r = RectOf(window);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    return std::string(::IsWindowVisible(window) ? "shown" : "hidden") + " at " +
           std::to_string(r.left) + "," + std::to_string(r.top) + " size " +
           std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + ", pointer at " +
           std::to_string(pointer.x) + "," + std::to_string(pointer.y);
}

bool HidesSoon(HWND window)
{
    return WaitUntil([&] { return !::IsWindowVisible(window); }, kFewTicksMs);
}

bool SendTick(HWND window)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_TIMER, IDT_FOLLOW, 0, SMTO_ABORTIFHUNG,
                                 kAnswerTimeoutMs, &result) != 0;
}

bool SendFewTicks(HWND window)
{
    for (int i = 0; i < 3; ++i) {
        if (!SendTick(window)) {
            return false;
        }
    }
    return true;
}

bool PointAndTick(HWND window, Point p)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        ::SetCursorPos(p.x, p.y);
        if (!SendTick(window)) {
            return false;
        }
        POINT now{};
        ::GetCursorPos(&now);
        if (now.x == p.x && now.y == p.y) {
            return true;
        }
    }
    return false;
}

void ChooseModeAt(const TuvoProcess& tuvo, int radioId, Point p)
{
    MovePointerTo(p);
    tuvo.Click(radioId);
    // Under Wine the pointer was seen to go back where it had been about 100 ms after the
    // click, when the display had not taken the move yet: it is placed again.
    MovePointerTo(p);
}

HWND ChooseDekaAndSeeTheLensAt(const TuvoProcess& tuvo, Point p)
{
    ChooseModeAt(tuvo, IDC_RDEKA, p);
    HWND lens = FindLens(tuvo);
    return ShowsSoonAt(lens, LensAt(p)) ? lens : nullptr;
}

namespace {

HWND PanelOf(const TuvoProcess& tuvo) { return tuvo.Panel(); }

}  // namespace

const ModeButton kModeButtons[4] = {
    {"OFF", IDC_ROFF, L"CControlDlg::OnBnClickedRoff()"},
    {"Pemo", IDC_RPEMO, L"CControlDlg::OnBnClickedRpemo()"},
    {"Deka", IDC_RDEKA, L"CControlDlg::OnBnClickedRdeka()"},
    {"Ribbon", IDC_RRIBBON, L"CControlDlg::OnBnClickedRribbon()"},
};

const ModeButton* ModeButtonOf(int radioId)
{
    for (const ModeButton& m : kModeButtons) {
        if (m.radioId == radioId) {
            return &m;
        }
    }
    return nullptr;
}

const char* ModeName(int radioId)
{
    const ModeButton* mode = ModeButtonOf(radioId);
    return mode != nullptr ? mode->name : "none";
}

const OverlayMode kOverlayModes[3] = {
    {"Pemo", IDC_RPEMO, "pointer highlight", Presence::ExistsOnlyInItsMode, &FindPointerHighlight,
     &FindPointerHighlight},
    {"Deka", IDC_RDEKA, "lens", Presence::VisibleOnlyInItsMode, &FindLens, &FindLens},
    {"Ribbon", IDC_RRIBBON, "ribbon window", Presence::VisibleOnlyInItsMode, &FindRibbon,
     &PanelOf},
};

const OverlayMode& OverlayOfMode(int radioId)
{
    for (const OverlayMode& o : kOverlayModes) {
        if (o.radioId == radioId) {
            return o;
        }
    }
    return kOverlayModes[2];
}

void PrintTo(const OverlayMode& o, std::ostream* os) { *os << o.mode; }

TickedOverlay ChooseModeAndFindOverlay(const TuvoProcess& tuvo, int radioId, Point p)
{
    ChooseModeAt(tuvo, radioId, p);
    const OverlayMode& row = OverlayOfMode(radioId);
    HWND overlay = nullptr;
    WaitUntil([&] {
        overlay = row.find(tuvo);
        return overlay != nullptr && ::IsWindowVisible(overlay);
    });
    if (overlay == nullptr || !::IsWindowVisible(overlay)) {
        return TickedOverlay{};
    }
    return TickedOverlay{overlay, row.ticker(tuvo)};
}
