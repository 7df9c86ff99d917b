// The panel from the keyboard, with real key presses in the foreground main window: Tab goes
// round the controls, the arrow keys move among the mode buttons and choose each mode, Space
// chooses the mode button that has the focus, and Esc closes the About box and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/desk.h"
#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

const Point kRest = OnThisDesk(Point{1300, 600});  // away from the panel: the mode's overlay shows here
const wchar_t kAboutCaption[] = L"バージョン情報 Tuvo";

std::string NameOf(HWND control)
{
    const std::wstring text = WindowText(control);
    return std::to_string(::GetDlgCtrlID(control)) + " \"" +
           std::string(text.begin(), text.end()) + "\"";
}

bool FocusSoonOn(const TuvoProcess& tuvo, HWND control)
{
    return WaitUntil([&] { return FocusOfThreadOf(tuvo.MainWindow()) == control; }, 3000);
}

// Started, in the foreground, with the pointer resting away from the panel.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(tuvo.Panel(), nullptr);
        ASSERT_TRUE(MovePointerTo(kRest));
        ASSERT_TRUE(BringToForeground(tuvo.MainWindow()));
    }

    // Tab until the checked mode button has the focus (it is the group's one tab stop).
    void TabToTheModeButtons()
    {
        HWND radio = tuvo.Control(CheckedRadio(tuvo));
        for (int i = 0; i < 8 && FocusOfThreadOf(tuvo.MainWindow()) != radio; ++i) {
            PressKey(VK_TAB);
            WaitUntil([&] { return FocusOfThreadOf(tuvo.MainWindow()) == radio; }, 500);
        }
        ASSERT_EQ(FocusOfThreadOf(tuvo.MainWindow()), radio);
    }

    TuvoProcess tuvo;
};

TEST_F(Keyboard, TabGoesRoundTheLinkTheChosenModeButtonAndThePropertyButtonsInTemplateOrder)
{
    // The mode buttons are one group with one tab stop: the checked one. "Common" stands
    // leftmost but comes last, as in the template.
    for (int mode : {IDC_ROFF, IDC_RRIBBON}) {
        tuvo.Click(mode);
        const std::vector<HWND> round = {
            ::GetDlgItem(tuvo.MainWindow(), IDC_SYSLINK1), tuvo.Control(mode),
            tuvo.Control(IDC_PROPERTY_PEMO), tuvo.Control(IDC_PROPERTY_DEKA),
            tuvo.Control(IDC_PROPERTY_RIBBON), tuvo.Control(IDC_PROPERTY_COMMON),
        };
        const size_t n = round.size();
        size_t at = 0;
        while (at < n && round[at] != FocusOfThreadOf(tuvo.MainWindow())) {
            ++at;
        }
        ASSERT_LT(at, n) << "mode " << mode << ": the focus is on one of the tab stops";
        for (size_t step = 1; step <= n; ++step) {
            PressKey(VK_TAB);
            at = (at + 1) % n;
            EXPECT_TRUE(FocusSoonOn(tuvo, round[at]))
                << "mode " << mode << ", Tab " << step << ": wanted " << NameOf(round[at])
                << ", focus on " << NameOf(FocusOfThreadOf(tuvo.MainWindow()));
        }
        for (size_t step = 1; step <= n; ++step) {
            PressKey(VK_TAB, true);
            at = (at + n - 1) % n;
            EXPECT_TRUE(FocusSoonOn(tuvo, round[at]))
                << "mode " << mode << ", Shift+Tab " << step << ": wanted " << NameOf(round[at])
                << ", focus on " << NameOf(FocusOfThreadOf(tuvo.MainWindow()));
        }
        EXPECT_EQ(CheckedRadio(tuvo), mode) << "Tab chooses nothing";
    }
}

TEST_F(Keyboard, ArrowKeysMoveAmongTheModeButtonsAndChooseEachMode)
{
    TabToTheModeButtons();
    const struct {
        const char* key;
        WORD vk;
        int radio;
    } steps[] = {
        {"Right", VK_RIGHT, IDC_RPEMO}, {"Down", VK_DOWN, IDC_RDEKA},
        {"Right", VK_RIGHT, IDC_RRIBBON}, {"Left", VK_LEFT, IDC_RDEKA},
        {"Up", VK_UP, IDC_RPEMO},       {"Left", VK_LEFT, IDC_ROFF},
    };
    for (const auto& s : steps) {
        PressKey(s.vk);
        EXPECT_TRUE(FocusSoonOn(tuvo, tuvo.Control(s.radio)))
            << s.key << " to " << NameOf(tuvo.Control(s.radio)) << ": focus on "
            << NameOf(FocusOfThreadOf(tuvo.MainWindow()));
        EXPECT_TRUE(WaitUntil([&] { return CheckedRadio(tuvo) == s.radio; }, 3000)) << s.key;
        EXPECT_TRUE(ShowsOnlyTheOverlayOf(tuvo, s.radio)) << s.key << " to " << s.radio;
    }
}

TEST_F(Keyboard, SpaceOnAFocusedModeButtonChoosesThatMode)
{
    // A mode button gets the focus without being chosen when the user presses the mouse on it
    // and slides off before letting go; Space then chooses it.
    const struct {
        int from;
        int to;
    } steps[] = {
        {IDC_ROFF, IDC_RDEKA},
        {IDC_RDEKA, IDC_RPEMO},
        {IDC_RPEMO, IDC_RRIBBON},
        {IDC_RRIBBON, IDC_ROFF},
    };
    INPUT press{};
    press.type = INPUT_MOUSE;
    for (const auto& s : steps) {
        ASSERT_EQ(CheckedRadio(tuvo), s.from);
        HWND button = tuvo.Control(s.to);
        ASSERT_TRUE(MovePointerTo(CentreOf(RectOf(button))));
        press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        ::SendInput(1, &press, sizeof press);
        ASSERT_TRUE(FocusSoonOn(tuvo, button)) << NameOf(button);
        ASSERT_TRUE(MovePointerTo(kRest));
        press.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(1, &press, sizeof press);
        ASSERT_TRUE(ShowsOnlyTheOverlayOf(tuvo, s.from)) << "slid off " << NameOf(button);
        ASSERT_EQ(CheckedRadio(tuvo), s.from) << "slid off " << NameOf(button);

        PressKey(VK_SPACE);
        EXPECT_TRUE(WaitUntil([&] { return CheckedRadio(tuvo) == s.to; }, 3000))
            << "Space on " << NameOf(button);
        EXPECT_TRUE(ShowsOnlyTheOverlayOf(tuvo, s.to)) << "Space on " << NameOf(button);
        EXPECT_EQ(FocusOfThreadOf(tuvo.MainWindow()), button);
    }
}

TEST_F(Keyboard, EscClosesTheAboutBoxAndTheProgramGoesOnInItsModeWithTheKeyboard)
{
    TabToTheModeButtons();
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return CheckedRadio(tuvo) == IDC_RPEMO; }, 3000));
    ASSERT_TRUE(ShowsOnlyTheOverlayOf(tuvo, IDC_RPEMO));

    ::PostMessageW(tuvo.MainWindow(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const MessageBoxSeen box = WaitForMessageBox(tuvo.Pid(), kAboutCaption);
    ASSERT_NE(box.window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == box.window; }, 3000))
        << "the box takes the keyboard";

    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box.window); }, 3000)) << "Esc closes it";
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == tuvo.MainWindow(); }, 3000));
    EXPECT_TRUE(::IsWindowEnabled(tuvo.MainWindow()));
    EXPECT_TRUE(FocusSoonOn(tuvo, tuvo.Control(IDC_RPEMO)))
        << "the focus is back where it was: " << NameOf(FocusOfThreadOf(tuvo.MainWindow()));
    EXPECT_EQ(CheckedRadio(tuvo), IDC_RPEMO);
    const Point elsewhere{kRest.x - 150, kRest.y + 90};
    ASSERT_TRUE(MovePointerTo(elsewhere));
    EXPECT_TRUE(ShowsCentredOn(FindPointerHighlight(tuvo), elsewhere))
        << "the highlight goes on following: " << PlaceOf(FindPointerHighlight(tuvo));

    // The keyboard works in the main window again, and the Esc did not reach it (it would
    // have closed the program).
    PressKey(VK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return CheckedRadio(tuvo) == IDC_RDEKA; }, 3000));
    EXPECT_TRUE(ShowsOnlyTheOverlayOf(tuvo, IDC_RDEKA));
    EXPECT_TRUE(tuvo.IsRunning());
}

}  // namespace
