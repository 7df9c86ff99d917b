// The kit's own program, which run-tests.cmd calls:
//     tuvo_kit desk FILE                  writes what the desk is into FILE, and shows it
//     tuvo_kit run REPORT PROGRAM...      runs every test of the programs, report into REPORT
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/handle.h"
#include "tests/kit/desk_report.h"
#include "tests/kit/runner.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: tuvo_kit desk FILE | tuvo_kit run REPORT PROGRAM...\n");
    return 2;
}

int WriteDesk(const wchar_t* path)
{
    const std::string text = DeskReport();
    std::printf("%s", text.c_str());
    CHandle file(::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD wrote = 0;
    if (!file || !::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &wrote,
                              nullptr)) {
        std::fprintf(stderr, "tuvo_kit: could not write the desk's report\n");
        return 1;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"desk") {
        return WriteDesk(argv[2]);
    }
    if (argc >= 4 && std::wstring(argv[1]) == L"run") {
        return RunTests(argv[2], std::vector<std::wstring>(argv + 3, argv + argc));
    }
    return Usage();
}
