#include "harness/console_reader.h"

#include <algorithm>

#include "framework/handle.h"

void UseFreshConsole()
{
    ::FreeConsole();
    ::AllocConsole();
}

std::vector<std::wstring> ConsoleLines()
{
    std::vector<std::wstring> lines;
    CHandle out(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!out || !::GetConsoleScreenBufferInfo(out.Get(), &info)) {
        return lines;
    }
    const int width = info.dwSize.X;
    const int rows = info.dwCursorPosition.Y + 1;
    std::wstring row(static_cast<size_t>(width), L' ');
    std::wstring line;
    for (SHORT y = 0; y < rows; ++y) {
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(out.Get(), &row[0], static_cast<DWORD>(width), COORD{0, y},
                                      &read);
        line += row.substr(0, read);
        // A line longer than the buffer is wide goes on in the next row: a row whose last
        // column is written is taken for one that wrapped. (A console the program made itself,
        // as under Wine 10 and on Windows, is 80 columns wide.)
        if (read == static_cast<DWORD>(width) && row.back() != L' ' && y + 1 < rows) {
            continue;
        }
        line.erase(line.find_last_not_of(L' ') + 1);
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

std::vector<std::wstring> ConsoleLinesOf(DWORD pid, const std::wstring& expectedLine)
{
    std::vector<std::wstring> lines = ConsoleLines();
    if (std::find(lines.begin(), lines.end(), expectedLine) != lines.end()) {
        return lines;
    }
    // On Windows the program's own console is a different one: attach to it to read it.
    ::FreeConsole();
    if (!::AttachConsole(pid)) {
        return lines;
    }
    return ConsoleLines();
}
