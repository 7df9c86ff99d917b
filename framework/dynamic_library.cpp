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

// An activation context made from one of the program's manifest resources, active on this
// thread while the object lives.
class ActiveManifest {
public:
    explicit ActiveManifest(WORD resource)
    {
        wchar_t program[MAX_PATH];
        const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) {
            return;
        }
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = program;
        request.lpResourceName = MAKEINTRESOURCEW(resource);
        m_context = ::CreateActCtxW(&request);
        if (m_context != INVALID_HANDLE_VALUE && !::ActivateActCtx(m_context, &m_cookie)) {
            ::ReleaseActCtx(m_context);
            m_context = INVALID_HANDLE_VALUE;
        }
    }
    ~ActiveManifest()
    {
        if (m_context != INVALID_HANDLE_VALUE) {
            ::DeactivateActCtx(0, m_cookie);
            ::ReleaseActCtx(m_context);
        }
    }
    ActiveManifest(const ActiveManifest&) = delete;
    ActiveManifest& operator=(const ActiveManifest&) = delete;

    // True when the loader, asked for the bare name now, takes the library from the assembly
    // store. Otherwise a bare name would be searched for, and the search may begin beside the
    // program.
    bool Redirects(LPCWSTR name) const
    {
        ACTCTX_SECTION_KEYED_DATA found{};
        found.cbSize = sizeof found;
        return m_context != INVALID_HANDLE_VALUE &&
               ::FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                          name, &found);
    }

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
    ULONG_PTR m_cookie = 0;
};

HMODULE FromSystemFolder(LPCWSTR name)
{
    wchar_t path[MAX_PATH];
    return InSystemFolder(name, path) ? ::LoadLibraryW(path) : nullptr;
}

}  // namespace

CDynamicLibrary::CDynamicLibrary(LPCWSTR name) : m_hModule(FromSystemFolder(name)) {}

CDynamicLibrary::CDynamicLibrary(LPCWSTR name, WORD assemblyManifest) : m_hModule(nullptr)
{
    {
        const ActiveManifest manifest(assemblyManifest);
        if (manifest.Redirects(name)) {
            m_hModule = ::LoadLibraryW(name);
        }
    }
    if (m_hModule == nullptr) {
        m_hModule = FromSystemFolder(name);
    }
}
