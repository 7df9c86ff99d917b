#pragma once
// RAII wrappers for GDI+: its start, held by the application for its whole run, and the flat
// interface objects that live within one drawing step, a graphics object on a device context and
// a pen. Each object is counted in GdiCensus while it exists, so the leak checks cover them too.
#include "framework/gdiplus_api.h"

class CGdiplusSession {
public:
    // Starts GDI+; where it is absent or does not start, its objects cannot be made.
    CGdiplusSession() { GdiplusApi::Startup(&m_token); }
    ~CGdiplusSession() { GdiplusApi::Shutdown(m_token); }
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

    bool Started() const { return m_token != 0; }

private:
    ULONG_PTR m_token = 0;
};

class CGdiplusGraphics {
public:
    // A graphics object drawing into hDC; empty when GDI+ could not make one.
    explicit CGdiplusGraphics(HDC hDC);
    ~CGdiplusGraphics();
    CGdiplusGraphics(const CGdiplusGraphics&) = delete;
    CGdiplusGraphics& operator=(const CGdiplusGraphics&) = delete;

    bool IsValid() const { return m_pGraphics != nullptr; }
    Gdiplus::GpGraphics* Get() const { return m_pGraphics; }

private:
    Gdiplus::GpGraphics* m_pGraphics = nullptr;
};

class CGdiplusPen {
public:
    // A solid pen of an ARGB colour (0xAARRGGBB); empty when GDI+ could not make one.
    CGdiplusPen(Gdiplus::ARGB color, Gdiplus::REAL width, Gdiplus::GpUnit unit);
    ~CGdiplusPen();
    CGdiplusPen(const CGdiplusPen&) = delete;
    CGdiplusPen& operator=(const CGdiplusPen&) = delete;

    bool IsValid() const { return m_pPen != nullptr; }
    Gdiplus::GpPen* Get() const { return m_pPen; }

private:
    Gdiplus::GpPen* m_pPen = nullptr;
};
