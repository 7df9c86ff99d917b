#pragma once
// The system-wide keys that switch the mode while another program, a slideshow, has the
// keyboard: registered on the main window for as long as it exists. A key another program has
// taken already is left to it; Tuvo then runs as before and says so in its trace.
#include <windows.h>

#include "panel/mode_keys.h"

class ModeHotKeys {
public:
    ModeHotKeys() = default;
    ~ModeHotKeys() { Unregister(); }
    ModeHotKeys(const ModeHotKeys&) = delete;
    ModeHotKeys& operator=(const ModeHotKeys&) = delete;

    // Registers both keys on the window; a trace line names each one another program holds.
    void Register(HWND hWnd);
    // Gives back the keys that were registered; again is harmless.
    void Unregister();

    // The mode key that a WM_HOTKEY identifier stands for; false for another identifier.
    static bool KeyOf(UINT id, ModeKey& key);
    // Whether the key the combinations share is held down now, wherever the keyboard is. Under
    // Wine 8 a key this program has read as up reads up for up to 50 ms more (the program has no
    // keyboard input of its own to refresh it); a person's next press comes later than that.
    static bool KeyDownNow();

private:
    HWND m_hWnd = nullptr;
    bool m_registered[kModeKeyCount] = {};
};
