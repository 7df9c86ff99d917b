#pragma once
// A plain top-level window owned by the test, on a thread of its own that serves its messages:
// the companion program's window (by its title), or a window to click through an overlay.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestWindow {
public:
    TestWindow(const std::wstring& title, const RECT& rect, bool visible = true);
    // A window showing lines of text, like a page being presented; `checkered`, over squares of
    // several colours, so that a translucent or magnified picture above it shows what it does.
    TestWindow(const std::wstring& title, const RECT& rect, std::vector<std::wstring> lines,
               bool checkered = false);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    void Show();
    void Hide();
    // Moves the window to the top of the Z-order without activating it: of the ordinary
    // windows, or with topMost of all windows (it then stays top-most).
    void Raise(bool topMost = false);
    // Minimised and restored again, as a user would, neither taking the activation.
    void Minimise();
    void Restore();
    // Left-button presses the window received.
    int Clicks() const { return m_clicks.load(); }
    // Paint requests the window received: another program that invalidates every window on the
    // desktop makes them rise.
    int Paints() const { return m_paints.load(); }
    // Hides or shows the pointer as a slideshow does, with ShowCursor on the window's own thread
    // (the system counts it for that thread); returns once that is done.
    void ShowPointer(bool show);
    // A window of lines or squares paints this part of its client area pure black from now on,
    // as black text or a black slide shows it.
    void PaintBlack(const RECT& part);
    // Has the shell tell the window of every top-level window it gives a taskbar button
    // (HSHELL_WINDOWCREATED); false where the shell does not (under Wine it tells nothing).
    bool ListenToTheShell();
    // The windows the shell told of so far, in order.
    std::vector<HWND> ShellWindowsCreated() const;
    // Key-down messages of this virtual key the window received, repeats included.
    int KeyDowns(BYTE virtualKey) const { return m_keyDowns[virtualKey].load(); }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Run(std::wstring title, RECT rect, bool visible);

    void Paint(HWND hWnd);
    void PaintSquares(HWND hWnd, HDC dc);

    std::vector<std::wstring> m_lines;
    bool m_checkered = false;
    RECT m_black{};
    mutable std::mutex m_shellMutex;
    std::vector<HWND> m_shellWindows;
    bool m_listening = false;
    std::thread m_thread;
    HANDLE m_ready = nullptr;
    HWND m_hWnd = nullptr;
    DWORD m_threadId = 0;
    std::atomic<int> m_clicks{0};
    std::atomic<int> m_paints{0};
    std::atomic<int> m_keyDowns[256] = {};
};
