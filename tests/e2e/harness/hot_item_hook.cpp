// A hook library the end-to-end tests put into the program's user-interface thread. A version 6
// button sends BCN_HOTITEMCHANGE as the pointer enters or leaves it, but the virtual display's
// pointer does not make it do so, and a notification cannot be sent from another process: the
// hook sends it from inside, when the test sends the trigger message to the panel. Likewise a
// window's timer can only be stopped by the thread that owns it. And only the thread itself sees
// the global-key messages taken from its queue: the hook counts them where the test reads them.
#include <windows.h>
#include <commctrl.h>

#include "harness/hot_item_trigger.h"
#include "overlays/overlay_timer.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK HotItemHook(int code, WPARAM wParam,
                                                               LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == HotItemTriggerMessage()) {
            const int id = static_cast<int>(sent->wParam);
            NMBCHOTITEM notification{};
            notification.hdr.hwndFrom = ::GetDlgItem(sent->hwnd, id);
            notification.hdr.idFrom = static_cast<UINT_PTR>(id);
            notification.hdr.code = BCN_HOTITEMCHANGE;
            notification.dwFlags = static_cast<DWORD>(sent->lParam);
            ::SendMessageW(sent->hwnd, WM_NOTIFY, static_cast<WPARAM>(id),
                           reinterpret_cast<LPARAM>(&notification));
        } else if (sent->message == StopPanelTimerMessage()) {
            ::ReplyMessage(::KillTimer(sent->hwnd, IDT_FOLLOW));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

namespace {
// WM_HOTKEY messages the program's thread took from its queue since the count was last read: a
// section every process that loads this library shares, so the test reads the program's count.
volatile LONG g_hotKeys __attribute__((section(".shared"), shared)) = 0;
}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK HotKeyCountHook(int code, WPARAM wParam,
                                                                   LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        reinterpret_cast<const MSG*>(lParam)->message == WM_HOTKEY) {
        ::InterlockedIncrement(&g_hotKeys);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The count so far, and a new count from zero.
extern "C" __declspec(dllexport) LONG TakeHotKeyCount()
{
    return ::InterlockedExchange(&g_hotKeys, 0);
}
