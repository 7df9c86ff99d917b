#include "overlays/dwm_api.h"

#include "framework/dynamic_library.h"

namespace {

constexpr DWORD kCloakedAttribute = 14;  // DWMWA_CLOAKED, Windows 8 and later

struct BoundApi {
    using SetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    using GetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

    CDynamicLibrary library{L"dwmapi.dll"};
    SetWindowAttributeFn setWindowAttribute =
        library.Bind<SetWindowAttributeFn>("DwmSetWindowAttribute");
    GetWindowAttributeFn getWindowAttribute =
        library.Bind<GetWindowAttributeFn>("DwmGetWindowAttribute");
};

// Bound at the first use and kept for the life of the process.
const BoundApi& Api()
{
    static const BoundApi api;
    return api;
}

}  // namespace

namespace DwmApi {

HRESULT SetWindowAttribute(HWND hWnd, DWORD attribute, LPCVOID value, DWORD size)
{
    if (Api().setWindowAttribute == nullptr) {
        return E_NOTIMPL;
    }
    return Api().setWindowAttribute(hWnd, attribute, value, size);
}

bool IsCloaked(HWND hWnd)
{
    DWORD cloaked = 0;
    return Api().getWindowAttribute != nullptr &&
           SUCCEEDED(Api().getWindowAttribute(hWnd, kCloakedAttribute, &cloaked,
                                              sizeof cloaked)) &&
           cloaked != 0;
}

}  // namespace DwmApi
