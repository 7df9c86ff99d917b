#pragma once
// Which mode a press of the mode keys leads to. One key turns the highlight off and on again;
// the same key with Shift steps through the three modes that show something. Both remember the
// mode that was on last, whether it was chosen by a click or by a key.
#include <cstddef>

#include "panel/mode_switch.h"

enum class ModeKey {
    Toggle,  // "OFF" <-> the mode that was on last ("Pemo" while none was yet)
    Step,    // "Pemo" -> "Deka" -> "Ribbon" -> "Pemo"; from "OFF", the one after the last on
};

// Modifier bits of a global key, with the values the system's key registration takes.
constexpr unsigned kKeyModControl = 0x0002;
constexpr unsigned kKeyModShift = 0x0004;
constexpr unsigned kKeyModWin = 0x0008;

// One global key: what it does, its modifiers and letter, and its name in the trace.
struct ModeKeyBinding {
    ModeKey key;
    unsigned modifiers;
    char letter;
    const wchar_t* name;
};

// Win+Ctrl+Y toggles, Win+Ctrl+Shift+Y steps. Why this combination:
// - with the Windows key, a combination programs leave to the system: no office program, browser
//   or slideshow uses it, and a slideshow's own keys (B, W, digits, Ctrl+H/P/A/E/L) stay its own;
// - not Ctrl+Alt, which is AltGr on European keyboards and would take a typed character from
//   them; not a digit, not a double press;
// - Y is free with Win+Ctrl and with Win+Ctrl+Shift alike, where Windows reserves many letters
//   (Win+Ctrl+D/C/O/S/N/F/Q, Win+Ctrl+Shift+B, the Win+Alt keys) and utilities commonly ship
//   Win+Shift and Win+Alt letters as their defaults; and a press that misses Ctrl (Win+Y) or
//   Win (Ctrl+Y) does nothing an audience would see.
inline constexpr ModeKeyBinding kModeKeyBindings[] = {
    {ModeKey::Toggle, kKeyModWin | kKeyModControl, 'Y', L"Win+Ctrl+Y"},
    {ModeKey::Step, kKeyModWin | kKeyModControl | kKeyModShift, 'Y', L"Win+Ctrl+Shift+Y"},
};
constexpr std::size_t kModeKeyCount = sizeof(kModeKeyBindings) / sizeof(kModeKeyBindings[0]);

// The letter the mode keys share, held down for as long as either is.
constexpr char kModeKeyLetter = kModeKeyBindings[0].letter;
static_assert(kModeKeyBindings[1].letter == kModeKeyLetter,
              "a held key is watched by one letter: the mode keys share it");

// The mode a press of `key` leads to from `current`; `lastOn` is the mode that was on last, or
// kModeNone while none was yet.
int ModeAfterKey(ModeKey key, int current, int lastOn);

// The mode that was on last once `mode` is the panel's mode.
int LastOnModeAfter(int mode, int lastOn);
