// Mode "Deka" with the platform's own magnifier, where the platform offers one: the lens's
// picture, what its black colour key does over black content, and the 32-bit build on 64-bit
// Windows, whose magnifier the platform does not offer to 32-bit programs. No Wine offers a
// magnifier that works, so these run on Windows only; the picture path under Wine goes through the
// tests' stand-in (lens_magnifier_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "harness/desk.h"
#include "harness/needs.h"
#include "harness/overlay_windows.h"
#include "harness/screen_capture.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

bool RunsUnderWow64()
{
    BOOL wow64 = FALSE;
    return ::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}

// Which build runs on which Windows, for the report.
std::string BuildAndSystem()
{
    if (sizeof(void*) == 8) {
        return "the 64-bit build on 64-bit Windows";
    }
    return RunsUnderWow64() ? "the 32-bit build on 64-bit Windows"
                            : "the 32-bit build on 32-bit Windows";
}

std::string NeedsTheMagnifier()
{
    const std::string windows = NeedsWindows("the Magnification API (no Wine has one that works)");
    if (!windows.empty()) {
        return windows;
    }
    return RunsUnderWow64()
               ? "needs a build the platform offers the magnifier to (this is " + BuildAndSystem() +
                     ": LensOnWindows.The32BitBuildOn64BitWindows)"
               : std::string();
}

// Colours closer than this are the same: the screen's pixels pass through the magnifier's
// scaling, which may round them.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// The screen's colour at p, or at a pixel next to it: a pixel at a square's edge, scaled, may
// take either side's colour.
bool NearAround(const ScreenCapture& screen, Point p, COLORREF seen)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (Near(screen.At(Point{p.x + dx, p.y + dy}), seen)) {
                return true;
            }
        }
    }
    return false;
}

// The lens's pixels with the pointer at p, against the screen before the lens showed: how many
// show the screen around p at twice the size (`magnified`), how many the screen beneath the lens
// at their own place (`beneath`; a pixel may match both where the colours agree), and how many
// neither. The patch the magnifier leaves clear around the pointer (MS_CLIPAROUNDCURSOR) is left
// out.
struct LensPixels {
    int all = 0;
    int magnified = 0;
    int beneath = 0;
    int neither = 0;
    std::string firstNeither;

    bool MostlyMagnified() const { return magnified >= all * 95 / 100; }
    bool MostlyBeneath() const { return beneath >= all * 95 / 100; }
    std::string Counts() const
    {
        return std::to_string(magnified) + " of " + std::to_string(all) +
               " pixels show the screen magnified twice, " + std::to_string(beneath) +
               " the screen beneath, " + std::to_string(neither) + " neither" +
               (firstNeither.empty() ? "" : "; first of neither: " + firstNeither);
    }
};

LensPixels Compare(const ScreenCapture& before, const ScreenCapture& after, Point p,
                   const Rect& part)
{
    const Rect lens = LensAt(p);
    const int clear = 2 * ::GetSystemMetrics(SM_CXCURSOR);
    LensPixels seen;
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const Point onScreen{lens.left + x, lens.top + y};
            if (std::abs(onScreen.x - p.x) < clear && std::abs(onScreen.y - p.y) < clear) {
                continue;
            }
            ++seen.all;
            const Point source{p.x - lens.Width() / 4 + x / 2, p.y - lens.Height() / 4 + y / 2};
            const COLORREF shown = after.At(onScreen);
            const bool magnified = NearAround(before, source, shown);
            const bool beneath = Near(before.At(onScreen), shown);
            seen.magnified += magnified ? 1 : 0;
            seen.beneath += beneath ? 1 : 0;
            if (!magnified && !beneath && seen.neither++ == 0) {
                seen.firstNeither = "lens pixel " + Where(Point{x, y}) + " shows colour " +
                                    std::to_string(shown) + ", the screen there " +
                                    std::to_string(before.At(source)) + " (at " + Where(source) +
                                    ")";
            }
        }
    }
    return seen;
}

// A place for the lens on the primary monitor's work area, clear of Tuvo's own window (where
// the lens hides).
Point PlaceClearOf(HWND mainWindow)
{
    const Rect area = WorkArea();
    const Rect tuvo = RectOf(mainWindow);
    for (const Point p : {CentreOf(area), Point{area.left + area.Width() / 3, CentreOf(area).y},
                          Point{area.left + 2 * area.Width() / 3, CentreOf(area).y}}) {
        const Rect lens = LensAt(p);
        const bool overlaps = lens.left < tuvo.right && tuvo.left < lens.right &&
                              lens.top < tuvo.bottom && tuvo.top < lens.bottom;
        if (!overlaps) {
            return p;
        }
    }
    return CentreOf(area);
}

// Tuvo and a page of coloured squares (no pure black) under the place the lens will show, the
// screen read before the lens shows, then the lens at that place.
struct LensOverAPattern {
    LensOverAPattern()
        : place(PlaceClearOf(tuvo.MainWindow())),
          page(L"Pattern", PatternRect(place), std::vector<std::wstring>{L" "}, true)
    {
    }

    static RECT PatternRect(Point p)
    {
        const Rect lens = LensAt(p);
        return RECT{lens.left - 40, lens.top - 40, lens.right + 40, lens.bottom + 40};
    }

    // The screen as it is now (the lens hidden), then the lens shown at the place.
    bool ShowTheLens()
    {
        if (tuvo.Panel() == nullptr || !MovePointerTo(place)) {
            return false;
        }
        page.Raise();
        const auto settled = SettledScreen();
        if (!settled) {
            return false;
        }
        before = *settled;
        lens = ChooseDekaAndSeeTheLensAt(tuvo, place);
        return lens != nullptr;
    }

    // The lens's pixels in `part` (lens coordinates) once its picture has settled.
    LensPixels Seen(const Rect& part)
    {
        LensPixels pixels;
        WaitUntil(
            [&] {
                pixels = Compare(before, ScreenCapture(), place, part);
                return pixels.neither == 0;
            },
            3000);
        return pixels;
    }

    TuvoProcess tuvo;
    Point place;
    TestWindow page;
    ScreenCapture before;
    HWND lens = nullptr;
};

}  // namespace

TEST(LensOnWindows, ShowsTheScreenAroundThePointerTwiceAsLarge)
{
    SKIP_UNLESS(NeedsTheMagnifier());
    LensOverAPattern desk;
    ASSERT_TRUE(desk.ShowTheLens());
    ASSERT_NE(::FindWindowExW(desk.lens, nullptr, L"Magnifier", nullptr), nullptr)
        << "no magnifier control in the lens";
    const Rect lens = LensAt(desk.place);
    const LensPixels seen = desk.Seen(Rect{0, 0, lens.Width(), lens.Height()});
    ::testing::Test::RecordProperty("magnified", seen.magnified);
    ::testing::Test::RecordProperty("beneath", seen.beneath);
    ::testing::Test::RecordProperty("of", seen.all);
    if (!seen.MostlyMagnified()) {
        ScreenCapture().SaveBmp(ScreenshotPath(L"lens-on-windows.bmp"));
    }
    EXPECT_TRUE(seen.MostlyMagnified()) << seen.Counts();
}

// Black text on a slide: the lens keys its picture's pure black out, so the screen beneath the
// lens shows there at its normal size. What Windows shows is recorded either way.
TEST(LensOnWindows, OverPureBlackShowsTheScreenBeneathTheLens)
{
    SKIP_UNLESS(NeedsTheMagnifier());
    LensOverAPattern desk;
    // Black right of and below the pointer, where neither the pointer's patch nor the black's own
    // place in the lens lies: the lens shows source (dx, dy) from the pointer at (2 dx, 2 dy).
    POINT page{0, 0};
    ::ClientToScreen(desk.page.Handle(), &page);
    const Point p = desk.place;
    desk.page.PaintBlack(RECT{p.x + 50 - page.x, p.y + 25 - page.y, p.x + 80 - page.x,
                              p.y + 45 - page.y});
    ASSERT_TRUE(desk.ShowTheLens());
    const Rect lens = LensAt(p);
    // The black's part of the lens, a pixel or two inside: source (p.x + 50, p.y + 25)-(p.x + 80,
    // p.y + 45), twice the size.
    const Rect black{lens.Width() / 2 + 102, lens.Height() / 2 + 52, lens.Width() / 2 + 158,
                     lens.Height() / 2 + 88};
    ASSERT_LE(black.right, lens.Width());
    ASSERT_LE(black.bottom, lens.Height());
    const LensPixels seen = desk.Seen(black);
    // The pattern has no black: the screen beneath there is never the black magnified.
    const char* what = seen.MostlyBeneath()     ? "the screen beneath the lens"
                       : seen.MostlyMagnified() ? "black"
                                                : "something else";
    ::testing::Test::RecordProperty("black_shows", what);
    std::cout << "Over pure black the lens shows " << what << ": " << seen.Counts() << "\n";
    if (!seen.MostlyBeneath()) {
        ScreenCapture().SaveBmp(ScreenshotPath(L"lens-over-black-on-windows.bmp"));
    }
    EXPECT_TRUE(seen.MostlyBeneath()) << "over pure black the lens shows " << what << ": "
                                      << seen.Counts();
}

// The platform offers the magnifier to 64-bit programs only on 64-bit Windows: the 32-bit lens
// there starts no magnifier, or one that shows nothing. Whichever, it must not cover the screen
// with a box: it shows the screen beneath it, or the magnified picture if the platform gives one.
TEST(LensOnWindows, The32BitBuildOn64BitWindows)
{
    SKIP_UNLESS(NeedsWindows("a 64-bit Windows (under Wine the lens has no magnifier at all)"));
    const std::string which = BuildAndSystem();
    std::cout << "This is " << which << "\n";
    ::testing::Test::RecordProperty("case", which);
    if (!RunsUnderWow64()) {
        GTEST_SKIP() << "needs the 32-bit build on 64-bit Windows (this is " << which << ")";
    }
    LensOverAPattern desk;
    ASSERT_TRUE(desk.ShowTheLens());
    const bool control = ::FindWindowExW(desk.lens, nullptr, L"Magnifier", nullptr) != nullptr;
    const Rect lens = LensAt(desk.place);
    const LensPixels seen = desk.Seen(Rect{0, 0, lens.Width(), lens.Height()});
    const std::string what = seen.MostlyMagnified() ? "a magnified picture"
                             : seen.MostlyBeneath() ? "the screen beneath, unmagnified"
                                                    : "something else";
    ::testing::Test::RecordProperty("lens_shows", what);
    std::cout << "The 32-bit lens " << (control ? "made" : "made no") << " magnifier control and "
              << "shows " << what << "\n";
    EXPECT_NE(what, "something else") << seen.Counts();
    if (!control) {
        EXPECT_EQ(LayeredAttributesOf(desk.lens).key, RGB(0, 0, 1)) << "a lens without a picture";
    }
    EXPECT_TRUE(desk.tuvo.IsRunning());
}
