#include <cstring>

#include "framework/gdiplus_api.h"
#include "harness/import_patch.h"

void* PatchProgramCall(const char* dll, const char* function, void* hook)
{
    // The program binds GDI+ at run time: its calls go through the binding's table.
    if (_stricmp(dll, "gdiplus.dll") == 0) {
        return GdiplusApi::Redirect(function, hook);
    }
    return PatchImport(dll, function, hook);
}

ScopedImportPatch::ScopedImportPatch(const char* dll, const char* function, void* hook)
    : m_dll(dll), m_function(function), m_replaced(PatchProgramCall(dll, function, hook))
{
}

ScopedImportPatch::~ScopedImportPatch()
{
    if (m_replaced != nullptr) {
        PatchProgramCall(m_dll, m_function, m_replaced);
    }
}
