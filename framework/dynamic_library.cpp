#include "framework/dynamic_library.h"

#include <cwchar>

void LoadLibrariesFromSystemFolderOnly()
{
    // SetDefaultDllDirectories is there from Windows 8 (and on Windows 7 with its loader
    // update); on older systems the search keeps its order without the current directory, and
    // CDynamicLibrary names the system folder in full either way.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"),
                                                 "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories == nullptr ||
        !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        ::SetDllDirectoryW(L"");
    }
}

namespace {

// The library's full path in the system folder, written into `path`; false if it does not fit.
// No heap: the first use of a bound library may come inside a tick.
bool InSystemFolder(LPCWSTR name, wchar_t (&path)[MAX_PATH])
{
    const UINT folder = ::GetSystemDirectoryW(path, MAX_PATH);
    const size_t length = wcslen(name);
    if (folder == 0 || folder + 1 + length >= MAX_PATH) {
        return false;
    }
    path[folder] = L'\\';
    wmemcpy(path + folder + 1, name, length + 1);
    return true;
}

}  // namespace

CDynamicLibrary::CDynamicLibrary(LPCWSTR name) : m_hModule(nullptr)
{
    wchar_t path[MAX_PATH];
    if (InSystemFolder(name, path)) {
        m_hModule = ::LoadLibraryW(path);
    }
}
