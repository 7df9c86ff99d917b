#pragma once
// Counts the global-key messages (WM_HOTKEY) the program's window thread takes from its queue,
// through the hook library put into that thread; the program itself shows only what it did
// with them.
#include <windows.h>

#include "harness/tuvo_process.h"

class HotKeyCount {
public:
    explicit HotKeyCount(const TuvoProcess& tuvo);
    ~HotKeyCount();
    HotKeyCount(const HotKeyCount&) = delete;
    HotKeyCount& operator=(const HotKeyCount&) = delete;

    bool Counting() const { return m_hook != nullptr && m_take != nullptr; }
    // The messages counted since the last Take (or since counting began).
    long Take() const;

private:
    HMODULE m_library = nullptr;
    HHOOK m_hook = nullptr;
    LONG(*m_take)() = nullptr;
};
