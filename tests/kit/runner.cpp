#include "tests/kit/runner.h"

#include <windows.h>

#include <cstdio>

#include "framework/handle.h"
#include "harness/screen_capture.h"
#include "harness/windows.h"
#include "tests/kit/test_report.h"

namespace {

// A test that runs longer than this has hung: the build's test command allows 120 s.
constexpr DWORD kTestTimeoutMs = 180000;
// What a test started may take to end after the test itself has.
constexpr DWORD kLeftoverGraceMs = 10000;

// Set by Ctrl+C (or Ctrl+Break, or the console closing): the test running is ended and no
// other starts.
HANDLE g_stop = nullptr;

BOOL WINAPI OnConsoleControl(DWORD)
{
    ::SetEvent(g_stop);
    return TRUE;
}

std::string ReadFileText(const std::wstring& path)
{
    std::string text;
    CHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return text;
    }
    char buffer[8192];
    DWORD got = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

bool WriteFileText(const std::wstring& path, const std::string& text)
{
    CHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD wrote = 0;
    return file && ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &wrote,
                               nullptr) &&
           wrote == text.size();
}

// An output file the test programs append to, handed to them as standard output and error.
CHandle OpenOutput(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CHandle(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void Append(const CHandle& output, const std::string& text)
{
    DWORD wrote = 0;
    ::WriteFile(output.Get(), text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
}

// A test's name as a file name: parameterised tests carry slashes.
std::wstring FileNameOf(const std::string& test)
{
    std::wstring name;
    for (const char c : test) {
        name += (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') ? L'_' : wchar_t(c);
    }
    return name;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring Stem(const std::wstring& program) { return program.substr(0, program.rfind(L'.')); }

DWORD ActiveProcesses(HANDLE job)
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    if (!::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                     nullptr)) {
        return 0;
    }
    return info.ActiveProcesses;
}

struct Run {
    enum { Ended, TimedOut, Stopped, NotStarted } how = NotStarted;
    DWORD exitCode = 0;
    DWORD leftRunning = 0;  // processes the test had started and left behind
};

// Runs `arguments` of the program in the kit's folder inside a job of its own, its output
// appended to `output`; ends whatever it started and left behind.
Run RunInJob(const std::wstring& folder, const std::wstring& program,
             const std::wstring& arguments, const CHandle& output, DWORD timeoutMs)
{
    Run run;
    CHandle job(::CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job) {
        ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits,
                                  sizeof limits);
    }
    std::wstring commandLine = L"\"" + folder + L"\\" + program + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = output.Get();
    si.hStdError = output.Get();
    PROCESS_INFORMATION pi{};
    // A process group of its own: Ctrl+C reaches this program alone, which then ends the job.
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                          CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP, nullptr, folder.c_str(),
                          &si, &pi)) {
        Append(output, "could not start: error " + std::to_string(::GetLastError()) + "\n");
        return run;
    }
    CHandle process(pi.hProcess);
    CHandle thread(pi.hThread);
    if (job && !::AssignProcessToJobObject(job.Get(), process.Get())) {
        job.Close();  // a system without nested jobs: the test ends what it starts itself
    }
    ::ResumeThread(thread.Get());

    HANDLE waits[] = {process.Get(), g_stop};
    switch (::WaitForMultipleObjects(2, waits, FALSE, timeoutMs)) {
    case WAIT_OBJECT_0:
        run.how = Run::Ended;
        ::GetExitCodeProcess(process.Get(), &run.exitCode);
        break;
    case WAIT_OBJECT_0 + 1:
        run.how = Run::Stopped;
        break;
    default:
        run.how = Run::TimedOut;
        break;
    }
    if (!job) {
        if (run.how != Run::Ended) {
            ::TerminateProcess(process.Get(), 1);
        }
        return run;
    }
    if (run.how == Run::Ended) {
        // The program it started gets the time to end that the test gave it.
        WaitUntil([&] { return ActiveProcesses(job.Get()) == 0; }, kLeftoverGraceMs);
        run.leftRunning = ActiveProcesses(job.Get());
    }
    ::TerminateJobObject(job.Get(), 1);
    WaitUntil([&] { return ActiveProcesses(job.Get()) == 0; }, kLeftoverGraceMs);
    return run;
}

kit::TestResult ResultOf(const std::string& test, const Run& run, const std::wstring& xml)
{
    kit::TestResult result{test, kit::Outcome::Failed, ""};
    if (run.how == Run::NotStarted) {
        result.reason = "its program did not start";
        return result;
    }
    if (run.how == Run::TimedOut) {
        result.reason = "did not end within " + std::to_string(kTestTimeoutMs / 1000) +
                        " s; ended by the kit";
        return result;
    }
    if (run.how == Run::Stopped) {
        result.reason = "stopped by Ctrl+C before it ended";
        return result;
    }
    bool found = false;
    for (const kit::TestResult& r : kit::ParseGoogleTestXml(ReadFileText(xml))) {
        if (r.name == test) {
            result = r;
            found = true;
        }
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%lX", run.exitCode);
    if (!found) {
        result.outcome = kit::Outcome::Failed;
        result.reason = std::string("ended with exit code ") + code + " without a report";
    } else if (result.outcome != kit::Outcome::Failed && run.exitCode != 0) {
        result.outcome = kit::Outcome::Failed;
        result.reason = std::string("its report says it did not fail, but it ended with exit code ") +
                        code;
    }
    if (run.leftRunning > 0) {
        if (result.outcome != kit::Outcome::Failed) {
            result.outcome = kit::Outcome::Failed;
            result.reason.clear();
        }
        result.reason += (result.reason.empty() ? "" : "\n") + std::string("left ") +
                         std::to_string(run.leftRunning) +
                         " process(es) running after it ended; the kit ended them";
    }
    return result;
}

const char* Word(kit::Outcome outcome)
{
    switch (outcome) {
    case kit::Outcome::Passed:
        return "passed";
    case kit::Outcome::Skipped:
        return "skipped";
    default:
        return "FAILED";
    }
}

// The pointer and the foreground window as the person left them.
struct DeskState {
    POINT pointer{};
    HWND foreground = nullptr;
};

std::vector<std::string> PutBack(const DeskState& before)
{
    std::vector<std::string> notes;
    ::SetCursorPos(before.pointer.x, before.pointer.y);
    POINT now{};
    ::GetCursorPos(&now);
    char line[160];
    std::snprintf(line, sizeof line, "pointer: put back at (%ld, %ld)%s", before.pointer.x,
                  before.pointer.y,
                  now.x == before.pointer.x && now.y == before.pointer.y ? "" : ", but it is not there");
    notes.push_back(line);
    if (before.foreground == nullptr || !::IsWindow(before.foreground)) {
        notes.push_back("foreground window: there was none to give back");
        return notes;
    }
    ::SetForegroundWindow(before.foreground);
    const bool back = WaitUntil([&] { return ::GetForegroundWindow() == before.foreground; }, 2000);
    notes.push_back(std::string("foreground window: ") +
                    (back ? "given back to \"" : "could not be given back to \"") +
                    Narrow(WindowText(before.foreground)) + "\" (class " +
                    Narrow(ClassNameOf(before.foreground)) + ")");
    return notes;
}

bool Stopped() { return ::WaitForSingleObject(g_stop, 0) == WAIT_OBJECT_0; }

// Lists the program's tests and runs each, adding their results; returns how many Ctrl+C kept
// from running. The test programs are given the report's place relative to the kit's folder,
// their working folder: GoogleTest reads its arguments in the system's code page, which may not
// hold every letter of the folder's full path.
size_t RunProgram(const std::wstring& folder, const std::wstring& report,
                  const std::wstring& program, std::vector<kit::TestResult>* results)
{
    const std::wstring reportPath = folder + L"\\" + report;
    const std::wstring stem = Stem(program);
    const std::wstring listPath = reportPath + L"\\" + stem + L"-tests.txt";
    std::vector<std::string> tests;
    bool listed = false;
    {
        CHandle list = OpenOutput(listPath);
        const Run run = RunInJob(folder, program, L"--gtest_list_tests", list, 60000);
        listed = run.how == Run::Ended && run.exitCode == 0;
        if (listed) {
            tests = kit::ParseTestList(ReadFileText(listPath));
        }
    }
    // GTEST_FILTER, which GoogleTest reads from the environment, may leave a program none.
    const bool filtered = ::GetEnvironmentVariableW(L"GTEST_FILTER", nullptr, 0) > 0;
    if (tests.empty() && listed && filtered) {
        std::printf("%s: no test matches GTEST_FILTER\n", Narrow(program).c_str());
        return 0;
    }
    if (tests.empty()) {
        results->push_back({Narrow(program), kit::Outcome::Failed,
                            listed ? "lists no tests"
                                   : "could not list its tests (see " + Narrow(stem) +
                                         "-tests.txt)"});
        return 0;
    }
    ::CreateDirectoryW((reportPath + L"\\" + stem).c_str(), nullptr);
    CHandle output = OpenOutput(reportPath + L"\\" + stem + L".txt");
    std::printf("%s: %u tests\n", Narrow(program).c_str(), static_cast<unsigned>(tests.size()));
    for (size_t i = 0; i < tests.size(); ++i) {
        if (Stopped()) {
            return tests.size() - i;
        }
        const std::string& test = tests[i];
        const std::wstring xml = stem + L"\\" + FileNameOf(test) + L".xml";
        Append(output, "=== " + test + "\n");
        const ULONGLONG started = ::GetTickCount64();
        const Run run = RunInJob(folder, program,
                                 L"--gtest_filter=" + Wide(test) + L" --gtest_output=xml:" +
                                     report + L"\\" + xml,
                                 output, kTestTimeoutMs);
        results->push_back(ResultOf(test, run, reportPath + L"\\" + xml));
        const kit::TestResult& r = results->back();
        std::printf("  [%3u/%u] %s: %s (%.1f s)%s%s\n", static_cast<unsigned>(i + 1),
                    static_cast<unsigned>(tests.size()), test.c_str(), Word(r.outcome),
                    (::GetTickCount64() - started) / 1000.0, r.reason.empty() ? "" : ": ",
                    r.reason.substr(0, r.reason.find('\n')).c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int RunTests(const std::wstring& report, const std::vector<std::wstring>& programs)
{
    CHandle stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    g_stop = stop.Get();
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    DeskState before;
    ::GetCursorPos(&before.pointer);
    before.foreground = ::GetForegroundWindow();

    const std::wstring folder = TestProgramFolder();
    std::vector<kit::TestResult> results;
    std::vector<std::string> notRun;  // what Ctrl+C kept from running
    for (const std::wstring& program : programs) {
        if (Stopped()) {
            notRun.push_back(Narrow(program));
            continue;
        }
        const size_t left = RunProgram(folder, report, program, &results);
        if (left > 0) {
            notRun.push_back(std::to_string(left) + " tests of " + Narrow(program));
        }
    }
    std::vector<std::string> notes;
    if (Stopped()) {
        std::string line = "stopped by Ctrl+C";
        for (size_t i = 0; i < notRun.size(); ++i) {
            line += (i == 0 ? "; not run: " : ", ") + notRun[i];
        }
        notes.push_back(line);
    }
    for (const std::string& note : PutBack(before)) {
        notes.push_back(note);
    }
    const std::string summary = kit::SummaryText(results, notes);
    WriteFileText(folder + L"\\" + report + L"\\summary.txt", summary);
    std::printf("\n%s", summary.c_str());
    return kit::NoneFailed(results) && !Stopped() ? 0 : 1;
}
