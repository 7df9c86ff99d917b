#pragma once
// The Desktop Window Manager's window attributes, bound at run time from the system folder: the
// program starts where the library is absent (before Windows Vista), and each call reports
// failure there.
#include <windows.h>

namespace DwmApi {

HRESULT SetWindowAttribute(HWND hWnd, DWORD attribute, LPCVOID value, DWORD size);

// True when the window manager hides the window while it counts as visible: cloaked, as a window
// on another virtual desktop is. False where the system cannot say (before Windows 8).
bool IsCloaked(HWND hWnd);

}  // namespace DwmApi
