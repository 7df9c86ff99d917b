// A layered window given its picture with the transparency in its pixels (UpdateLayeredWindow),
// as the trail window could be shown under Wine: a red cross at 70 percent, premultiplied, the
// rest fully transparent but keeping the trail's key colour (red 0, green 0, blue 1).
//
//     pixel_alpha_probe.exe [pre|raw][-empty][-rgn][-nokey]
//
// pre: premultiplied colours; raw: full colours at alpha 178; -empty: no cross, every pixel
// transparent; -rgn: an empty window region set after the picture; -nokey: ULW_ALPHA alone.
// The window is titled "probe", stands at 300,300 for eight seconds and is then closed.
//
// Built with: x86_64-w64-mingw32-g++ -O1 -static pixel_alpha_probe.cpp -lgdi32 -luser32
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "pre";
    const int W = 400, H = 200, A = 178;
    HWND w = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                             L"STATIC", L"probe", WS_POPUP, 300, 300, W, H, nullptr, nullptr,
                             nullptr, nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    DWORD* px = static_cast<DWORD*>(bits);
    const bool pre = std::strstr(mode, "pre") != nullptr;
    const bool empty = std::strstr(mode, "empty") != nullptr;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool ink = !empty && ((y > 80 && y < 120) || (x > 180 && x < 220));
            DWORD v = 0x00000001;  // transparent, the key colour kept
            if (ink) {
                v = pre ? (static_cast<DWORD>(A) << 24) | (static_cast<DWORD>(A) << 16)
                        : (static_cast<DWORD>(A) << 24) | 0xFF0000;
            }
            px[y * W + x] = v;
        }
    }
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bmp);
    POINT src{0, 0};
    SIZE size{W, H};
    POINT dst{300, 300};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const DWORD flags = ULW_ALPHA | (std::strstr(mode, "nokey") ? 0 : ULW_COLORKEY);
    const BOOL ok = UpdateLayeredWindow(w, nullptr, &dst, &size, dc, &src, RGB(0, 0, 1), &blend,
                                        flags);
    std::printf("UpdateLayeredWindow %d\n", ok);
    if (std::strstr(mode, "rgn")) {
        std::printf("SetWindowRgn %d\n", SetWindowRgn(w, CreateRectRgn(0, 0, 0, 0), TRUE));
    }
    std::fflush(stdout);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    const DWORD end = GetTickCount() + 8000;
    MSG m;
    while (GetTickCount() < end) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&m);
        }
        Sleep(20);
    }
    return 0;
}
