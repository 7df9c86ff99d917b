#include "app/version_resource_reader.h"

#include <windows.h>

#include "framework/app.h"
#include "framework/dynamic_library.h"

namespace {

// The version functions, bound from the system folder rather than imported: an imported library
// that is not one of the system's known ones is looked for beside the program first, before any
// code of the program runs.
struct VersionApi {
    using InfoSizeFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using InfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    using QueryValueFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

    CDynamicLibrary library{L"version.dll"};
    InfoSizeFn infoSize = library.Bind<InfoSizeFn>("GetFileVersionInfoSizeW");
    InfoFn info = library.Bind<InfoFn>("GetFileVersionInfoW");
    QueryValueFn queryValue = library.Bind<QueryValueFn>("VerQueryValueW");
};

const VersionApi& Api()
{
    static const VersionApi api;
    return api;
}

}  // namespace

// The whole path, however long: a path cut short would name another file.
std::wstring CVersionResourceReader::ModulePath() { return AfxGetModuleFilePath(); }

std::uint32_t CVersionResourceReader::InfoSize(const std::wstring& path)
{
    DWORD unused = 0;
    return Api().infoSize != nullptr ? Api().infoSize(path.c_str(), &unused) : 0;
}

bool CVersionResourceReader::ReadInfo(const std::wstring& path, std::uint32_t size, void* block)
{
    return Api().info != nullptr && Api().info(path.c_str(), 0, size, block) != FALSE;
}

bool CVersionResourceReader::QueryValue(const void* block, const std::wstring& subBlock,
                                        const void** value, std::uint32_t* length)
{
    void* found = nullptr;
    UINT foundLength = 0;
    if (Api().queryValue == nullptr ||
        !Api().queryValue(block, subBlock.c_str(), &found, &foundLength)) {
        return false;
    }
    *value = found;
    *length = foundLength;
    return true;
}

const wchar_t* GetVersionString()
{
    static CVersionResourceReader reader;
    static CVersionTextCache cache;
    return cache.Get(reader);
}
