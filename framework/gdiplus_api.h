#pragma once
// GDI+'s flat functions, bound at run time instead of imported: an imported library is looked for
// before the program's first step, beside the program first where the system does not count it
// among its known libraries, and GDI+ is one of those on some Windows versions. Bound, it comes
// from the system's GDI+ assembly or the system folder only; where neither has it, every function
// here fails and the program runs without GDI+.
#include <windows.h>
// The GDI+ headers need the COM base types, which a lean <windows.h> leaves out.
#include <objidl.h>

#include <gdiplus.h>

namespace GdiplusApi {

Gdiplus::Status Startup(ULONG_PTR* token);
void Shutdown(ULONG_PTR token);
Gdiplus::Status CreateFromHDC(HDC hDC, Gdiplus::GpGraphics** graphics);
Gdiplus::Status DeleteGraphics(Gdiplus::GpGraphics* graphics);
Gdiplus::Status CreatePen1(Gdiplus::ARGB color, Gdiplus::REAL width, Gdiplus::GpUnit unit,
                           Gdiplus::GpPen** pen);
Gdiplus::Status DeletePen(Gdiplus::GpPen* pen);
Gdiplus::Status DrawCurveI(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen,
                           const Gdiplus::GpPoint* points, INT count);

// Where the program's calls of the named function go from now on: `target`. Returns where they
// went before, or null when the function is not bound. The tests meter and refuse these calls
// through it, as they do the program's imports.
void* Redirect(const char* function, void* target);

}  // namespace GdiplusApi
