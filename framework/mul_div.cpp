#include "framework/mul_div.h"

#include <climits>
#include <cstdint>

int MulDivRounded(int number, int numerator, int denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t magnitude = product < 0 ? -product : product;
    const int64_t divisor = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
    // Adding half the divisor before truncating rounds halves away from zero.
    const int64_t rounded = (magnitude + divisor / 2) / divisor;
    const int64_t result = negative ? -rounded : rounded;
    if (result < INT_MIN || result > INT_MAX) {
        return -1;
    }
    return static_cast<int>(result);
}
