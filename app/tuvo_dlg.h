#pragma once
// The main window: hosts the control panel, shows the link line and carries the icon.
#include "app/held_key.h"
#include "app/mode_hotkeys.h"
#include "framework/dialog.h"
#include "panel/control_dlg.h"
#include "res/resource.h"

class CTuvoDlg : public CDialog {
public:
    explicit CTuvoDlg(CWnd* pParent = nullptr);
    ~CTuvoDlg() override;

    enum { IDD = IDD_TUVO_DIALOG };

    // The main window's end: the panel's end first, while every overlay still exists.
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDisplayChange(UINT bitsPerPixel, int cx, int cy);
    void OnNMClickSyslink1(NMHDR* pNMHDR, LRESULT* pResult);
    // A mode key, pressed in whichever program has the keyboard.
    void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    void OnTimer(UINT_PTR nIDEvent);  // the held mode key's watch and the desk's
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void AddAboutItemToSystemMenu();
    void KeepOnDesk();

    CControlDlg m_dlgControl;
    ModeHotKeys m_hotKeys;
    HeldKeyFilter m_heldKey;
    HICON m_hIcon;  // a shared resource icon: never destroyed
};
