#include "framework/dynamic_library.h"

#include <string>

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

// The library's full path in the system folder; empty if the folder cannot be read.
std::wstring InSystemFolder(LPCWSTR name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return std::wstring(folder, length) + L"\\" + name;
}

}  // namespace

CDynamicLibrary::CDynamicLibrary(LPCWSTR name) : m_hModule(nullptr)
{
    const std::wstring path = InSystemFolder(name);
    if (!path.empty()) {
        m_hModule = ::LoadLibraryW(path.c_str());
    }
}
