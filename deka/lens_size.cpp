#include "deka/lens_size.h"

namespace {

// One axis of the lens; the product comes before the division by 100 so that small percentages
// still count.
int LensExtent(int desktopExtent, int percent)
{
    const int smallest = desktopExtent / 8;
    const int largest = desktopExtent / 2;
    return smallest + ((largest - smallest) * percent) / 100;
}

}  // namespace

LensSize LensSizeForDesktop(int desktopWidth, int desktopHeight, int widthPercent,
                            int heightPercent)
{
    return {LensExtent(desktopWidth, widthPercent), LensExtent(desktopHeight, heightPercent)};
}
