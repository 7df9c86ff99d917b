// Tuvo on a scaled screen. The test command runs these in Wine prefixes set to 96, 144 and 192
// DPI (Wine reads the LogPixels setting), together with the lens and trail tests, which hold in
// physical pixels at every DPI. The program is aware of each monitor's DPI, so the system hands
// it physical pixels; this test program shares its manifest and sees the same pixels.
#include <gtest/gtest.h>

#include <map>

#include "harness/desk.h"
#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

// The DPI the desk is set to. Under Wine the prefix's setting, what Wine reads at start (96 where
// it is not set); Windows keeps it elsewhere as well (per monitor): there, what it reports.
int PrefixDpi()
{
    if (WineVersion() == nullptr) {
        return SystemDpi();
    }
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels",
                       RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
        return 96;
    }
    return static_cast<int>(value);
}

// The highlight's default diameter, 81 pixels at 96 DPI, at each DPI the tests run at.
int DiameterAt(int dpi)
{
    static const std::map<int, int> diameters{
        {96, 81}, {120, 101}, {144, 122}, {168, 142}, {192, 162}};
    const auto found = diameters.find(dpi);
    return found != diameters.end() ? found->second : 0;
}

// The system's answers for another process's window, bound as the program binds them: a system
// without them (Wine 8 has both) leaves the test nothing to read.
struct WindowDpiQueries {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    using GetWindowDpiAwarenessContextFn = HANDLE(WINAPI*)(HWND);
    using GetAwarenessFromDpiAwarenessContextFn = int(WINAPI*)(HANDLE);

    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    GetDpiForWindowFn dpiForWindow = Bind<GetDpiForWindowFn>("GetDpiForWindow");
    GetWindowDpiAwarenessContextFn awarenessOf =
        Bind<GetWindowDpiAwarenessContextFn>("GetWindowDpiAwarenessContext");
    GetAwarenessFromDpiAwarenessContextFn awarenessFrom =
        Bind<GetAwarenessFromDpiAwarenessContextFn>("GetAwarenessFromDpiAwarenessContext");

    template <typename Fn>
    Fn Bind(const char* name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
    }
};

const int kPerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE, either version

// Chooses Pemo and checks the highlight: the table's size at the prefix's DPI, its region
// filling it, and centred on the pointer wherever it goes.
void ExpectScaledHighlight(const TuvoProcess& tuvo, int dpi)
{
    const int d = DiameterAt(dpi);
    ASSERT_NE(d, 0) << "no expectation for " << dpi << " DPI";
    ChooseModeAt(tuvo, IDC_RPEMO, OnThisDesk(Point{1400, 800}));
    HWND highlight = FindPointerHighlight(tuvo);
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(RectOf(highlight).Width(), d) << dpi << " DPI";
    EXPECT_EQ(RectOf(highlight).Height(), d) << dpi << " DPI";
    EXPECT_EQ(DiscRegionFault(highlight, d), "") << "a disc filling the window";
    for (Point p : {OnThisDesk(Point{1400, 800}), OnThisDesk(Point{1000, 500}),
                    OnThisDesk(Point{1900, 1060})}) {
        ::SetCursorPos(p.x, p.y);
        EXPECT_TRUE(ShowsSoonAt(highlight, BoxCentredOn(p, d, d)))
            << p.x << "," << p.y << ": " << PlaceOf(highlight);
    }
}

// A dialog procedure that leaves every message to the system. A named function: the 32-bit
// build calls it with the platform's calling convention, which a lambda's pointer lacks.
INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

TEST(Dpi, TheProgramIsAwareOfTheMonitorsDpiAndSeesPhysicalPixels)
{
    const int dpi = PrefixDpi();
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(::GetDeviceCaps(screen, LOGPIXELSY), dpi) << "the prefix's setting is in effect";
    ::ReleaseDC(nullptr, screen);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    ASSERT_TRUE(::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(RectOf(::GetDesktopWindow()).Width(), static_cast<int>(mode.dmPelsWidth))
        << "physical pixels";

    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const WindowDpiQueries queries;
    ASSERT_NE(queries.dpiForWindow, nullptr);
    ASSERT_NE(queries.awarenessOf, nullptr);
    ASSERT_NE(queries.awarenessFrom, nullptr);
    EXPECT_EQ(queries.dpiForWindow(tuvo.MainWindow()), static_cast<UINT>(dpi));
    const HANDLE context = queries.awarenessOf(tuvo.MainWindow());
    EXPECT_EQ(queries.awarenessFrom(context), kPerMonitorAware)
        << "context " << reinterpret_cast<INT_PTR>(context);
}

TEST(Dpi, TheHighlightIsTheTablesSizeAtTheMonitorsDpiCentredOnThePointer)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    ExpectScaledHighlight(tuvo, PrefixDpi());
}

// A system older than Windows 8.1 has no per-monitor DPI query: the program still starts, and
// the highlight takes the system's one DPI.
TEST(Dpi, WithoutThePerMonitorQueryTheHighlightTakesTheSystemsDpi)
{
    FaultHookBlock* faults = nullptr;
    TuvoStart start;
    start.faults = [](FaultHookBlock& block) { block.dpiQueryMissing = 1; };
    TuvoProcess tuvo(start);
    ASSERT_NE(tuvo.Panel(), nullptr);
    faults = tuvo.Faults();
    ASSERT_NE(faults, nullptr);
    ExpectScaledHighlight(tuvo, PrefixDpi());
    EXPECT_GT(faults->refusedDpiQueries, 0) << "the program asked for the query and went without";
}

// The main window and the panel are laid out in dialog units: at every DPI each is what the
// system makes of its template, as this program makes it.
TEST(Dpi, TheMainWindowAndThePanelAreTheirTemplatesAtTheMonitorsDpi)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND main = ::CreateDialogParamW(::GetModuleHandleW(nullptr),
                                     MAKEINTRESOURCEW(IDD_TUVO_DIALOG), nullptr, QuietDialog, 0);
    ASSERT_NE(main, nullptr);
    HWND panel = ::CreateDialogParamW(::GetModuleHandleW(nullptr),
                                      MAKEINTRESOURCEW(IDD_CONTROL_DIALOG), main, QuietDialog, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(RectOf(tuvo.MainWindow()).Width(), RectOf(main).Width());
    EXPECT_EQ(RectOf(tuvo.MainWindow()).Height(), RectOf(main).Height());
    EXPECT_EQ(RectOf(tuvo.Panel()).Width(), RectOf(panel).Width());
    EXPECT_EQ(RectOf(tuvo.Panel()).Height(), RectOf(panel).Height());
    ::DestroyWindow(main);
}
