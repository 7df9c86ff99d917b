#include "framework/gdiplus_api.h"

#include <cstring>

#include "framework/dynamic_library.h"
#include "res/resource.h"

namespace {

struct BoundApi {
    using StartupFn = Gdiplus::Status(WINAPI*)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                               Gdiplus::GdiplusStartupOutput*);
    using ShutdownFn = VOID(WINAPI*)(ULONG_PTR);
    using CreateFromHDCFn = Gdiplus::Status(WINAPI*)(HDC, Gdiplus::GpGraphics**);
    using DeleteGraphicsFn = Gdiplus::Status(WINAPI*)(Gdiplus::GpGraphics*);
    using CreatePen1Fn = Gdiplus::Status(WINAPI*)(Gdiplus::ARGB, Gdiplus::REAL, Gdiplus::GpUnit,
                                                  Gdiplus::GpPen**);
    using DeletePenFn = Gdiplus::Status(WINAPI*)(Gdiplus::GpPen*);
    using DrawCurveIFn = Gdiplus::Status(WINAPI*)(Gdiplus::GpGraphics*, Gdiplus::GpPen*,
                                                  const Gdiplus::GpPoint*, INT);

    CDynamicLibrary library{L"gdiplus.dll", IDR_GDIPLUS_ASSEMBLY};
    StartupFn startup = library.Bind<StartupFn>("GdiplusStartup");
    ShutdownFn shutdown = library.Bind<ShutdownFn>("GdiplusShutdown");
    CreateFromHDCFn createFromHDC = library.Bind<CreateFromHDCFn>("GdipCreateFromHDC");
    DeleteGraphicsFn deleteGraphics = library.Bind<DeleteGraphicsFn>("GdipDeleteGraphics");
    CreatePen1Fn createPen1 = library.Bind<CreatePen1Fn>("GdipCreatePen1");
    DeletePenFn deletePen = library.Bind<DeletePenFn>("GdipDeletePen");
    DrawCurveIFn drawCurveI = library.Bind<DrawCurveIFn>("GdipDrawCurveI");
};

// Bound at the first use, GDI+'s start, and kept for the life of the process: the trail draws
// with it on every tick.
BoundApi& Api()
{
    static BoundApi api;
    return api;
}

// Without the library or the function, the status GDI+ gives for a call before its start.
constexpr Gdiplus::Status kAbsent = Gdiplus::GdiplusNotInitialized;

template <typename Function>
void* Swap(Function& slot, void* target)
{
    void* const before = reinterpret_cast<void*>(slot);
    if (before != nullptr) {
        slot = reinterpret_cast<Function>(target);
    }
    return before;
}

}  // namespace

namespace GdiplusApi {

Gdiplus::Status Startup(ULONG_PTR* token)
{
    *token = 0;
    if (Api().startup == nullptr) {
        return kAbsent;
    }
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    return Api().startup(token, &input, nullptr);
}

void Shutdown(ULONG_PTR token)
{
    // A token of 0 is no start: GDI+ was absent or refused to start.
    if (token != 0 && Api().shutdown != nullptr) {
        Api().shutdown(token);
    }
}

Gdiplus::Status CreateFromHDC(HDC hDC, Gdiplus::GpGraphics** graphics)
{
    return Api().createFromHDC == nullptr ? kAbsent : Api().createFromHDC(hDC, graphics);
}

Gdiplus::Status DeleteGraphics(Gdiplus::GpGraphics* graphics)
{
    return Api().deleteGraphics == nullptr ? kAbsent : Api().deleteGraphics(graphics);
}

Gdiplus::Status CreatePen1(Gdiplus::ARGB color, Gdiplus::REAL width, Gdiplus::GpUnit unit,
                           Gdiplus::GpPen** pen)
{
    return Api().createPen1 == nullptr ? kAbsent : Api().createPen1(color, width, unit, pen);
}

Gdiplus::Status DeletePen(Gdiplus::GpPen* pen)
{
    return Api().deletePen == nullptr ? kAbsent : Api().deletePen(pen);
}

Gdiplus::Status DrawCurveI(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen,
                           const Gdiplus::GpPoint* points, INT count)
{
    return Api().drawCurveI == nullptr ? kAbsent
                                       : Api().drawCurveI(graphics, pen, points, count);
}

void* Redirect(const char* function, void* target)
{
    BoundApi& api = Api();
    const struct {
        const char* name;
        void* (*swap)(BoundApi&, void*);
    } slots[] = {
        {"GdiplusStartup", [](BoundApi& a, void* t) { return Swap(a.startup, t); }},
        {"GdiplusShutdown", [](BoundApi& a, void* t) { return Swap(a.shutdown, t); }},
        {"GdipCreateFromHDC", [](BoundApi& a, void* t) { return Swap(a.createFromHDC, t); }},
        {"GdipDeleteGraphics", [](BoundApi& a, void* t) { return Swap(a.deleteGraphics, t); }},
        {"GdipCreatePen1", [](BoundApi& a, void* t) { return Swap(a.createPen1, t); }},
        {"GdipDeletePen", [](BoundApi& a, void* t) { return Swap(a.deletePen, t); }},
        {"GdipDrawCurveI", [](BoundApi& a, void* t) { return Swap(a.drawCurveI, t); }},
    };
    for (const auto& slot : slots) {
        if (std::strcmp(slot.name, function) == 0) {
            return slot.swap(api, target);
        }
    }
    return nullptr;
}

}  // namespace GdiplusApi
