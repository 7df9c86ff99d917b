#include "app/tuvo_dlg.h"

#include <cstdio>

#include "app/about_dlg.h"
#include "app/window_on_desk_win.h"
#include "framework/app.h"

namespace {
// While a mode key is held, this timer looks at the key every kHeldKeyWatchMs to see its release.
const UINT_PTR IDT_HELD_KEY = 102;

// Under Wine (8 and 10) a monitor switched off or on outside the program (xrandr, a projector's
// cable pulled) sends no WM_DISPLAYCHANGE, and Wine moves no window off a monitor that is gone: a
// window left there could be neither seen nor closed. So the main window looks at the desk
// itself this often, besides at every display change. On Windows the message comes and the
// system has already moved its windows back onto the desk: each look finds this one on a monitor
// and moves nothing.
const UINT_PTR IDT_DESK_WATCH = 103;
const UINT kDeskWatchMs = 1000;
}  // namespace

CTuvoDlg::CTuvoDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME)))
{
}

CTuvoDlg::~CTuvoDlg() = default;

BEGIN_MESSAGE_MAP(CTuvoDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_DISPLAYCHANGE()
    ON_WM_HOTKEY()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_NOTIFY(NM_CLICK, IDC_SYSLINK1, &CTuvoDlg::OnNMClickSyslink1)
END_MESSAGE_MAP()

BOOL CTuvoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddAboutItemToSystemMenu();
    // The same large image for both sizes; the system scales it down for the small one.
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_dlgControl.Create(CControlDlg::IDD, this);
    m_dlgControl.ShowWindow(SW_SHOW);  // the panel's template is not visible by itself
    m_hotKeys.Register(m_hWnd);
    SetTimer(IDT_DESK_WATCH, kDeskWatchMs, nullptr);
    return TRUE;
}

void CTuvoDlg::AddAboutItemToSystemMenu()
{
    HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (systemMenu == nullptr) {
        return;
    }
    CString aboutItem;
    aboutItem.LoadString(IDS_ABOUTBOX);
    if (aboutItem.IsEmpty()) {
        return;
    }
    ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutItem);
}

void CTuvoDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system keeps the low four bits of a command id for its own use.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

// The system tells only top-level windows of a new display mode; the panel is a child.
void CTuvoDlg::OnDisplayChange(UINT, int, int)
{
    m_dlgControl.OnDisplayChanged();
    KeepOnDesk();
}

// A main window that lies on no monitor any more comes back onto the nearest one.
void CTuvoDlg::KeepOnDesk()
{
    Rect placed;
    if (MoveOntoDesk(m_hWnd, &placed)) {
        std::printf("CTuvoDlg::KeepOnDesk() moved the window onto a monitor at (%d, %d)\n",
                    placed.left, placed.top);
    }
}

// Handled here, in the main window, so a key works while a box of Tuvo's is open too. The panel
// takes it as a click on that mode's button; nothing here activates a window of Tuvo's, and the
// program that has the keyboard keeps it.
void CTuvoDlg::OnHotKey(UINT nHotKeyId, UINT, UINT)
{
    ModeKey key;
    if (!ModeHotKeys::KeyOf(nHotKeyId, key)) {
        return;
    }
    const bool isNewPress = m_heldKey.OnKeyMessage(static_cast<std::uint32_t>(::GetMessageTime()),
                                                   ModeHotKeys::KeyDownNow(),
                                                   static_cast<std::uint32_t>(::GetTickCount()));
    if (m_heldKey.Watching()) {
        SetTimer(IDT_HELD_KEY, kHeldKeyWatchMs, nullptr);
    }
    if (isNewPress) {
        m_dlgControl.OnModeKey(key);
    }
}

void CTuvoDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_DESK_WATCH) {
        KeepOnDesk();
        return;
    }
    if (nIDEvent != IDT_HELD_KEY) {
        Default();
        return;
    }
    if (!m_heldKey.OnWatch(ModeHotKeys::KeyDownNow(),
                           static_cast<std::uint32_t>(::GetTickCount()))) {
        KillTimer(IDT_HELD_KEY);
    }
}

// Also when the window is closed while a box of Tuvo's is open: the keys go with the window.
void CTuvoDlg::OnDestroy()
{
    m_hotKeys.Unregister();
    KillTimer(IDT_HELD_KEY);
    KillTimer(IDT_DESK_WATCH);
    CDialog::OnDestroy();
}

void CTuvoDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CTuvoDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// The link line is the maker's credit only: a click opens nothing.
void CTuvoDlg::OnNMClickSyslink1(NMHDR*, LRESULT* pResult) { *pResult = 0; }

BOOL CTuvoDlg::DestroyWindow()
{
    // The modal loop has ended and nothing is destroyed yet. Destroying the main window would
    // first destroy the windows it owns, the trail among them, and only then tell the main
    // window; so the panel ends here, once, in its own order: the pointer highlight, the lens,
    // the panel's timer, the trail, then the panel itself.
    m_dlgControl.DestroyWindow();
    return CDialog::DestroyWindow();
}
