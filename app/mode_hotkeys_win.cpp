#include "app/mode_hotkeys.h"

#include <cwchar>

static_assert(kKeyModControl == MOD_CONTROL && kKeyModShift == MOD_SHIFT && kKeyModWin == MOD_WIN,
              "the key table's modifier bits are the system's");

namespace {

// A key's identifier is its row in the key table plus one; a program's own are 0x0000 to 0xBFFF.
int HotKeyId(std::size_t row) { return static_cast<int>(row) + 1; }

// MOD_NOREPEAT asks Windows 7 and later for one message per press; Wine ignores it (the held-key
// filter does the work there) and Windows Vista does not know it, so a refusal of the flag is
// answered by registering without it.
bool RegisterModeKey(HWND hWnd, std::size_t row)
{
    const ModeKeyBinding& binding = kModeKeyBindings[row];
    const UINT letter = static_cast<UINT>(binding.letter);
    if (::RegisterHotKey(hWnd, HotKeyId(row), binding.modifiers | MOD_NOREPEAT, letter)) {
        return true;
    }
    return ::GetLastError() != ERROR_HOTKEY_ALREADY_REGISTERED &&
           ::RegisterHotKey(hWnd, HotKeyId(row), binding.modifiers, letter);
}

}  // namespace

void ModeHotKeys::Register(HWND hWnd)
{
    m_hWnd = hWnd;
    for (std::size_t row = 0; row < kModeKeyCount; ++row) {
        m_registered[row] = RegisterModeKey(hWnd, row);
        if (!m_registered[row]) {
            const DWORD error = ::GetLastError();
            std::wprintf(L"RegisterHotKey(%ls) failed (error %lu)%ls\n", kModeKeyBindings[row].name,
                         static_cast<unsigned long>(error),
                         error == ERROR_HOTKEY_ALREADY_REGISTERED
                             ? L": another program holds this key; choose the mode on the panel"
                             : L"");
        }
    }
}

void ModeHotKeys::Unregister()
{
    for (std::size_t row = 0; row < kModeKeyCount; ++row) {
        if (m_registered[row]) {
            ::UnregisterHotKey(m_hWnd, HotKeyId(row));
            m_registered[row] = false;
        }
    }
}

bool ModeHotKeys::KeyOf(UINT id, ModeKey& key)
{
    for (std::size_t row = 0; row < kModeKeyCount; ++row) {
        if (id == static_cast<UINT>(HotKeyId(row))) {
            key = kModeKeyBindings[row].key;
            return true;
        }
    }
    return false;
}

bool ModeHotKeys::KeyDownNow() { return (::GetAsyncKeyState(kModeKeyLetter) & 0x8000) != 0; }
