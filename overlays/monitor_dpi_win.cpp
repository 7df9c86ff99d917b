#include "overlays/monitor_dpi.h"

#include "framework/dynamic_library.h"
#include "overlays/dpi_scale.h"

namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the DPI the user chose for the monitor

struct BoundApi {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

    CDynamicLibrary library{L"shcore.dll"};
    GetDpiForMonitorFn getDpiForMonitor = library.Bind<GetDpiForMonitorFn>("GetDpiForMonitor");
};

// Bound at the first use and kept for the life of the process.
const BoundApi& Api()
{
    static const BoundApi api;
    return api;
}

// The one DPI of a system without the per-monitor query: that of the screen's device context.
int SystemDpi()
{
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return kBaseDpi;
    }
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return UsableDpi(dpi);
}

int DpiOfMonitor(HMONITOR monitor)
{
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (Api().getDpiForMonitor == nullptr || monitor == nullptr ||
        FAILED(Api().getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY))) {
        return SystemDpi();
    }
    return UsableDpi(static_cast<int>(dpiY));
}

}  // namespace

namespace MonitorDpi {

int AtPoint(Point p)
{
    return DpiOfMonitor(::MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST));
}

int OfWindow(HWND hWnd)
{
    return DpiOfMonitor(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST));
}

}  // namespace MonitorDpi
