#pragma once
// The real Tuvo.exe with a stand-in Magnification.dll of the tests' own, installed where the
// system's library lives (the system folder of the test's Wine prefix), the one place the
// program loads it from; and the calls the stand-in recorded there. The test session tells Wine
// to prefer a library file found there to its own built-in one (WINEDLLOVERRIDES).
//
// The system folder is changed only where it belongs to the tests: under Wine, in a prefix whose
// test session allows it (TUVO_STANDIN_IN_SYSTEM_FOLDER=1, scripts/wine-session.sh), or where the
// Magnification.dll there is a stand-in already. A user's Windows keeps its own library
// untouched, whoever runs the tests: the tests that need the stand-in skip there.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/geometry.h"
#include "harness/tuvo_process.h"

// The system folder, where the system's own Magnification.dll lives.
std::wstring SystemFolder();

// Whether the library file is one of the tests' stand-ins (it exports a marker of their own).
bool IsStandInMagnifier(const std::wstring& library);
// Empty where the tests may install their stand-in (above); else the reason a test skips.
std::string NeedsStandInMagnifier();

// The stand-in's variants, as the build names their folders.
enum class StandIn { Complete, WithoutSource, FailingStart, Unimplemented };

// One recorded line: a name and key=value fields (see the stand-in's call log for the list).
struct MagnifierCall {
    std::string line;
    std::string name;

    bool Has(const char* key) const;
    // The field's numbers (a rectangle or matrix has several); empty when it is absent.
    std::vector<double> Numbers(const char* key) const;
    long long Int(const char* key) const;
    HWND Handle(const char* key) const;
    Rect RectField(const char* key) const;  // four numbers: left, top, right, bottom
};

class InstalledStandIn {
public:
    // The stand-in installed for `program` (empty: the Tuvo.exe beside the test program).
    explicit InstalledStandIn(StandIn variant = StandIn::Complete,
                              const std::wstring& program = {});
    // Changes nothing (and is not Ready) where NeedsStandInMagnifier says why.
    ~InstalledStandIn();  // puts back what the system folder held: end the program first
    InstalledStandIn(const InstalledStandIn&) = delete;
    InstalledStandIn& operator=(const InstalledStandIn&) = delete;

    bool Ready() const { return m_ready; }
    // Starts the program (with the given start's other settings).
    TuvoStart Start(TuvoStart start = {}) const;
    // Every line recorded so far, in order.
    std::vector<MagnifierCall> Calls() const;

private:
    void Uninstall() const;

    std::wstring m_program;
    std::wstring m_library;  // the system's Magnification.dll
    std::wstring m_saved;    // what it was before; empty file: there was none
    std::wstring m_log;
    bool m_allowed = false;
    bool m_ready = false;
};

// The calls of one name, in order.
std::vector<MagnifierCall> CallsNamed(const std::vector<MagnifierCall>& calls, const char* name);
