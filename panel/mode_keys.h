#pragma once
// Which mode a press of the mode keys leads to. One key turns the highlight off and on again;
// the same key with Shift steps through the three modes that show something. Both remember the
// mode that was on last, whether it was chosen by a click or by a key.
#include "panel/mode_switch.h"

enum class ModeKey {
    Toggle,  // "OFF" <-> the mode that was on last ("Pemo" while none was yet)
    Step,    // "Pemo" -> "Deka" -> "Ribbon" -> "Pemo"; from "OFF", the one after the last on
};

// The mode a press of `key` leads to from `current`; `lastOn` is the mode that was on last, or
// kModeNone while none was yet.
int ModeAfterKey(ModeKey key, int current, int lastOn);

// The mode that was on last once `mode` is the panel's mode.
int LastOnModeAfter(int mode, int lastOn);
