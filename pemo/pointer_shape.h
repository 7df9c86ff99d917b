#pragma once
// Size table of the pointer highlight: window diameter and ring width by size index.

// The size index Tuvo starts with (every setting is built in): 81 pixels at 96 DPI.
constexpr int kPointerSizeIndexAtStart = 3;

// Window width and height in pixels; 81 for any index outside the table, negative ones included.
int PointerDiameter(int sizeIndex);

// Inset of the inner ellipse of a ring: 5 at index 0, 10 at index 1, 15 otherwise.
int PointerRingInset(int sizeIndex);

// The window's diameter and the ring's inset, both figures of the table above scaled to the
// DPI of the monitor the highlight is on.
struct PointerSize {
    int diameter = 0;
    int ringInset = 0;
};
PointerSize PointerSizeAt(int sizeIndex, int dpi);
