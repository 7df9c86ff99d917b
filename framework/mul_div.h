#pragma once
// Integer scaling with the window system's own rounding, for the portable core: no platform
// header here.

// number * numerator / denominator on a 64-bit product, rounded to the nearest integer with
// halves away from zero; -1 when the denominator is 0 or the result does not fit in an int.
// These are the rounding and failure values of the window system's own helper.
int MulDivRounded(int number, int numerator, int denominator);
