// Libraries come from the system only. A download folder holds whatever was downloaded: a library
// lying there beside Tuvo.exe, under the name of one the program imports or binds that is not a
// known library on every Windows, is never loaded, whatever the program does, and the program
// works as it does without it (the test session tells Wine to prefer a library file the search
// finds to its own built-in one, as Windows does). And the program imports no library that the
// system would look for beside it before the program's first step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/desk.h"
#include "harness/overlay_windows.h"
#include "harness/screen_capture.h"
#include "harness/test_window.h"
#include "harness/trail_expectations.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

// Bound at run time: the magnifier, the window manager's attributes, GDI+. Imported: the common
// controls, which the manifest takes from the assembly store. Not the other two the program binds,
// shcore.dll and version.dll: Wine's own shell32 and comctl32 import them by name, and Wine keeps
// no list of known libraries, whose dependencies Windows takes from the system folder with them;
// told to prefer a library file, Wine would take a planted one at every program's start, before
// the program's first step (docs/testing.md).
const wchar_t* const kPlantedNames[] = {L"Magnification.dll", L"dwmapi.dll", L"gdiplus.dll",
                                        L"comctl32.dll"};
const wchar_t kControlName[] = L"planted-control.dll";

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A copy of Tuvo.exe in a folder of its own, with the planted library beside it under each name.
class PlantedFolder {
public:
    PlantedFolder() : m_folder(SessionFolder() + L"\\planted-run")
    {
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        RemoveFiles();
        const std::wstring planted = TestProgramFolder() + L"\\planted_library.dll";
        m_ready = ::CopyFileW(TuvoProcess::DefaultProgramPath().c_str(), Program().c_str(), FALSE);
        for (const wchar_t* name : kPlantedNames) {
            m_ready = m_ready && ::CopyFileW(planted.c_str(), In(name).c_str(), FALSE);
        }
        m_ready = m_ready && ::CopyFileW(planted.c_str(), In(kControlName).c_str(), FALSE);
    }
    ~PlantedFolder()
    {
        RemoveFiles();
        ::RemoveDirectoryW(m_folder.c_str());
    }

    bool Ready() const { return m_ready; }
    std::wstring In(const std::wstring& name) const { return m_folder + L"\\" + name; }
    std::wstring Program() const { return In(L"Tuvo.exe"); }
    bool WasLoaded(const std::wstring& name) const { return Exists(In(name) + L".loaded"); }

private:
    void RemoveFiles() const
    {
        ::DeleteFileW(Program().c_str());
        for (const wchar_t* name : kPlantedNames) {
            ::DeleteFileW(In(name).c_str());
            ::DeleteFileW((In(name) + L".loaded").c_str());
        }
        ::DeleteFileW(In(kControlName).c_str());
        ::DeleteFileW((In(kControlName) + L".loaded").c_str());
    }

    std::wstring m_folder;
    bool m_ready = false;
};

// The names of the libraries a program imports, read from its import directory.
std::set<std::string> ImportsOf(const std::wstring& program)
{
    std::set<std::string> names;
    const HMODULE image =
        ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (image == nullptr) {
        return names;
    }
    // The handle of an image mapped as a resource carries flags in its low bits.
    const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~3);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (const auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         directory.VirtualAddress != 0 && entry->Name != 0; ++entry) {
        std::string name = reinterpret_cast<const char*>(base + entry->Name);
        for (char& c : name) {
            c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
        }
        names.insert(name);
    }
    ::FreeLibrary(image);
    return names;
}

}  // namespace

TEST(LibrarySearch, TheProgramImportsOnlyTheSystemsCoreLibraries)
{
    // The system's known libraries, which it always takes from the system folder, and the
    // common controls, which the manifest takes from the side-by-side store. GDI+ and the
    // version functions, known libraries on some Windows versions only, are bound instead.
    const std::set<std::string> expected = {"comctl32.dll", "gdi32.dll",  "kernel32.dll",
                                            "msvcrt.dll",   "shell32.dll", "user32.dll"};
    EXPECT_EQ(ImportsOf(TuvoProcess::DefaultProgramPath()), expected);
}

TEST(LibrarySearch, ALibraryBesideTheProgramIsNeverLoaded)
{
    PlantedFolder planted;
    ASSERT_TRUE(planted.Ready());
    // The mark itself works: the planted library, loaded, leaves it.
    const HMODULE control = ::LoadLibraryW(planted.In(kControlName).c_str());
    ASSERT_NE(control, nullptr);
    ::FreeLibrary(control);
    ASSERT_TRUE(planted.WasLoaded(kControlName));

    // The pointer rests where the trail will start before the program starts, so the trail's
    // history holds only that place.
    const Point vLeft = OnThisDesk(Point{300, 800}), vTip = OnThisDesk(Point{1000, 550}),
                vRight = OnThisDesk(Point{1700, 800});
    ASSERT_TRUE(MovePointerTo(vLeft));
    TuvoStart start;
    start.programPath = planted.Program();
    TuvoProcess tuvo(start);
    ASSERT_NE(tuvo.Panel(), nullptr) << "the program starts";
    // Everything that uses a library: the trail's curve (GDI+), the highlight (the window
    // manager's library, the monitor's scale), the lens (the magnifier's), the About box (the
    // version functions), the panel (the common controls).
    const TestWindow backdrop(L"Tuvo test: backdrop", OnThisDesk(RECT{200, 200, 1800, 1060}));
    const HWND ribbon = FindRibbon(tuvo);
    ASSERT_NE(ribbon, nullptr);
    ASSERT_TRUE(DrawTrailThrough(tuvo, ribbon, vLeft, {vTip, vRight}));
    const std::vector<Point> vertices =
        TrailVerticesOnScreen(ribbon, ExpectedFrame(ribbon, History({vRight, vTip, vLeft})));
    EXPECT_TRUE(WaitUntil([&] {
        const ScreenCapture shot;
        bool allRed = true;
        for (Point v : vertices) {
            allRed = allRed && RedNear(shot, v, 2);
        }
        return allRed;
    })) << "the trail's curve is drawn, with the system's GDI+";

    const Point p = OnThisDesk(Point{1200, 700});
    ChooseModeAt(tuvo, IDC_RPEMO, p);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(FindPointerHighlight(tuvo)) != FALSE; }));
    tuvo.Click(IDC_RDEKA);
    EXPECT_TRUE(ShowsSoonAt(FindLens(tuvo), LensAt(p)));
    ::PostMessageW(tuvo.MainWindow(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const MessageBoxSeen about = WaitForMessageBox(tuvo.Pid(), L"バージョン情報 Tuvo");
    ASSERT_NE(about.window, nullptr);
    EXPECT_EQ(WindowText(::GetDlgItem(about.window, IDC_STATIC_VERSION)),
              L"Glimvane Ver.:1-0-1-100")
        << "the version functions still work, from the system folder";
    ::PostMessageW(::GetDlgItem(about.window, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(about.window); }));
    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo.Close(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    for (const wchar_t* name : kPlantedNames) {
        EXPECT_FALSE(planted.WasLoaded(name)) << "loaded from beside the program: "
                                              << std::string(name, name + wcslen(name));
    }
}
