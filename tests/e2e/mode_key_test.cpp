// The mode keys in a talk: a full-screen window of this test program stands in for a slideshow
// and holds the keyboard, and keys pressed as a keyboard would press them (SendInput) switch
// Tuvo's mode without taking the keyboard from it. And while the slideshow hides the pointer,
// the disc and the lens hide with it.
#include <gtest/gtest.h>
#include <windows.h>
#include <versionhelpers.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/console_reader.h"
#include "harness/desk.h"
#include "harness/hot_key_count.h"
#include "harness/needs.h"
#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

const Point kRest = OnThisDesk(Point{1300, 600});  // over the slide, away from the panel
const WORD kLetter = 'Y';      // Win+Ctrl+Y toggles, Win+Ctrl+Shift+Y steps
const wchar_t kTakenLine[] =
    L"RegisterHotKey(Win+Ctrl+Y) failed (error 1409): another program holds this key; choose "
    L"the mode on the panel";

enum class Key { Toggle, Step };

// The primary screen, which the slideshow fills.
RECT ScreenRect() { return WindowRect(::GetDesktopWindow()); }

// The modifiers of a mode key: down before its letter, up after it.
void HoldModifiers(Key key, bool down)
{
    if (down) {
        SendKeyStrokes({{VK_LWIN, true}, {VK_CONTROL, true}});
        if (key == Key::Step) {
            SendKeyStrokes({{VK_SHIFT, true}});
        }
        return;
    }
    if (key == Key::Step) {
        SendKeyStrokes({{VK_SHIFT, false}});
    }
    SendKeyStrokes({{VK_CONTROL, false}, {VK_LWIN, false}});
}

// A press as a presenter makes it: the modifiers held, the letter pressed and let go.
void PressModeKey(Key key)
{
    HoldModifiers(key, true);
    SendKeyStrokes({{kLetter, true}, {kLetter, false}});
    HoldModifiers(key, false);
}

// Wine 8 keeps a key that a program read as up as up for that program for 50 ms, unless the
// program itself has had keyboard input since; Tuvo, whose windows never have the keyboard, may
// so read a key pressed within 50 ms of its last look as not pressed. A person's keys come
// slower than that; so do the keys of this test.
const DWORD kPersonsKeyGapMs = 80;

// Waits until a person could press the next key: the keys are paced, not the checks.
void NextKeyGap()
{
    const DWORD since = ::GetTickCount();
    WaitUntil([&] { return ::GetTickCount() - since >= kPersonsKeyGapMs; }, 1000);
}

// The keyboard's own pace for a held key (the user's settings): the wait before the first
// repeat and between repeats.
struct RepeatPace {
    DWORD delayMs;
    DWORD periodMs;
};
RepeatPace KeyboardRepeatPace()
{
    int delay = 1;   // 0..3: 250 ms to 1 s
    DWORD speed = 31;  // 0..31: about 2.5 to 30 repeats a second
    ::SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    ::SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    return RepeatPace{static_cast<DWORD>(250 * (delay + 1)),
                      static_cast<DWORD>(1000.0 / (2.5 + speed * 27.5 / 31))};
}

// Lets the keyboard's time pass, as a held key does between its key-downs.
void LetKeyboardTimePass(DWORD ms)
{
    const DWORD since = ::GetTickCount();
    WaitUntil([&] { return ::GetTickCount() - since >= ms; }, ms + 1000);
}

// Tuvo running, a slideshow over the whole screen in front of it with the keyboard, and the
// pointer resting on the slide.
struct Talk {
    // With the panel in sight, the slideshow covers the screen left of Tuvo's window only, and
    // the pointer rests on the panel, where every overlay hides.
    enum Desk { PointerOnTheSlide, PointerOnThePanel };

    explicit Talk(const TuvoStart& start = {}, Desk desk = PointerOnTheSlide)
        : tuvo(start),
          rest(desk == PointerOnTheSlide || tuvo.Panel() == nullptr
                   ? kRest
                   : Point{RectOf(tuvo.Panel()).left + 5, RectOf(tuvo.Panel()).top + 5}),
          slideshow(L"Slideshow",
                    desk == PointerOnTheSlide || tuvo.MainWindow() == nullptr
                        ? ScreenRect()
                        : RECT{0, 0, RectOf(tuvo.MainWindow()).left, ScreenRect().bottom},
                    std::vector<std::wstring>{L"A slide"})
    {
    }

    bool Ready()
    {
        return tuvo.Panel() != nullptr && MovePointerTo(rest) &&
               BringToForeground(slideshow.Handle()) &&
               WaitUntil([&] { return FocusOfThreadOf(slideshow.Handle()) ==
                                      slideshow.Handle(); }, 3000) &&
               Settled();
    }

    // Under Wine, when the pointer comes into a window (an overlay shown under it, a move) or
    // the focus changes, the program that owns the window takes the key state afresh from the X
    // server as it reads its next events; the X server knows nothing of keys sent with
    // SendInput, so keys held across that moment read as let go and a key press made then is
    // lost. A real keyboard's keys the X server knows. Before keys are pressed, both programs
    // read their events: Tuvo's thread has handled what was posted to it, and the slideshow's a
    // message sent to it.
    bool Settled()
    {
        return tuvo.HandledWhatWasPosted() &&
               ::SendMessageTimeoutW(slideshow.Handle(), WM_NULL, 0, 0, SMTO_BLOCK, 5000,
                                     nullptr) != 0;
    }

    // What is wrong with who has the keyboard, or empty: the slideshow must keep it, and no
    // window of Tuvo's may be active.
    std::string KeyboardFault() const
    {
        if (::GetForegroundWindow() != slideshow.Handle()) {
            return "the slideshow is no longer the foreground window";
        }
        if (FocusOfThreadOf(slideshow.Handle()) != slideshow.Handle()) {
            return "the slideshow lost the keyboard focus";
        }
        if (!IsNotActive(tuvo.MainWindow()) || !IsNotActive(tuvo.Panel())) {
            return "a window of Tuvo's is active";
        }
        return "";
    }

    TuvoProcess tuvo;
    Point rest;
    TestWindow slideshow;
};

}  // namespace

TEST(ModeKey, SwitchesEveryModeInOrderAndBackWhileTheSlideshowKeepsTheKeyboard)
{
    Talk talk(WithTraceConsole());
    ASSERT_TRUE(talk.Ready());
    const struct {
        Key key;
        int radio;
    } steps[] = {
        {Key::Toggle, IDC_RPEMO},  {Key::Step, IDC_RDEKA},   {Key::Step, IDC_RRIBBON},
        {Key::Step, IDC_RPEMO},    {Key::Toggle, IDC_ROFF},  {Key::Step, IDC_RDEKA},
        {Key::Toggle, IDC_ROFF},   {Key::Toggle, IDC_RDEKA}, {Key::Step, IDC_RRIBBON},
        {Key::Toggle, IDC_ROFF},
    };
    std::vector<std::wstring> expectedTrace;
    for (const auto& s : steps) {
        const char* what = s.key == Key::Toggle ? "toggle to " : "step to ";
        ASSERT_TRUE(talk.Settled());
        PressModeKey(s.key);
        ASSERT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == s.radio; }, 3000))
            << what << ModeName(s.radio) << ", the panel shows " << ModeName(CheckedRadio(talk.tuvo));
        EXPECT_TRUE(ShowsOnlyTheOverlayOf(talk.tuvo, s.radio)) << what << ModeName(s.radio);
        EXPECT_EQ(talk.KeyboardFault(), "") << what << ModeName(s.radio);
        expectedTrace.push_back(ModeButtonOf(s.radio)->clickTrace);
        NextKeyGap();
    }
    EXPECT_EQ(talk.slideshow.KeyDowns(kLetter), 0) << "the slideshow was handed the letter";

    // The trace is a click's: the mode button's own line, one per key.
    std::vector<std::wstring> lines;
    EXPECT_TRUE(WaitUntil([&] {
        lines = ConsoleLinesOf(talk.tuvo.Pid(), expectedTrace.back());
        std::vector<std::wstring> modeLines;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(modeLines),
                     [](const std::wstring& l) { return l.rfind(L"CControlDlg::", 0) == 0; });
        return modeLines == expectedTrace;
    }, 5000)) << "console shows " << lines.size() << " lines";
}

// The keys of these that read up now, by their virtual-key codes; empty when all read down.
std::string KeysUp(std::initializer_list<WORD> keys)
{
    std::string up;
    for (WORD k : keys) {
        if ((::GetAsyncKeyState(k) & 0x8000) == 0) {
            up += (up.empty() ? "" : ", ") + std::to_string(k);
        }
    }
    return up;
}

// Held with the pointer on the panel, where no overlay shows, from "Deka" to "Ribbon", whose
// windows exist already. Under Wine a window that appears, or is made, makes Wine take the key
// state afresh from the X server, which knows of real key presses only, not of keys sent with
// SendInput: the keys this test holds would read as let go, and the repeats would make no key
// messages at all.
TEST(ModeKey, AKeyHeldDownSwitchesOnceThoughItsRepeatsArrive)
{
    Talk talk({}, Talk::PointerOnThePanel);
    ASSERT_TRUE(talk.Ready());
    for (Key key : {Key::Toggle, Key::Step}) {
        ASSERT_TRUE(talk.Settled());
        PressModeKey(key);
        NextKeyGap();
    }
    ASSERT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == IDC_RDEKA; }, 3000));
    ASSERT_TRUE(talk.Settled());

    HoldModifiers(Key::Step, true);
    SendKeyStrokes({{kLetter, true}});
    ASSERT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == IDC_RRIBBON; }, 3000));
    // The keyboard repeats a held key at its own pace: a key-down each time, the key never let
    // go between.
    const RepeatPace pace = KeyboardRepeatPace();
    LetKeyboardTimePass(pace.delayMs);
    for (int i = 0; i < 4; ++i) {
        SendKeyStrokes({{kLetter, true}});
        LetKeyboardTimePass(pace.periodMs);
    }
    ASSERT_TRUE(talk.tuvo.HandledWhatWasPosted());
    EXPECT_EQ(KeysUp({VK_LWIN, VK_CONTROL, VK_SHIFT, kLetter}), "")
        << "the platform let go of keys held: the repeats made no key messages";
    EXPECT_EQ(CheckedRadio(talk.tuvo), IDC_RRIBBON)
        << "switched on a repeat to " << ModeName(CheckedRadio(talk.tuvo));
    SendKeyStrokes({{kLetter, false}});
    HoldModifiers(Key::Step, false);
    ASSERT_TRUE(talk.tuvo.HandledWhatWasPosted());
    EXPECT_EQ(CheckedRadio(talk.tuvo), IDC_RRIBBON);
    EXPECT_EQ(talk.KeyboardFault(), "");
}

// A press, its repeats and its release made faster than the program reads them, as the
// keyboard's driver can deliver them to a busy program: still one switch.
TEST(ModeKey, APressAndItsRepeatsReadTogetherSwitchOnce)
{
    Talk talk;
    ASSERT_TRUE(talk.Ready());
    // Both programs have read their events (the pointer's arrival, the focus) before the keys
    // go in, so neither takes the key state afresh while they are held.
    ASSERT_TRUE(talk.Settled());
    HoldModifiers(Key::Step, true);
    SendKeyStrokes({{kLetter, true}, {kLetter, true}, {kLetter, true}, {kLetter, true},
                    {kLetter, true}, {kLetter, false}});
    HoldModifiers(Key::Step, false);
    ASSERT_TRUE(talk.tuvo.HandledWhatWasPosted());
    EXPECT_EQ(CheckedRadio(talk.tuvo), IDC_RPEMO) << ModeName(CheckedRadio(talk.tuvo));
    NextKeyGap();
    ASSERT_TRUE(talk.Settled());
    PressModeKey(Key::Step);
    EXPECT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == IDC_RDEKA; }, 3000))
        << "the next press steps on; the panel shows " << ModeName(CheckedRadio(talk.tuvo));
}

// Another program holds Win+Ctrl+Y: Tuvo starts as before, says so in its trace, works by
// clicks, and keeps the key it could register.
TEST(ModeKey, AKeyTakenByAnotherProgramLeavesTuvoWorkingAndSaysSo)
{
    struct TakenKey {
        TakenKey() : ok(::RegisterHotKey(nullptr, 7, MOD_WIN | MOD_CONTROL, kLetter) != FALSE) {}
        ~TakenKey() { ::UnregisterHotKey(nullptr, 7); }
        bool ok;
    } taken;
    ASSERT_TRUE(taken.ok) << "this test could not take the key itself: " << ::GetLastError();

    Talk talk(WithTraceConsole());
    ASSERT_TRUE(talk.Ready());
    EXPECT_TRUE(WaitUntil([&] {
        const auto lines = ConsoleLinesOf(talk.tuvo.Pid(), kTakenLine);
        return std::find(lines.begin(), lines.end(), kTakenLine) != lines.end();
    }, 5000)) << "no trace line says the key is taken";

    talk.tuvo.Click(IDC_RPEMO);
    ASSERT_TRUE(ShowsOnlyTheOverlayOf(talk.tuvo, IDC_RPEMO)) << "the panel works by clicks";
    ASSERT_TRUE(BringToForeground(talk.slideshow.Handle()));

    ASSERT_TRUE(talk.Settled());
    PressModeKey(Key::Toggle);
    MSG msg{};
    EXPECT_TRUE(WaitUntil([&] {
        return ::PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != FALSE;
    }, 3000)) << "the key's holder did not get it";
    ASSERT_TRUE(talk.tuvo.HandledWhatWasPosted());
    EXPECT_EQ(CheckedRadio(talk.tuvo), IDC_RPEMO) << "Tuvo acted on a key it does not hold";

    NextKeyGap();
    ASSERT_TRUE(talk.Settled());
    PressModeKey(Key::Step);
    EXPECT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == IDC_RDEKA; }, 3000))
        << "the step key, not taken, still works";
    EXPECT_TRUE(talk.tuvo.IsRunning());
}

// The slideshow hides the pointer (ShowCursor(FALSE) on its thread, as it does after a few idle
// seconds): the disc and the lens hide within a few beats, and show again when it shows it.
TEST(ModeKey, DiscAndLensHideWhileTheSlideshowHidesThePointer)
{
    Talk talk;
    ASSERT_TRUE(talk.Ready());
    const struct {
        Key key;
        int radio;
        HWND (*find)(const TuvoProcess&);
    } modes[] = {
        {Key::Toggle, IDC_RPEMO, &FindPointerHighlight},
        {Key::Step, IDC_RDEKA, &FindLens},
    };
    for (const auto& m : modes) {
        // The overlay shown again under the pointer has Wine take the key state afresh: both
        // programs read their events before the next key.
        ASSERT_TRUE(talk.Settled());
        PressModeKey(m.key);
        ASSERT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == m.radio; }, 3000))
            << ModeName(m.radio) << ", the panel shows " << ModeName(CheckedRadio(talk.tuvo));
        ASSERT_TRUE(ShowsOnlyTheOverlayOf(talk.tuvo, m.radio)) << ModeName(m.radio);
        HWND overlay = m.find(talk.tuvo);
        ASSERT_NE(overlay, nullptr);

        talk.slideshow.ShowPointer(false);
        EXPECT_TRUE(HidesSoon(overlay)) << ModeName(m.radio) << " stays on a hidden pointer";
        talk.slideshow.ShowPointer(true);
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(overlay) != FALSE; }, 3000))
            << ModeName(m.radio) << " did not come back with the pointer";
        NextKeyGap();
    }
}

// The keys are the main window's: they work while a box of Tuvo's waits for its answer, and go
// with the window when the program ends with the box still open.
TEST(ModeKey, WorksWhileABoxIsOpenAndIsGivenBackWhenTheProgramEndsOverIt)
{
    Talk talk;
    ASSERT_TRUE(talk.Ready());
    talk.tuvo.PostClick(IDC_PROPERTY_COMMON);
    const MessageBoxSeen box =
        WaitForMessageBox(talk.tuvo.Pid(), L"Tuvo", talk.tuvo.MainWindow());
    ASSERT_NE(box.window, nullptr);
    ASSERT_TRUE(BringToForeground(talk.slideshow.Handle()));

    ASSERT_TRUE(talk.Settled());
    PressModeKey(Key::Toggle);
    EXPECT_TRUE(WaitUntil([&] { return CheckedRadio(talk.tuvo) == IDC_RPEMO; }, 3000))
        << "the panel shows " << ModeName(CheckedRadio(talk.tuvo));
    EXPECT_TRUE(ShowsOnlyTheOverlayOf(talk.tuvo, IDC_RPEMO));
    EXPECT_TRUE(::IsWindow(box.window)) << "the box is still waiting";

    // Ended as the system ends it at logoff or from its console, the box still open.
    const DWORD thread = ::GetWindowThreadProcessId(talk.tuvo.MainWindow(), nullptr);
    ASSERT_TRUE(::PostThreadMessageW(thread, WM_QUIT, 0, 0));
    ASSERT_TRUE(talk.tuvo.WaitForExit(15000));
    const BOOL taken = ::RegisterHotKey(nullptr, 8, MOD_WIN | MOD_CONTROL, kLetter);
    EXPECT_TRUE(taken) << "the key is still held: " << ::GetLastError();
    ::UnregisterHotKey(nullptr, 8);
}

// Windows 7 and later give a key registered with MOD_NOREPEAT one WM_HOTKEY however long it is
// held; Wine ignores the flag and posts one per key-down (the program's own filter keeps it to one
// switch there, AKeyHeldDownSwitchesOnceThoughItsRepeatsArrive). Held on the panel, as there.
TEST(ModeKey, OnWindowsAHeldKeyGivesOneHotKeyMessage)
{
    SKIP_UNLESS(NeedsWindows("MOD_NOREPEAT, which Wine ignores"));
    if (!::IsWindows7OrGreater()) {
        GTEST_SKIP() << "needs Windows 7 or later (Vista has no MOD_NOREPEAT)";
    }
    Talk talk({}, Talk::PointerOnThePanel);
    ASSERT_TRUE(talk.Ready());
    const HotKeyCount hotKeys(talk.tuvo);
    ASSERT_TRUE(hotKeys.Counting()) << "the hook library could not go into the program";
    ASSERT_TRUE(talk.Settled());

    HoldModifiers(Key::Step, true);
    SendKeyStrokes({{kLetter, true}});
    const RepeatPace pace = KeyboardRepeatPace();
    LetKeyboardTimePass(pace.delayMs);
    for (int i = 0; i < 4; ++i) {
        SendKeyStrokes({{kLetter, true}});
        LetKeyboardTimePass(pace.periodMs);
    }
    SendKeyStrokes({{kLetter, false}});
    HoldModifiers(Key::Step, false);
    ASSERT_TRUE(talk.tuvo.HandledWhatWasPosted());
    EXPECT_EQ(hotKeys.Take(), 1) << "WM_HOTKEY messages for a press and four repeats";
    EXPECT_EQ(CheckedRadio(talk.tuvo), IDC_RPEMO) << ModeName(CheckedRadio(talk.tuvo));
    EXPECT_EQ(talk.KeyboardFault(), "");
}
