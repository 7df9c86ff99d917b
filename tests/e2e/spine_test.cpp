// Start-up, main window, control panel, mode buttons, message boxes, single instance and
// shutdown of the real program, seen from outside through the window system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/desk.h"
#include "harness/console_reader.h"
#include "harness/external_names.h"
#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

// The radio ids that show as checked, in template order.
std::vector<int> CheckedRadios(const TuvoProcess& tuvo)
{
    std::vector<int> checked;
    for (const ModeButton& button : kModeButtons) {
        if (::SendMessageW(tuvo.Control(button.radioId), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            checked.push_back(button.radioId);
        }
    }
    return checked;
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

}  // namespace

TEST(MainWindow, HostsThePanelWithItsControlsInTemplateOrder)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.MainWindow(), nullptr);
    ASSERT_NE(tuvo.Panel(), nullptr);

    HWND link = ::GetDlgItem(tuvo.MainWindow(), IDC_SYSLINK1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(ClassNameOf(link), L"SysLink");
    EXPECT_NE(WindowText(link).find(L">Powerd By Quillbarrow</a>"), std::wstring::npos)
        << WindowText(link).c_str();
    EXPECT_NE(WindowText(link).find(L"/toppage/"), std::wstring::npos);
    EXPECT_TRUE(ExStyleOf(tuvo.MainWindow()) & WS_EX_APPWINDOW);
    EXPECT_FALSE(StyleOf(tuvo.MainWindow()) & WS_MAXIMIZEBOX);
    EXPECT_TRUE(StyleOf(tuvo.MainWindow()) & WS_MINIMIZEBOX);
    EXPECT_FALSE(StyleOf(tuvo.MainWindow()) & WS_THICKFRAME) << "not resizable";
    const Rect main = RectOf(tuvo.MainWindow());
    EXPECT_EQ(main.left, 0) << "opens at the screen's top-left corner, not centred";
    EXPECT_EQ(main.top, 0);

    EXPECT_TRUE(StyleOf(tuvo.Panel()) & WS_CHILD);
    EXPECT_TRUE(::IsWindowVisible(tuvo.Panel()));
    EXPECT_TRUE(ExStyleOf(tuvo.Panel()) & WS_EX_CLIENTEDGE);

    const struct {
        int id;
        const wchar_t* text;
        DWORD kind;  // the button-style bits
    } expected[] = {
        {IDC_GROUP_ACTION, L"Action", BS_GROUPBOX},
        {IDC_ROFF, L"OFF", BS_AUTORADIOBUTTON},
        {IDC_RPEMO, L"Pemo", BS_AUTORADIOBUTTON},
        {IDC_RDEKA, L"Deka", BS_AUTORADIOBUTTON},
        {IDC_RRIBBON, L"Ribbon", BS_AUTORADIOBUTTON},
        {IDC_GROUP_PROPERTY, L"Propaty", BS_GROUPBOX},
        {IDC_PROPERTY_PEMO, L"Pemo", BS_PUSHBUTTON},
        {IDC_PROPERTY_DEKA, L"Deka", BS_PUSHBUTTON},
        {IDC_PROPERTY_RIBBON, L"Ribbon", BS_PUSHBUTTON},
        {IDC_PROPERTY_COMMON, L"Common", BS_PUSHBUTTON},
    };
    HWND control = ::GetWindow(tuvo.Panel(), GW_CHILD);
    for (const auto& e : expected) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(control), e.id);
        EXPECT_EQ(WindowText(control), e.text);
        EXPECT_EQ(StyleOf(control) & BS_TYPEMASK, e.kind) << e.id;
        if (e.kind == BS_AUTORADIOBUTTON) {
            EXPECT_TRUE(StyleOf(control) & BS_PUSHLIKE) << e.id;
        }
        // The Tab key stops at the property buttons and at the selected mode only.
        EXPECT_EQ((StyleOf(control) & WS_TABSTOP) != 0,
                  e.kind == BS_PUSHBUTTON || e.id == IDC_ROFF) << e.id;
        // One group: it starts at "OFF" and runs to the end of the panel.
        EXPECT_EQ((StyleOf(control) & WS_GROUP) != 0,
                  e.id == IDC_GROUP_ACTION || e.id == IDC_ROFF) << e.id;
        control = ::GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr) << "more controls than the template has";

    EXPECT_EQ(CheckedRadios(tuvo), std::vector<int>{IDC_ROFF});
}

TEST(MainWindow, ClickingTheLinkOpensNothingAndChangesNothing)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.MainWindow(), nullptr);
    const size_t windowsBefore = TopLevelWindowsOf(tuvo.Pid()).size();
    const SessionSnapshot before = TakeSessionSnapshot();

    const RECT link = WindowRect(::GetDlgItem(tuvo.MainWindow(), IDC_SYSLINK1));
    MovePointerTo(Point{link.left + 8, (link.top + link.bottom) / 2});
    ClickAtPointer();

    // A browser, a program or a window of the program's own would show within this time.
    std::vector<std::string> appeared;
    WaitUntil([&] { return !(appeared = AppearedSince(before)).empty(); }, 2000);
    std::string list;
    for (const std::string& line : appeared) {
        list += line + "\n";
    }
    EXPECT_TRUE(appeared.empty()) << "the click opened:\n" << list;
    EXPECT_TRUE(tuvo.IsRunning());
    EXPECT_EQ(TopLevelWindowsOf(tuvo.Pid()).size(), windowsBefore);
    EXPECT_EQ(CheckedRadios(tuvo), std::vector<int>{IDC_ROFF});
}

TEST(ModeButtons, EachSelectsItsModeAndOnlyIt)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    for (int id : {IDC_RPEMO, IDC_RDEKA, IDC_RRIBBON, IDC_ROFF, IDC_RRIBBON, IDC_RPEMO}) {
        tuvo.Click(id);
        EXPECT_EQ(CheckedRadios(tuvo), std::vector<int>{id});
    }
}

TEST(PropertyButtons, ShowTheNotImplementedBoxAndChangeNothing)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    ChooseModeAt(tuvo, IDC_RDEKA, OnThisDesk(Point{1500, 300}));
    HWND lens = FindLens(tuvo);
    // Away from the panel and from where the box shows, one place for each box.
    const Point places[] = {OnThisDesk(Point{1400, 700}), OnThisDesk(Point{1100, 800}),
                            OnThisDesk(Point{1600, 500}), OnThisDesk(Point{1300, 650})};
    int placeIndex = 0;
    for (int id : {IDC_PROPERTY_COMMON, IDC_PROPERTY_PEMO, IDC_PROPERTY_DEKA,
                   IDC_PROPERTY_RIBBON}) {
        tuvo.PostClick(id);
        const MessageBoxSeen box = WaitForMessageBox(tuvo.Pid(), L"Tuvo", tuvo.MainWindow());
        ASSERT_NE(box.window, nullptr) << "no box for button " << id;
        EXPECT_EQ(box.text, L"まだ未実装です。");
        EXPECT_TRUE(box.showsIcon) << "the exclamation icon of the application's boxes";
        EXPECT_EQ(::GetWindow(box.window, GW_OWNER), tuvo.MainWindow());
        EXPECT_FALSE(::IsWindowEnabled(tuvo.MainWindow())) << "the box is modal";
        // The overlays go on following the pointer while the box waits for its answer.
        MovePointerTo(places[placeIndex]);
        EXPECT_TRUE(ShowsCentredOn(lens, places[placeIndex])) << id << ": " << PlaceOf(lens);
        ++placeIndex;
        PressOk(box.window);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box.window); }));
        EXPECT_EQ(CheckedRadios(tuvo), std::vector<int>{IDC_RDEKA});
    }
    EXPECT_TRUE(::IsWindowEnabled(tuvo.MainWindow()));
}

// Another program knows by the mutex's name whether Tuvo runs, and a program that holds it keeps
// Tuvo from starting.
TEST(SingleInstance, TheMutexByItsNameSaysTuvoRunsAndKeepsOutAStart)
{
    const auto held = [] {
        HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, Names::kSingleInstanceMutex);
        if (mutex != nullptr) {
            ::CloseHandle(mutex);
        }
        return mutex != nullptr;
    };
    EXPECT_FALSE(held()) << "before the start";
    {
        TuvoProcess tuvo;
        ASSERT_NE(tuvo.MainWindow(), nullptr);
        EXPECT_TRUE(held()) << "while it runs";
    }
    EXPECT_TRUE(WaitUntil([&] { return !held(); })) << "gone with the program";

    CHandle mine(::CreateMutexW(nullptr, TRUE, Names::kSingleInstanceMutex));
    ASSERT_TRUE(mine);
    TuvoStart start;
    start.waitForMainWindow = false;
    TuvoProcess refused(start);
    ASSERT_TRUE(refused.Started());
    const MessageBoxSeen box = WaitForMessageBox(refused.Pid(), L"２重起動");
    ASSERT_NE(box.window, nullptr) << "Tuvo saw the name taken";
    PressOk(box.window);
    DWORD exitCode = 1234;
    ASSERT_TRUE(refused.WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST(SingleInstance, SecondStartShowsItsBoxExitsWithZeroAndLeavesTheFirstRunning)
{
    TuvoProcess first;
    ASSERT_NE(first.MainWindow(), nullptr);
    first.Click(IDC_RPEMO);

    TuvoStart again;
    again.arguments = L"-D119";
    again.waitForMainWindow = false;
    TuvoProcess second(again);
    ASSERT_TRUE(second.Started());
    const MessageBoxSeen box = WaitForMessageBox(second.Pid(), L"２重起動");
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.text, L"     Tuvoは既に起動されています.     ");
    EXPECT_FALSE(box.showsIcon) << "a plain OK box";
    EXPECT_EQ(::GetWindow(box.window, GW_OWNER), nullptr);
    for (HWND w : TopLevelWindowsOf(second.Pid())) {
        EXPECT_TRUE(w == box.window || !::IsWindowVisible(w))
            << "the box is the only window a second start shows";
    }

    PressOk(box.window);
    DWORD exitCode = 1234;
    ASSERT_TRUE(second.WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(::IsWindowVisible(first.MainWindow()));
    EXPECT_EQ(CheckedRadios(first), std::vector<int>{IDC_RPEMO});
}

TEST(Shutdown, EveryWayOfClosingTheMainWindowEndsTheProcessWithCodeZero)
{
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
    } ways[] = {
        {"WM_CLOSE", WM_CLOSE, 0},
        {"close box", WM_SYSCOMMAND, SC_CLOSE},
        {"OK command (Enter)", WM_COMMAND, IDOK},
        {"Cancel command (Esc)", WM_COMMAND, IDCANCEL},
        // The keys themselves, which the dialog's own message loop turns into those commands.
        {"Enter key", WM_KEYDOWN, VK_RETURN},
        {"Esc key", WM_KEYDOWN, VK_ESCAPE},
    };
    for (const auto& way : ways) {
        TuvoProcess tuvo;
        ASSERT_NE(tuvo.MainWindow(), nullptr) << way.how;
        ::PostMessageW(tuvo.MainWindow(), way.message, way.wParam, 0);
        DWORD exitCode = 1234;
        ASSERT_TRUE(tuvo.WaitForExit(15000, &exitCode)) << way.how;
        EXPECT_EQ(exitCode, 0u) << way.how;
    }
}

// Closed, or ended by a WM_QUIT posted to its thread (as a session's end or another program may
// post it), also while a modal box runs its own loop: the box goes first, then the panel's
// teardown runs in its order, and the program exits with code 0.
TEST(Shutdown, ThePanelEndsEveryOverlayInItsOrderBeforeTheMainWindowGoes)
{
    const Point p = OnThisDesk(Point{1200, 650});
    const std::vector<std::string> withoutHighlight = {"lens timer", "lens",  "panel timer",
                                                       "ribbon",     "panel", "main"};
    std::vector<std::string> withHighlight = {"highlight timer", "highlight"};
    withHighlight.insert(withHighlight.end(), withoutHighlight.begin(), withoutHighlight.end());
    enum class Ending { Close, Quit, QuitInTheAboutBox, QuitInThePropertyBox };
    const struct {
        int radio;
        const std::vector<std::string>& order;
        Ending ending;
    } cases[] = {
        {IDC_RPEMO, withHighlight, Ending::Close},
        {IDC_RDEKA, withoutHighlight, Ending::Close},
        {IDC_RRIBBON, withoutHighlight, Ending::Close},
        {IDC_ROFF, withoutHighlight, Ending::Close},
        {IDC_RPEMO, withHighlight, Ending::Quit},
        {IDC_RDEKA, withoutHighlight, Ending::Quit},
        {IDC_RRIBBON, withoutHighlight, Ending::Quit},
        {IDC_ROFF, withoutHighlight, Ending::Quit},
        {IDC_RPEMO, withHighlight, Ending::QuitInTheAboutBox},
        {IDC_RDEKA, withoutHighlight, Ending::QuitInThePropertyBox},
    };
    const char* const endings[] = {"closed", "WM_QUIT", "WM_QUIT in the About box",
                                   "WM_QUIT in the property box"};
    for (const auto& c : cases) {
        const std::string what =
            std::string(ModeName(c.radio)) + ", " + endings[static_cast<int>(c.ending)];
        TuvoStart start;
        start.faults = [](FaultHookBlock&) {};
        TuvoProcess tuvo(start);
        FaultHookBlock* faults = tuvo.Faults();
        ASSERT_NE(faults, nullptr) << what;
        ChooseModeAt(tuvo, c.radio, p);
        HWND highlight = FindPointerHighlight(tuvo);
        HWND lens = FindLens(tuvo);
        HWND ribbon = FindRibbon(tuvo);
        ASSERT_NE(lens, nullptr) << what;
        ASSERT_NE(ribbon, nullptr) << what;
        if (c.radio != IDC_ROFF) {  // the mode's overlay shows before the end
            HWND shown = OverlayOfMode(c.radio).find(tuvo);
            EXPECT_TRUE(ShowsCentredOn(shown, p)) << what << ": " << PlaceOf(shown);
        }
        HWND box = nullptr;
        if (c.ending == Ending::QuitInTheAboutBox) {
            ::PostMessageW(tuvo.MainWindow(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            box = WaitForMessageBox(tuvo.Pid(), L"バージョン情報 Tuvo").window;
        } else if (c.ending == Ending::QuitInThePropertyBox) {
            tuvo.PostClick(IDC_PROPERTY_DEKA);
            box = WaitForMessageBox(tuvo.Pid(), L"Tuvo", tuvo.MainWindow()).window;
        }
        std::vector<std::string> order = c.order;
        if (c.ending == Ending::QuitInTheAboutBox || c.ending == Ending::QuitInThePropertyBox) {
            ASSERT_NE(box, nullptr) << what;
            order.insert(order.begin(), "box");
        }

        faults->recording = 1;
        DWORD exitCode = 1234;
        if (c.ending == Ending::Close) {
            ASSERT_TRUE(tuvo.Close(15000, &exitCode)) << what;
        } else {
            const DWORD thread = ::GetWindowThreadProcessId(tuvo.MainWindow(), nullptr);
            ASSERT_TRUE(::PostThreadMessageW(thread, WM_QUIT, 0, 0)) << what;
            ASSERT_TRUE(tuvo.WaitForExit(15000, &exitCode)) << what;
        }
        EXPECT_EQ(exitCode, 0u) << what;
        EXPECT_EQ(NamedEvents(*faults, {{box, "box"},
                                        {highlight, "highlight"},
                                        {lens, "lens"},
                                        {ribbon, "ribbon"},
                                        {tuvo.Panel(), "panel"},
                                        {tuvo.MainWindow(), "main"}}),
                  order)
            << what;
    }
}

TEST(Trace, SwitchLinesReachTheInheritedOutputInOrderAndNothingElseDoes)
{
    TuvoStart start;
    start.arguments = L"-RW -NOEXFRAME -rw -RW -D1190 /D119 -NOEXFRAME2";
    start.captureStdout = true;
    TuvoProcess tuvo(start);
    ASSERT_NE(tuvo.MainWindow(), nullptr);
    tuvo.Click(IDC_RPEMO);  // its trace line goes to the null device
    ASSERT_TRUE(tuvo.Close());
    std::string text = tuvo.CapturedStdout();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // text-mode output
    EXPECT_EQ(text, "ReadWriteMODE ON\nNo Extent Frame MODE ON\nReadWriteMODE ON\n");
}

TEST(Trace, DebugModeWritesStartupAndModeLinesToItsConsole)
{
    TuvoProcess tuvo(WithTraceConsole(L"-NOEXFRAME -D119"));
    ASSERT_NE(tuvo.MainWindow(), nullptr);
    for (const ModeButton& button : kModeButtons) {
        tuvo.Click(button.radioId);
    }
    tuvo.Click(IDC_RDEKA);

    const std::wstring folder = FolderOf(TuvoProcess::DefaultProgramPath());
    const std::vector<std::wstring> expected = {
        L"********** Start Glimvane DEBUG MODE  *******",
        L"DEBUG_MODE ON",
        L"No Extent Frame MODE ON",
        L"PORTABLE VERSION START",
        L"CurrentDir=" + folder,
        L"CControlDlg::OnBnClickedRoff()",
        L"CControlDlg::OnBnClickedRpemo()",
        L"CControlDlg::OnBnClickedRdeka()",
        L"CControlDlg::OnBnClickedRribbon()",
        L"CControlDlg::OnBnClickedRdeka()",
    };
    std::vector<std::wstring> lines;
    WaitUntil([&] {
        lines = ConsoleLinesOf(tuvo.Pid(), expected.back());
        return std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) !=
               lines.end();
    });
    std::wstring shown;
    for (const auto& line : lines) {
        shown += line + L"\n";
    }
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()),
              lines.end())
        << "console shows:\n" << testing::PrintToString(shown);

    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo.Close(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}
