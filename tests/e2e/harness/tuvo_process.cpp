#include "harness/tuvo_process.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/gdi_census.h"
#include "harness/hot_item_trigger.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

std::wstring FolderOfThisProgram()
{
    wchar_t path[MAX_PATH * 4] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring text = path;
    return text.substr(0, text.rfind(L'\\'));
}

HWND FindMainWindow(DWORD pid)
{
    HWND found = nullptr;
    WaitUntil([&] {
        found = FindTopLevelWindow(pid, L"Tuvo", L"#32770");
        return found != nullptr && ::IsWindowVisible(found) &&
               ::FindWindowExW(found, nullptr, L"#32770", nullptr) != nullptr;
    });
    return found;
}

// What there was instead of a main window, for the test's output: whether the program still
// runs, its top-level windows, and the session's programs (a wedged desktop or a Tuvo that
// never ended would show here).
void ReportNoMainWindow(DWORD pid, HANDLE process)
{
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process, &exitCode);
    std::string report = "Tuvo.exe (pid " + std::to_string(pid) + ") showed no main window; " +
                         (exitCode == STILL_ACTIVE ? std::string("it still runs")
                                                   : "it ended with " + std::to_string(exitCode));
    for (HWND w : TopLevelWindowsOf(pid)) {
        const Rect r = RectOf(w);
        report += "\n  window \"" + Narrow(WindowText(w)) + "\" (" + Narrow(ClassNameOf(w)) + ") " +
                  (::IsWindowVisible(w) ? "shown" : "hidden") + " at " + std::to_string(r.left) +
                  "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
                  std::to_string(r.Height());
    }
    report += "\n  programs:";
    CHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = snapshot && ::Process32FirstW(snapshot.Get(), &entry); more;
         more = ::Process32NextW(snapshot.Get(), &entry)) {
        report += " " + Narrow(entry.szExeFile) + " " + std::to_string(entry.th32ProcessID);
    }
    std::fprintf(stderr, "%s\n", report.c_str());
}

}  // namespace

std::wstring TuvoProcess::DefaultProgramPath() { return FolderOfThisProgram() + L"\\Tuvo.exe"; }

TuvoProcess::TuvoProcess(const TuvoStart& start)
{
    const std::wstring program =
        start.programPath.empty() ? DefaultProgramPath() : start.programPath;
    std::wstring commandLine = start.commandLine;
    if (commandLine.empty()) {
        commandLine = L"\"" + program + L"\"";
        if (!start.arguments.empty()) {
            commandLine += L" " + start.arguments;
        }
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    CHandle stdoutWrite;
    if (start.captureStdout) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        ::CreatePipe(&readEnd, &writeEnd, &sa, 0);
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        m_stdoutRead.Attach(readEnd);
        stdoutWrite.Attach(writeEnd);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = writeEnd;
        si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        si.hStdInput = nullptr;
    }

    std::vector<wchar_t> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back(L'\0');
    PROCESS_INFORMATION pi{};
    const DWORD flags = start.faults ? CREATE_SUSPENDED : 0;
    const BOOL created = ::CreateProcessW(
        program.c_str(), mutableLine.data(), nullptr, nullptr, start.captureStdout, flags,
        nullptr, start.workingDirectory.empty() ? nullptr : start.workingDirectory.c_str(), &si,
        &pi);
    stdoutWrite.Close();  // the child holds its own copy; EOF comes when it ends
    if (!created) {
        return;
    }
    m_process.Attach(pi.hProcess);
    m_thread.Attach(pi.hThread);
    m_pid = pi.dwProcessId;
    if (start.faults) {
        m_faultHook = std::make_unique<FaultHookHost>(pi.dwProcessId, pi.dwThreadId);
        if (FaultHookBlock* block = m_faultHook->Block()) {
            start.faults(*block);
        }
        ::ResumeThread(pi.hThread);
    }

    if (start.captureStdout) {
        m_reader = std::thread([this] {
            char buffer[4096];
            DWORD got = 0;
            while (::ReadFile(m_stdoutRead.Get(), buffer, sizeof buffer, &got, nullptr) &&
                   got > 0) {
                m_stdout.append(buffer, got);
            }
        });
    }
    if (start.waitForMainWindow) {
        m_mainWindow = FindMainWindow(m_pid);
        if (m_mainWindow == nullptr) {
            ReportNoMainWindow(m_pid, m_process.Get());
        }
        m_panel = m_mainWindow != nullptr
                      ? ::FindWindowExW(m_mainWindow, nullptr, L"#32770", nullptr)
                      : nullptr;
    }
}

FaultHookBlock* TuvoProcess::Faults() const
{
    FaultHookBlock* block = m_faultHook != nullptr ? m_faultHook->Block() : nullptr;
    return block != nullptr && block->installed ? block : nullptr;
}

TuvoProcess::~TuvoProcess()
{
    if (IsRunning()) {
        Close();
    }
    if (IsRunning()) {
        ::TerminateProcess(m_process.Get(), 1);
        WaitForExit(5000);
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

void TuvoProcess::Click(int id) const { ::SendMessageW(Control(id), BM_CLICK, 0, 0); }

void TuvoProcess::PostClick(int id) const { ::PostMessageW(Control(id), BM_CLICK, 0, 0); }

bool TuvoProcess::HandledWhatWasPosted() const
{
    // The thread handles posted messages in the order they came: once a button's pushed look,
    // posted now, is on, everything posted before it has been handled. The look is taken off
    // again at once; it changes nothing else.
    HWND button = Control(IDC_PROPERTY_COMMON);
    ::PostMessageW(button, BM_SETSTATE, TRUE, 0);
    const bool handled = WaitUntil(
        [&] { return (::SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }, 5000);
    ::SendMessageW(button, BM_SETSTATE, FALSE, 0);
    return handled;
}

void TuvoProcess::SendHotItemChange(int id, DWORD flags) const
{
    SendThroughHook(HotItemTriggerMessage(), static_cast<WPARAM>(id), flags);
}

bool TuvoProcess::StopPanelTimer() const
{
    return SendThroughHook(StopPanelTimerMessage(), 0, 0) != 0;
}

LRESULT TuvoProcess::SendThroughHook(UINT message, WPARAM wParam, LPARAM lParam) const
{
    static HMODULE hookLibrary = ::LoadLibraryW(L"tuvo_hot_item_hook.dll");
    if (hookLibrary == nullptr) {
        return 0;
    }
    auto hookProc = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(::GetProcAddress(hookLibrary, "HotItemHook")));
    const DWORD thread = ::GetWindowThreadProcessId(m_panel, nullptr);
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, hookProc, hookLibrary, thread);
    const LRESULT result = ::SendMessageW(m_panel, message, wParam, lParam);
    ::UnhookWindowsHookEx(hook);
    return result;
}

bool TuvoProcess::IsRunning() const
{
    return m_process && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
}

bool TuvoProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    if (!m_process || ::WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    if (exitCode != nullptr) {
        ::GetExitCodeProcess(m_process.Get(), exitCode);
    }
    return true;
}

bool TuvoProcess::Close(DWORD timeoutMs, DWORD* exitCode)
{
    if (m_mainWindow != nullptr && ::IsWindow(m_mainWindow)) {
        ::PostMessageW(m_mainWindow, WM_CLOSE, 0, 0);
    }
    return WaitForExit(timeoutMs, exitCode);
}

std::string TuvoProcess::CapturedStdout()
{
    if (m_reader.joinable()) {
        m_reader.join();
    }
    return m_stdout;
}

long TuvoProcess::LiveGdiObjects() const
{
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(m_panel, GdiCensus::QueryMessage(), 0, 0, SMTO_ABORTIFHUNG, 5000,
                          &result);
    return static_cast<long>(result);
}
