#include "tests/kit/desk_report.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/dynamic_library.h"
#include "harness/windows.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string RectText(const RECT& r)
{
    return Format("(%ld, %ld)-(%ld, %ld), %ld x %ld", r.left, r.top, r.right, r.bottom,
                  r.right - r.left, r.bottom - r.top);
}

// A value of the system's own record of its version (the 64-bit view on 64-bit Windows).
std::wstring VersionValue(const wchar_t* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                        KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) {
        return {};
    }
    wchar_t text[256] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    DWORD type = 0;
    std::wstring value;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
        ERROR_SUCCESS) {
        if (type == REG_SZ) {
            value = text;
        } else if (type == REG_DWORD) {
            DWORD number = 0;
            std::memcpy(&number, text, sizeof number);
            value = std::to_wstring(number);
        }
    }
    ::RegCloseKey(key);
    return value;
}

std::string WindowsVersion()
{
    // RtlGetVersion tells the truth; GetVersionEx answers a program without a compatibility
    // entry for the newest Windows with an older version.
    CDynamicLibrary ntdll(L"ntdll.dll");
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof v;
    std::string text = "Windows: unknown version";
    if (auto get = ntdll.Bind<RtlGetVersionFn>("RtlGetVersion"); get && get(&v) == 0) {
        text = Format("Windows: %lu.%lu, build %lu", v.dwMajorVersion, v.dwMinorVersion,
                      v.dwBuildNumber);
        if (v.szCSDVersion[0] != L'\0') {
            text += " " + Narrow(v.szCSDVersion);
        }
    }
    const std::wstring product = VersionValue(L"ProductName");
    const std::wstring release = VersionValue(L"DisplayVersion");
    const std::wstring revision = VersionValue(L"UBR");
    if (!product.empty()) {
        text += " (" + Narrow(product);
        if (!release.empty()) {
            text += " " + Narrow(release);
        }
        if (!revision.empty()) {
            text += ", revision " + Narrow(revision);
        }
        text += ")";
    }
    // Wine says so through an export of its own.
    using WineVersionFn = const char*(CDECL*)();
    if (auto wine = ntdll.Bind<WineVersionFn>("wine_get_version")) {
        text += Format("\nWine: %s", wine());
    }
    return text;
}

std::string Bitness()
{
    BOOL wow64 = FALSE;
    ::IsWow64Process(::GetCurrentProcess(), &wow64);
    const int program = sizeof(void*) * 8;
    const int system = program == 64 || wow64 ? 64 : 32;
    return Format("system: %d-bit; this kit's programs: %d-bit", system, program);
}

UINT DpiOf(HMONITOR monitor)
{
    // Each monitor's own scale from Windows 8.1 on; before it, the system's one.
    CDynamicLibrary shcore(L"shcore.dll");
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    UINT x = 0;
    UINT y = 0;
    if (auto get = shcore.Bind<GetDpiForMonitorFn>("GetDpiForMonitor");
        get && SUCCEEDED(get(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y))) {
        return x;
    }
    HDC screen = ::GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSX));
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM lines)
{
    auto* out = reinterpret_cast<std::vector<std::string>*>(lines);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) {
        out->push_back("  a monitor the system gives no details of");
        return TRUE;
    }
    const UINT dpi = DpiOf(monitor);
    out->push_back(Format("  %s%s: rectangle %s; work area %s; scaling %u DPI (%u %%)",
                          Narrow(info.szDevice).c_str(),
                          (info.dwFlags & MONITORINFOF_PRIMARY) ? " (primary)" : "",
                          RectText(info.rcMonitor).c_str(), RectText(info.rcWork).c_str(), dpi,
                          dpi * 100 / 96));
    return TRUE;
}

std::string Monitors()
{
    std::vector<std::string> lines;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&lines));
    std::string text = Format("monitors: %u", static_cast<unsigned>(lines.size()));
    for (const std::string& line : lines) {
        text += "\n" + line;
    }
    return text;
}

std::string Taskbar()
{
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (!::SHAppBarMessage(ABM_GETTASKBARPOS, &bar)) {
        return "taskbar: none found";
    }
    static const char* const kEdges[] = {"left", "top", "right", "bottom"};
    const char* edge = bar.uEdge < 4 ? kEdges[bar.uEdge] : "unknown";
    APPBARDATA state{};
    state.cbSize = sizeof state;
    const UINT_PTR flags = ::SHAppBarMessage(ABM_GETSTATE, &state);
    return Format("taskbar: %s edge, %s%s", edge, RectText(bar.rc).c_str(),
                  (flags & ABS_AUTOHIDE) ? ", hides itself" : "");
}

std::string Magnifier()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    const std::wstring path = std::wstring(folder) + L"\\Magnification.dll";
    HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr, 0);
    if (library == nullptr) {
        return Format("Magnification.dll: does not load from %s (error %lu)",
                      Narrow(path).c_str(), ::GetLastError());
    }
    static const char* const kFunctions[] = {
        "MagInitialize", "MagUninitialize", "MagSetWindowSource", "MagGetWindowSource",
        "MagSetWindowTransform", "MagGetWindowTransform", "MagSetWindowFilterList",
        "MagGetWindowFilterList", "MagSetImageScalingCallback", "MagGetImageScalingCallback",
        "MagSetColorEffect", "MagGetColorEffect", "MagSetFullscreenTransform",
        "MagGetFullscreenTransform", "MagSetFullscreenColorEffect", "MagGetFullscreenColorEffect",
        "MagSetInputTransform", "MagGetInputTransform", "MagShowSystemCursor"};
    std::string present;
    std::string absent;
    for (const char* name : kFunctions) {
        std::string& list = ::GetProcAddress(library, name) ? present : absent;
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    ::FreeLibrary(library);
    return "Magnification.dll: loads from " + Narrow(path) + "\n  functions there: " +
           (present.empty() ? "none" : present) + "\n  functions not there: " +
           (absent.empty() ? "none" : absent);
}

// The system's known libraries, which it takes from its own folder before any search: an
// imported library that is not among them (nor redirected by the manifest) could be planted
// beside Tuvo.exe. Read against tests/package/import_libraries.txt at home.
std::string KnownLibraries()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                        L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\KnownDLLs", 0,
                        KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return "known libraries: the system has no KnownDLLs key";
    }
    std::vector<std::string> libraries;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256] = {};
        DWORD nameLength = 256;
        wchar_t data[MAX_PATH] = {};
        DWORD size = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data), &size);
        if (result == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (result == ERROR_SUCCESS && type == REG_SZ && data[0] != L'\0') {
            libraries.push_back(Narrow(data));
        }
    }
    ::RegCloseKey(key);
    std::sort(libraries.begin(), libraries.end());
    std::string list;
    for (const std::string& library : libraries) {
        list += (list.empty() ? "" : ", ") + library;
    }
    return "known libraries (KnownDLLs): " + (list.empty() ? std::string("none") : list);
}

std::string Compositor()
{
    CDynamicLibrary dwmapi(L"dwmapi.dll");
    using IsEnabledFn = HRESULT(WINAPI*)(BOOL*);
    auto isEnabled = dwmapi.Bind<IsEnabledFn>("DwmIsCompositionEnabled");
    if (!isEnabled) {
        return "compositor: none (no dwmapi.dll with DwmIsCompositionEnabled)";
    }
    BOOL enabled = FALSE;
    if (FAILED(isEnabled(&enabled))) {
        return "compositor: unknown (DwmIsCompositionEnabled failed)";
    }
    return enabled ? "compositor: runs (desktop composition on)"
                   : "compositor: does not run (desktop composition off)";
}

}  // namespace

std::string DeskReport()
{
    HDC screen = ::GetDC(nullptr);
    const int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    return WindowsVersion() + "\n" + Bitness() + "\n" + Monitors() + "\n" +
           Format("system scaling: %d DPI (%d %%)\n", systemDpi, systemDpi * 100 / 96) +
           Taskbar() + "\n" + Magnifier() + "\n" + KnownLibraries() + "\n" + Compositor() +
           "\n" + Format("pointer: at (%ld, %ld)\n", pointer.x, pointer.y);
}
