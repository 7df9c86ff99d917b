#pragma once
// System libraries the program binds at run time, for interfaces it must start without, and the
// rule that every library it loads comes from the system folder.
#include <windows.h>

// Makes the system folder the only place the process loads libraries from, for every later load
// and for the libraries those loads bring in: not the program's own folder (a download folder
// where anything may lie beside Tuvo.exe), not the current directory, not the PATH. Called first
// thing at start.
void LoadLibrariesFromSystemFolderOnly();

class CDynamicLibrary {
public:
    // `name` is a bare file name ("dwmapi.dll"), looked for in the system folder only.
    explicit CDynamicLibrary(LPCWSTR name);
    // A library the system keeps in its side-by-side assembly store: taken from there as the
    // program's manifest resource `assemblyManifest` names it, or, where the system has no such
    // assembly, from the system folder. Where neither has it, the program runs without it.
    CDynamicLibrary(LPCWSTR name, WORD assemblyManifest);
    ~CDynamicLibrary()
    {
        if (m_hModule != nullptr) {
            ::FreeLibrary(m_hModule);
        }
    }
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

    bool IsLoaded() const { return m_hModule != nullptr; }

    // The named function as a typed pointer, or null when the library or the function is absent.
    template <typename Function>
    Function Bind(const char* name) const
    {
        if (m_hModule == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, name)));
    }

private:
    HMODULE m_hModule;
};
