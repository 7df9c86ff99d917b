#include "harness/hot_key_count.h"

HotKeyCount::HotKeyCount(const TuvoProcess& tuvo)
    : m_library(::LoadLibraryW(L"tuvo_hot_item_hook.dll"))
{
    if (m_library == nullptr || tuvo.Panel() == nullptr) {
        return;
    }
    const auto hook = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(::GetProcAddress(m_library, "HotKeyCountHook")));
    m_take = reinterpret_cast<LONG (*)()>(
        reinterpret_cast<void*>(::GetProcAddress(m_library, "TakeHotKeyCount")));
    if (hook == nullptr || m_take == nullptr) {
        return;
    }
    m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, hook, m_library,
                                 ::GetWindowThreadProcessId(tuvo.Panel(), nullptr));
    // The hook goes into the thread as it next reads its queue; a message it answers has been
    // read after that.
    ::SendMessageTimeoutW(tuvo.Panel(), WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
    ::PostMessageW(tuvo.Panel(), WM_NULL, 0, 0);
    ::SendMessageTimeoutW(tuvo.Panel(), WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
    Take();
}

HotKeyCount::~HotKeyCount()
{
    if (m_hook != nullptr) {
        ::UnhookWindowsHookEx(m_hook);
    }
    if (m_library != nullptr) {
        ::FreeLibrary(m_library);
    }
}

long HotKeyCount::Take() const { return m_take == nullptr ? -1 : m_take(); }
