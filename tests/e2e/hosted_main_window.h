#pragma once
// The program's main window, with its panel and overlays, made inside the test process for the
// length of a test, with GDI+ started for it as the program starts it.
#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "app/tuvo_dlg.h"

template <typename Base>
class HostedMainWindow : public Base {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
        ASSERT_TRUE(m_main.Create(CTuvoDlg::IDD, nullptr));
        m_panel = ::FindWindowExW(m_main.m_hWnd, nullptr, L"#32770", nullptr);
        ASSERT_NE(m_panel, nullptr);
    }

    void TearDown() override
    {
        if (m_main.m_hWnd != nullptr) {
            m_main.DestroyWindow();
        }
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
    }

    CTuvoDlg m_main;
    HWND m_panel = nullptr;
    ULONG_PTR m_gdiplusToken = 0;
};
