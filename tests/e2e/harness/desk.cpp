#include "harness/desk.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "framework/handle.h"
#include "harness/overlay_windows.h"
#include "harness/windows.h"

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        const RECT& w = info.rcWork;
        reinterpret_cast<std::vector<DeskMonitor>*>(data)->push_back(
            DeskMonitor{Rect{r.left, r.top, r.right, r.bottom},
                        Rect{w.left, w.top, w.right, w.bottom},
                        (info.dwFlags & MONITORINFOF_PRIMARY) != 0, info.szDevice});
    }
    return TRUE;
}

// The folder the desk's script watches for requests, as Wine names it: its Unix path on drive Z.
std::wstring RequestFolder()
{
    wchar_t unixPath[MAX_PATH] = {};
    const DWORD n = ::GetEnvironmentVariableW(L"TUVO_DESK_REQUESTS", unixPath, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        return {};
    }
    std::wstring folder = L"Z:" + std::wstring(unixPath);
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    return folder;
}

bool WriteWholeFile(const std::wstring& path, const std::string& text)
{
    CHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.Get() != INVALID_HANDLE_VALUE &&
           ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written,
                       nullptr) &&
           written == text.size();
}

// The file's first line; empty when there is no file yet.
std::string FirstLineOf(const std::wstring& path)
{
    CHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        return {};
    }
    char buffer[512];
    DWORD read = 0;
    if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) {
        return {};
    }
    std::string text(buffer, read);
    return text.substr(0, text.find_first_of("\r\n"));
}

bool OffersMode(const std::wstring& device, int width, int height)
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; ::EnumDisplaySettingsW(device.c_str(), i, &mode); ++i) {
        if (mode.dmPelsWidth == static_cast<DWORD>(width) &&
            mode.dmPelsHeight == static_cast<DWORD>(height)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Rect WorkArea()
{
    RECT r{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        return RectOf(::GetDesktopWindow());
    }
    return Rect{r.left, r.top, r.right, r.bottom};
}

int SystemDpi()
{
    const std::unique_ptr<std::remove_pointer_t<HDC>, void (*)(HDC)> screen(
        ::GetDC(nullptr), [](HDC dc) { ::ReleaseDC(nullptr, dc); });
    return ::GetDeviceCaps(screen.get(), LOGPIXELSY);
}

Point OnThisDesk(Point onSuiteDesk)
{
    const Rect area = WorkArea();
    return Point{area.left + ::MulDiv(onSuiteDesk.x, area.Width(), kSuiteDeskWidth),
                 area.top + ::MulDiv(onSuiteDesk.y, area.Height(), kSuiteDeskHeight)};
}

Rect OnThisDesk(const Rect& onSuiteDesk)
{
    const Point topLeft = OnThisDesk(Point{onSuiteDesk.left, onSuiteDesk.top});
    const Point bottomRight = OnThisDesk(Point{onSuiteDesk.right, onSuiteDesk.bottom});
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT OnThisDesk(const RECT& onSuiteDesk)
{
    const Rect r = OnThisDesk(Rect{onSuiteDesk.left, onSuiteDesk.top, onSuiteDesk.right,
                                   onSuiteDesk.bottom});
    return RECT{r.left, r.top, r.right, r.bottom};
}

void SetCursorPosOnThisDesk(int x, int y)
{
    const Point p = OnThisDesk(Point{x, y});
    ::SetCursorPos(p.x, p.y);
}

LensSize LensOnThisDesk()
{
    // The program sizes its lens from the desktop window, as here.
    const Rect desktop = RectOf(::GetDesktopWindow());
    return LensSizeForDesktop(desktop.Width(), desktop.Height(), kLensPercentAtStart,
                              kLensPercentAtStart);
}

const char* WineVersion()
{
    static const char* const version = [] () -> const char* {
        using WineGetVersion = const char*(CDECL*)();
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        const auto get = ntdll == nullptr ? nullptr
                                          : reinterpret_cast<WineGetVersion>(reinterpret_cast<void*>(
                                                ::GetProcAddress(ntdll, "wine_get_version")));
        return get == nullptr ? nullptr : get();
    }();
    return version;
}

std::string NeedsTwoMonitors()
{
    return ::GetSystemMetrics(SM_CMONITORS) >= 2 ? std::string() : "needs two monitors";
}

std::string NeedsWindows(const char* what)
{
    const char* wine = WineVersion();
    return wine == nullptr ? std::string()
                           : std::string("needs Windows: ") + what + " (this is Wine " + wine + ")";
}

std::vector<DeskMonitor> DeskMonitors()
{
    std::vector<DeskMonitor> desk;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&desk));
    std::stable_partition(desk.begin(), desk.end(), [](const DeskMonitor& m) { return m.primary; });
    return desk;
}

const DeskMonitor* MonitorHolding(const std::vector<DeskMonitor>& desk, Point p)
{
    for (const DeskMonitor& m : desk) {
        if (PointInRect(m.rect, p)) {
            return &m;
        }
    }
    return nullptr;
}

const DeskMonitor* Projector(const std::vector<DeskMonitor>& desk)
{
    for (const DeskMonitor& m : desk) {
        if (!m.primary) {
            return &m;
        }
    }
    return nullptr;
}

std::string Describe(const std::vector<DeskMonitor>& desk)
{
    std::string text = std::to_string(desk.size()) + " monitor(s):";
    for (const DeskMonitor& m : desk) {
        text += " (" + Where(Point{m.rect.left, m.rect.top}) + ")-(" +
                Where(Point{m.rect.right, m.rect.bottom}) + ")" + (m.primary ? " primary" : "");
    }
    return text;
}

std::vector<Boundary> BoundariesOf(const std::vector<DeskMonitor>& desk)
{
    std::vector<Boundary> found;
    for (const DeskMonitor& a : desk) {
        for (const DeskMonitor& b : desk) {
            if (a.rect.right == b.rect.left) {
                const int top = std::max(a.rect.top, b.rect.top);
                const int bottom = std::min(a.rect.bottom, b.rect.bottom);
                if (top < bottom) {
                    const int y = (top + bottom) / 2;
                    found.push_back({{a.rect.right - 1, y}, {b.rect.left, y}, true});
                }
            }
            if (a.rect.bottom == b.rect.top) {
                const int left = std::max(a.rect.left, b.rect.left);
                const int right = std::min(a.rect.right, b.rect.right);
                if (left < right) {
                    const int x = (left + right) / 2;
                    found.push_back({{x, a.rect.bottom - 1}, {x, b.rect.top}, false});
                }
            }
        }
    }
    return found;
}

std::vector<DeskPoint> PointsAcrossTheDesk(const std::vector<DeskMonitor>& desk)
{
    std::vector<DeskPoint> points;
    for (const DeskMonitor& m : desk) {
        const std::string name = m.primary ? "primary" : "projector";
        const Rect& r = m.rect;
        points.push_back({name + " centre", CentreOf(r)});
        points.push_back({name + " top left", {r.left, r.top}});
        points.push_back({name + " top right", {r.right - 1, r.top}});
        points.push_back({name + " bottom left", {r.left, r.bottom - 1}});
        points.push_back({name + " bottom right", {r.right - 1, r.bottom - 1}});
    }
    for (const Boundary& b : BoundariesOf(desk)) {
        points.push_back({"before the boundary", b.before});
        points.push_back({"after the boundary", b.after});
    }
    return points;
}

bool DeskBecomes(const std::function<bool(const std::vector<DeskMonitor>&)>& pred)
{
    // The system hears of a change made outside Wine within about two seconds.
    return WaitUntil([&] { return pred(DeskMonitors()); }, 15000);
}

bool DeskCanChange() { return !RequestFolder().empty(); }

std::string AskDesk(const std::string& request)
{
    const std::wstring folder = RequestFolder();
    if (folder.empty()) {
        return "no desk to change (TUVO_DESK_REQUESTS is not set)";
    }
    const std::wstring pending = folder + L"\\request.new";
    const std::wstring asked = folder + L"\\request";
    const std::wstring answered = folder + L"\\answer";
    ::DeleteFileW(answered.c_str());
    if (!WriteWholeFile(pending, request + "\n")) {
        return "could not write the request";
    }
    // Renamed whole, so the script never reads half a request.
    if (!::MoveFileExW(pending.c_str(), asked.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return "could not write the request";
    }
    std::string answer;
    const bool done = WaitUntil(
        [&] {
            answer = FirstLineOf(answered);
            return !answer.empty();
        },
        30000);
    ::DeleteFileW(answered.c_str());
    return done ? answer : "the desk's script did not answer \"" + request + "\"";
}

std::vector<DeskPoint> PointsOutside(HWND window, const std::vector<DeskPoint>& points)
{
    const Rect r = RectOf(window);
    std::vector<DeskPoint> outside;
    for (const DeskPoint& d : points) {
        if (!PointInRect(r, d.p)) {
            outside.push_back(d);
        }
    }
    return outside;
}

DisplayModeChange::DisplayModeChange(const DeskMonitor& monitor, int width, int height)
    : m_device(monitor.device), m_width(monitor.rect.Width()), m_height(monitor.rect.Height())
{
    if (OffersMode(m_device, width, height)) {
        m_result = Set(width, height);
    }
}

DisplayModeChange::~DisplayModeChange()
{
    if (m_result == DISP_CHANGE_SUCCESSFUL) {
        Set(m_width, m_height);
    }
}

LONG DisplayModeChange::Set(int width, int height) const
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ::ChangeDisplaySettingsExW(m_device.c_str(), &mode, nullptr, 0, nullptr);
}
