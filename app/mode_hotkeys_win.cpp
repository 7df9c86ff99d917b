#include "app/mode_hotkeys.h"

#include <cwchar>

namespace {

// Win+Ctrl+Y toggles, Win+Ctrl+Shift+Y steps. Why this combination:
// - with the Windows key, a combination programs leave to the system: no office program, browser
//   or slideshow uses it, and a slideshow's own keys (B, W, digits, Ctrl+H/P/A/E/L) stay its own;
// - not Ctrl+Alt, which is AltGr on European keyboards and would take a typed character from
//   them; not a digit, not a double press;
// - Y is free with Win+Ctrl and with Win+Ctrl+Shift alike, where Windows reserves many letters
//   (Win+Ctrl+D/C/O/S/N/F/Q, Win+Ctrl+Shift+B, the Win+Alt keys) and utilities commonly ship
//   Win+Shift and Win+Alt letters as their defaults; and a press that misses Ctrl (Win+Y) or
//   Win (Ctrl+Y) does nothing an audience would see.
const UINT kModeKeyModifiers = MOD_WIN | MOD_CONTROL;
const UINT kModeKeyVirtualKey = 'Y';
const wchar_t* const kModeKeyNames[] = {L"Win+Ctrl+Y", L"Win+Ctrl+Shift+Y"};

// The identifiers, in the order of ModeKey; a program's own are 0x0000 to 0xBFFF.
const int kHotKeyIds[] = {1, 2};
const UINT kExtraModifiers[] = {0, MOD_SHIFT};

// MOD_NOREPEAT asks Windows 7 and later for one message per press; Wine ignores it (the held-key
// filter does the work there) and Windows Vista does not know it, so a refusal of the flag is
// answered by registering without it.
bool RegisterModeKey(HWND hWnd, int i)
{
    const UINT modifiers = kModeKeyModifiers | kExtraModifiers[i];
    if (::RegisterHotKey(hWnd, kHotKeyIds[i], modifiers | MOD_NOREPEAT, kModeKeyVirtualKey)) {
        return true;
    }
    return ::GetLastError() != ERROR_HOTKEY_ALREADY_REGISTERED &&
           ::RegisterHotKey(hWnd, kHotKeyIds[i], modifiers, kModeKeyVirtualKey);
}

}  // namespace

void ModeHotKeys::Register(HWND hWnd)
{
    m_hWnd = hWnd;
    for (int i = 0; i < 2; ++i) {
        m_registered[i] = RegisterModeKey(hWnd, i);
        if (!m_registered[i]) {
            const DWORD error = ::GetLastError();
            std::wprintf(L"RegisterHotKey(%ls) failed (error %lu)%ls\n", kModeKeyNames[i],
                         static_cast<unsigned long>(error),
                         error == ERROR_HOTKEY_ALREADY_REGISTERED
                             ? L": another program holds this key; choose the mode on the panel"
                             : L"");
        }
    }
}

void ModeHotKeys::Unregister()
{
    for (int i = 0; i < 2; ++i) {
        if (m_registered[i]) {
            ::UnregisterHotKey(m_hWnd, kHotKeyIds[i]);
            m_registered[i] = false;
        }
    }
}

bool ModeHotKeys::KeyOf(UINT id, ModeKey& key)
{
    if (id == static_cast<UINT>(kHotKeyIds[0])) {
        key = ModeKey::Toggle;
        return true;
    }
    if (id == static_cast<UINT>(kHotKeyIds[1])) {
        key = ModeKey::Step;
        return true;
    }
    return false;
}

bool ModeHotKeys::KeyDownNow() { return (::GetAsyncKeyState(kModeKeyVirtualKey) & 0x8000) != 0; }
