#pragma once
// The program's main window, with its panel and overlays, made inside the test process for the
// length of a test, with GDI+ started for it as the program starts it.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "app/tuvo_dlg.h"
#include "framework/gdiplus_objects.h"

template <typename Base>
class HostedMainWindow : public Base {
protected:
    void SetUp() override
    {
        m_gdiplus = std::make_unique<CGdiplusSession>();
        ASSERT_TRUE(m_main.Create(CTuvoDlg::IDD, nullptr));
        m_panel = ::FindWindowExW(m_main.m_hWnd, nullptr, L"#32770", nullptr);
        ASSERT_NE(m_panel, nullptr);
    }

    void TearDown() override
    {
        if (m_main.m_hWnd != nullptr) {
            m_main.DestroyWindow();
        }
        m_gdiplus.reset();
    }

    CTuvoDlg m_main;
    HWND m_panel = nullptr;
    std::unique_ptr<CGdiplusSession> m_gdiplus;
};
