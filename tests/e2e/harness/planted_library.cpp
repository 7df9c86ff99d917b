// A library that does nothing but leave a mark when it is loaded: a file named after itself with
// ".loaded" appended, beside itself. The tests put copies of it, under the names of the libraries
// the program uses, where a planted file would lie: beside Tuvo.exe.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 8] = {};
        const DWORD length = ::GetModuleFileNameW(instance, path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            lstrcatW(path, L".loaded");
            const HANDLE mark = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr);
            if (mark != INVALID_HANDLE_VALUE) {
                ::CloseHandle(mark);
            }
        }
    }
    return TRUE;
}
