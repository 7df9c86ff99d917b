#include "harness/magnifier_standin.h"

#include <cstdlib>
#include <sstream>

#include "framework/handle.h"
#include "harness/desk.h"
#include "harness/screen_capture.h"

namespace {

const wchar_t kLibrary[] = L"Magnification.dll";
const wchar_t kLog[] = L"magnifier-calls.log";
const wchar_t kSavedSuffix[] = L".tuvo-saved";

const wchar_t* FolderOf(StandIn variant)
{
    switch (variant) {
    case StandIn::WithoutSource:
        return L"magnifier-without-source";
    case StandIn::FailingStart:
        return L"magnifier-failing-start";
    case StandIn::Unimplemented:
        return L"magnifier-unimplemented";
    case StandIn::Complete:
    default:
        return L"magnifier";
    }
}

MagnifierCall Parse(const std::string& line)
{
    MagnifierCall call;
    call.line = line;
    call.name = line.substr(0, line.find(' '));
    return call;
}

// The text after " key=" up to the next blank.
bool FieldText(const std::string& line, const char* key, std::string* text)
{
    const std::string marker = std::string(" ") + key + "=";
    const size_t at = line.find(marker);
    if (at == std::string::npos) {
        return false;
    }
    const size_t begin = at + marker.size();
    *text = line.substr(begin, line.find(' ', begin) - begin);
    return true;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The path of a file in the folder as the folder spells its name: Wine's prefix holds the
// system's magnifier in lower case, and a file put back under the name as asked for would stand
// there renamed.
std::wstring AsStored(const std::wstring& folder, const wchar_t* name)
{
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW((folder + L"\\" + name).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        return folder + L"\\" + name;
    }
    ::FindClose(find);
    return folder + L"\\" + found.cFileName;
}

}  // namespace

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

bool IsStandInMagnifier(const std::wstring& library)
{
    // Mapped without running its start-up code or loading what it imports, only to read its
    // exports: the system's own library is looked at, never run.
    const HMODULE module =
        ::LoadLibraryExW(library.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (module == nullptr) {
        return false;
    }
    const bool marked = ::GetProcAddress(module, "TuvoStandInMagnifier") != nullptr;
    ::FreeLibrary(module);
    return marked;
}

std::string NeedsStandInMagnifier()
{
    static const bool allowed = [] {
        if (WineVersion() != nullptr) {
            wchar_t flag[4] = {};
            const DWORD n =
                ::GetEnvironmentVariableW(L"TUVO_STANDIN_IN_SYSTEM_FOLDER", flag, 4);
            if (n == 1 && flag[0] == L'1') {
                return true;
            }
        }
        return IsStandInMagnifier(SystemFolder() + L"\\" + kLibrary);
    }();
    return allowed ? std::string() : "needs the stand-in magnifier in the system folder";
}

bool MagnifierCall::Has(const char* key) const
{
    std::string text;
    return FieldText(line, key, &text);
}

std::vector<double> MagnifierCall::Numbers(const char* key) const
{
    std::vector<double> numbers;
    std::string text;
    if (!FieldText(line, key, &text)) {
        return numbers;
    }
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        numbers.push_back(std::strtod(item.c_str(), nullptr));
    }
    return numbers;
}

long long MagnifierCall::Int(const char* key) const
{
    const std::vector<double> numbers = Numbers(key);
    return numbers.size() == 1 ? static_cast<long long>(numbers[0]) : -1;
}

HWND MagnifierCall::Handle(const char* key) const
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(Int(key)));
}

Rect MagnifierCall::RectField(const char* key) const
{
    const std::vector<double> n = Numbers(key);
    if (n.size() != 4) {
        return Rect{};
    }
    return Rect{static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                static_cast<int>(n[3])};
}

InstalledStandIn::InstalledStandIn(StandIn variant, const std::wstring& program)
    : m_program(program.empty() ? TuvoProcess::DefaultProgramPath() : program),
      m_library(AsStored(SystemFolder(), kLibrary)),
      m_saved(m_library + kSavedSuffix),
      m_log(SystemFolder() + L"\\" + kLog),
      m_allowed(NeedsStandInMagnifier().empty())
{
    if (!m_allowed) {
        return;
    }
    Uninstall();  // what a run that was cut short left behind
    // Wine 10 has a library of its own there; Wine 8 none, which an empty saved file records.
    bool saved = false;
    if (Exists(m_library)) {
        saved = ::MoveFileW(m_library.c_str(), m_saved.c_str()) != FALSE;
    } else {
        saved = static_cast<bool>(CHandle(::CreateFileW(m_saved.c_str(), GENERIC_WRITE, 0, nullptr,
                                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                        nullptr)));
    }
    const std::wstring standIn =
        TestProgramFolder() + L"\\standins\\" + FolderOf(variant) + L"\\" + kLibrary;
    m_ready = saved && ::CopyFileW(standIn.c_str(), m_library.c_str(), FALSE);
}

InstalledStandIn::~InstalledStandIn() { Uninstall(); }

void InstalledStandIn::Uninstall() const
{
    if (!m_allowed) {
        return;
    }
    ::DeleteFileW(m_log.c_str());
    if (!Exists(m_saved)) {
        return;
    }
    WIN32_FILE_ATTRIBUTE_DATA saved{};
    ::GetFileAttributesExW(m_saved.c_str(), GetFileExInfoStandard, &saved);
    if (saved.nFileSizeLow == 0 && saved.nFileSizeHigh == 0) {
        ::DeleteFileW(m_library.c_str());
        ::DeleteFileW(m_saved.c_str());
    } else {
        ::MoveFileExW(m_saved.c_str(), m_library.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

TuvoStart InstalledStandIn::Start(TuvoStart start) const
{
    start.programPath = m_program;
    return start;
}

std::vector<MagnifierCall> InstalledStandIn::Calls() const
{
    std::vector<MagnifierCall> calls;
    CHandle file(::CreateFileW(m_log.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return calls;
    }
    std::string text;
    char buffer[8192];
    DWORD got = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    // Only whole lines: the program may be writing the next one.
    size_t begin = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        calls.push_back(Parse(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return calls;
}

std::vector<MagnifierCall> CallsNamed(const std::vector<MagnifierCall>& calls, const char* name)
{
    std::vector<MagnifierCall> named;
    for (const MagnifierCall& call : calls) {
        if (call.name == name) {
            named.push_back(call);
        }
    }
    return named;
}
