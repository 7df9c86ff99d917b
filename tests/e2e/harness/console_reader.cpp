#include "harness/console_reader.h"

#include <algorithm>

#include "framework/handle.h"

void UseFreshConsole()
{
    ::FreeConsole();
    ::AllocConsole();
}

TuvoStart WithTraceConsole(const wchar_t* arguments)
{
    UseFreshConsole();
    TuvoStart start;
    start.arguments = arguments;
    return start;
}

namespace {

// Whether a row goes on in the next one: a line longer than the buffer is wide (a console the
// program made itself, as under Wine 10 and on Windows, is 80 columns wide). The buffer does not
// say, so it is read from the text: the row's last column is written, or the line broke at a
// blank there, after a word, with the next row going on at its first column. (A line of exactly
// one column less than the width, followed by one that starts at the first column, reads as
// one line; no trace line of the program is that long.)
bool Wrapped(HANDLE out, const std::wstring& row, DWORD read, int width, SHORT y)
{
    if (read != static_cast<DWORD>(width) || width < 2) {
        return false;
    }
    if (row[width - 1] != L' ') {
        return true;
    }
    wchar_t next = L' ';
    DWORD got = 0;
    ::ReadConsoleOutputCharacterW(out, &next, 1, COORD{0, static_cast<SHORT>(y + 1)}, &got);
    return row[width - 2] != L' ' && got == 1 && next != L' ';
}

}  // namespace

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
        if (y + 1 < rows && Wrapped(out.Get(), row, read, width, y)) {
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
