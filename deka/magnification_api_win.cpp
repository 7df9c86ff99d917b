#include "deka/magnification_api.h"

#include "framework/dynamic_library.h"
#include "framework/wine_stub_guard.h"

namespace {

struct BoundApi {
    using InitializeFn = BOOL(WINAPI*)();
    using UninitializeFn = BOOL(WINAPI*)();
    using SetWindowTransformFn = BOOL(WINAPI*)(HWND, PMAGTRANSFORM);
    using SetWindowSourceFn = BOOL(WINAPI*)(HWND, RECT);

    CDynamicLibrary library{L"Magnification.dll"};
    InitializeFn initialize = library.Bind<InitializeFn>("MagInitialize");
    UninitializeFn uninitialize = library.Bind<UninitializeFn>("MagUninitialize");
    SetWindowTransformFn setWindowTransform =
        library.Bind<SetWindowTransformFn>("MagSetWindowTransform");
    SetWindowSourceFn setWindowSource = library.Bind<SetWindowSourceFn>("MagSetWindowSource");
};

// Bound at the first use and kept for the life of the process.
const BoundApi& Api()
{
    static const BoundApi api;
    return api;
}

// Set when the start raised Wine's unimplemented-function exception: every function of such a
// library is a stub that would raise it again, so from then on the API counts as absent.
bool g_unimplemented = false;

template <typename Function>
Function Usable(Function function)
{
    return g_unimplemented ? nullptr : function;
}

}  // namespace

namespace MagnificationApi {

BOOL Initialize()
{
    const auto initialize = Usable(Api().initialize);
    if (initialize == nullptr) {
        return FALSE;
    }
    BOOL started = FALSE;
    if (!CallUnlessUnimplemented(initialize, &started)) {
        g_unimplemented = true;
        return FALSE;
    }
    return started;
}

BOOL Uninitialize()
{
    const auto uninitialize = Usable(Api().uninitialize);
    return uninitialize != nullptr && uninitialize();
}

BOOL SetWindowTransform(HWND hWndMag, MAGTRANSFORM* transform)
{
    const auto setWindowTransform = Usable(Api().setWindowTransform);
    return setWindowTransform != nullptr && setWindowTransform(hWndMag, transform);
}

BOOL SetWindowSource(HWND hWndMag, RECT source)
{
    const auto setWindowSource = Usable(Api().setWindowSource);
    return setWindowSource != nullptr && setWindowSource(hWndMag, source);
}

}  // namespace MagnificationApi
