#include "panel/settings_tables.h"

namespace {

constexpr std::uint32_t kPointerColors[] = {
    kColorYellow, kColorWhite, kColorRed, kColorGreen, kColorBlue,
};

// Ordered differently from the pointer's, and with black where the pointer has white.
constexpr std::uint32_t kRibbonColors[] = {
    kColorRed, kColorGreen, kColorBlue, kColorYellow, kColorBlack,
};

constexpr int kRibbonWidthPoints[] = {2, 5, 10};

constexpr RibbonStyleFlags kRibbonStyles[] = {
    {1, 1},  // line and dots
    {0, 1},  // dots only
    {1, 0},  // line only
};

template <typename T, int N>
constexpr bool IsTableIndex(const T (&)[N], int index)
{
    return index >= 0 && index < N;
}

}  // namespace

std::uint32_t PointerColorFromIndex(int index)
{
    return IsTableIndex(kPointerColors, index) ? kPointerColors[index] : kColorYellow;
}

std::uint32_t RibbonColorOr(int index, std::uint32_t current)
{
    return IsTableIndex(kRibbonColors, index) ? kRibbonColors[index] : current;
}

int RibbonWidthOr(int index, int current)
{
    return IsTableIndex(kRibbonWidthPoints, index) ? kRibbonWidthPoints[index] : current;
}

RibbonStyleFlags RibbonStyleOr(int style, RibbonStyleFlags current)
{
    return IsTableIndex(kRibbonStyles, style) ? kRibbonStyles[style] : current;
}
