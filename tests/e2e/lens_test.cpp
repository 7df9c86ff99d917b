// Mode "Deka": the magnifier lens of the real program, as a user of Wine gets it. The
// Magnification API is absent under Wine, so the lens shows no picture here; its window still
// follows, hides and stacks by the same rules, and that is what these tests see (on Windows as
// well, where the platform's magnifier gives it a picture). The picture
// path, through a stand-in library, is in lens_magnifier_test.cpp.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <string>

#include "framework/handle.h"
#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/magnifier_standin.h"
#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

// Wine marks the libraries it ships, in the bytes after the DOS header that Windows' own
// libraries give to their stub program.
bool IsWinesOwn(const std::wstring& path)
{
    CHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    char header[0x50] = {};
    DWORD read = 0;
    return file && ::ReadFile(file.Get(), header, sizeof header, &read, nullptr) &&
           read == sizeof header && std::memcmp(header + 0x40, "Wine ", 5) == 0;
}

// Whether the process has this library file loaded.
bool HasLoaded(DWORD pid, const std::wstring& path)
{
    CHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    if (!snapshot) {
        return false;
    }
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = ::Module32FirstW(snapshot.Get(), &module); more;
         more = ::Module32NextW(snapshot.Get(), &module)) {
        if (::CompareStringOrdinal(module.szExePath, -1, path.c_str(), -1, TRUE) == CSTR_EQUAL) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(Lens, ExistsHiddenFromTheStartAndFollowsThePointerInDeka)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND lens = FindLens(tuvo);
    ASSERT_NE(lens, nullptr) << "the lens exists from the panel's start";
    SetCursorPosOnThisDesk(1001, 501);
    ASSERT_TRUE(SendFewTicks(lens));
    EXPECT_FALSE(::IsWindowVisible(lens)) << "inactive: hidden";

    tuvo.Click(IDC_RDEKA);
    // Odd cursor coordinates: the halves 300 and 168 are truncated.
    EXPECT_TRUE(ShowsSoonAt(lens, LensAt(OnThisDesk(Point{1001, 501}))));
    EXPECT_EQ(ExStyleOf(lens) & (WS_EX_LAYERED | WS_EX_TRANSPARENT),
              static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TRANSPARENT));
    EXPECT_TRUE(IsTopMost(lens));
    const LayeredAttributes layered = LayeredAttributesOf(lens);
    ASSERT_TRUE(layered.ok);
    // Under Wine no Magnification API, so no magnifier control and no picture: the lens keys out
    // a colour of its own instead of black, which Wine 10 does not shape away on the X display.
    // With a control (Windows' own magnifier; the stand-in magnifier's tests) it keys out black.
    // (Whether Windows gives one: LensOnWindows.)
    const bool control = ::FindWindowExW(lens, nullptr, L"Magnifier", nullptr) != nullptr;
    EXPECT_EQ(layered.key, control ? RGB(0, 0, 0) : RGB(0, 0, 1));
    EXPECT_EQ(layered.alpha, 255);
    EXPECT_EQ(layered.flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

    // Right of the main window, which starts at the screen's top left.
    for (Point p : {OnThisDesk(Point{700, 300}), OnThisDesk(Point{1500, 800})}) {
        ::SetCursorPos(p.x, p.y);
        EXPECT_TRUE(ShowsSoonAt(lens, LensAt(p))) << p.x << "," << p.y;
        EXPECT_TRUE(IsNotActive(lens));
    }
}

TEST(Lens, HidesOverThePanelAndWhenAnotherModeIsChosen)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND lens = ChooseDekaAndSeeTheLensAt(tuvo, OnThisDesk(Point{1200, 700}));
    ASSERT_NE(lens, nullptr);

    const Rect panel = RectOf(tuvo.Panel());
    ::SetCursorPos(panel.left, panel.top);
    EXPECT_TRUE(HidesSoon(lens)) << "over the panel";
    ::SetCursorPos(panel.right, panel.bottom);
    EXPECT_TRUE(ShowsSoonAt(lens, LensAt(Point{panel.right, panel.bottom}))) << "the edges are outside";

    for (int other : {IDC_RPEMO, IDC_RRIBBON, IDC_ROFF}) {
        tuvo.Click(IDC_RDEKA);
        SetCursorPosOnThisDesk(1200, 700);
        ASSERT_TRUE(ShowsSoonAt(lens, LensAt(OnThisDesk(Point{1200, 700}))));
        tuvo.Click(other);
        EXPECT_TRUE(HidesSoon(lens)) << "within a tick or two of mode " << other;
        EXPECT_EQ(FindLens(tuvo), lens) << "the same lens lives on";
    }
}

TEST(Lens, SitsDirectlyBehindAVisibleCompanionElseTopMost)
{
    TestWindow companion(Names::kCompanionTitle, OnThisDesk(RECT{500, 300, 1100, 800}));
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND lens = ChooseDekaAndSeeTheLensAt(tuvo, OnThisDesk(Point{800, 550}));
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ::GetWindow(companion.Handle(), GW_HWNDNEXT) == lens; }));
    EXPECT_FALSE(IsTopMost(lens));
    companion.Hide();
    EXPECT_TRUE(WaitUntil([&] { return IsTopMost(lens); }));
}

TEST(Lens, GoesWithTheMainWindow)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND lens = ChooseDekaAndSeeTheLensAt(tuvo, OnThisDesk(Point{1200, 700}));
    ASSERT_NE(lens, nullptr);
    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo.Close(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(::IsWindow(lens));
}

// Wine 10 ships a Magnification.dll of its own whose every function is an unimplemented stub: the
// lens, made with the panel, starts its magnifier, and the call raises Wine's non-continuable
// "unimplemented function" exception. Here it is the system's library itself, not the tests'
// stand-in, and each build (64- and 32-bit) meets it through its own system folder.
TEST(Lens, TheSystemsOwnLibraryOfStubsLeavesTheProgramRunningAndTheLensWithoutAPicture)
{
    if (WineVersion() == nullptr) {
        GTEST_SKIP() << "needs Wine 10's own Magnification.dll of stubs (this is Windows)";
    }
    const std::wstring library = SystemFolder() + L"\\Magnification.dll";
    if (::GetFileAttributesW(library.c_str()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "this Wine has no " << Narrow(library)
                     << " (Wine 8 ships none): the program finds no magnifier to start";
    }
    ASSERT_TRUE(IsWinesOwn(library)) << Narrow(library) << " is not Wine's own library";
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr) << "the program starts";
    EXPECT_TRUE(HasLoaded(tuvo.Pid(), library)) << "the lens started the system's magnifier";
    HWND lens = FindLens(tuvo);
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(::FindWindowExW(lens, nullptr, L"Magnifier", nullptr), nullptr)
        << "no magnifier control from a library of stubs";
    EXPECT_EQ(LayeredAttributesOf(lens).key, RGB(0, 0, 1)) << "a lens without a picture";

    ChooseModeAt(tuvo, IDC_RDEKA, OnThisDesk(Point{1200, 700}));
    EXPECT_TRUE(ShowsSoonAt(lens, LensAt(OnThisDesk(Point{1200, 700}))));
    SetCursorPosOnThisDesk(400, 900);
    EXPECT_TRUE(ShowsSoonAt(lens, LensAt(OnThisDesk(Point{400, 900}))));
    tuvo.Click(IDC_RPEMO);
    EXPECT_TRUE(HidesSoon(lens));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(FindPointerHighlight(tuvo)); }));
    tuvo.Click(IDC_RDEKA);
    EXPECT_TRUE(ShowsSoonAt(lens, LensAt(OnThisDesk(Point{400, 900}))));

    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo.Close(15000, &exitCode)) << "the program ends when asked";
    EXPECT_EQ(exitCode, 0u);
}
