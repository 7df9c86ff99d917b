#pragma once
// The lens's size, a share of the desktop set by two percentages. No platform header here:
// compiled natively for the unit tests as well.

struct LensSize {
    int width = 0;
    int height = 0;
};

inline bool operator==(LensSize a, LensSize b)
{
    return a.width == b.width && a.height == b.height;
}
inline bool operator!=(LensSize a, LensSize b) { return !(a == b); }

// Both percentages as Tuvo starts with them (every setting is built in): 5/16 of each extent.
constexpr int kLensPercentAtStart = 50;

// Lens size on a desktop of the given size. Each axis runs from one eighth (percent 0) to one half
// (percent 100) of the desktop's extent: E / 8 + ((E / 2 - E / 8) * percent) / 100, every division
// truncating on its own, so 1920 x 1080 at 50 and 50 gives 600 x 337.
LensSize LensSizeForDesktop(int desktopWidth, int desktopHeight, int widthPercent,
                            int heightPercent);
