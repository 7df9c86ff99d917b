#pragma once
// Whether the system shows the pointer, from the flags it reports with the pointer's position.
// A program hides the pointer on its own thread (a slideshow after a few idle seconds, a
// program while the user types); the disc and the lens then point at nothing and hide too.
#include <cstdint>

// The system's flag for a pointer it draws (CURSOR_SHOWING); a pointer suppressed for touch or
// pen input lacks it as well.
constexpr std::uint32_t kCursorShowingFlag = 0x00000001;

// True when the flags say the pointer is shown. Only the flag counts, not whether a cursor
// image is set: Wine reports the flag with no cursor at all for the pointer over a bare desktop
// (no window under it has set one yet, or one set none), and an overlay hidden there would be
// hidden for good on an empty screen.
bool CursorShownByFlags(std::uint32_t flags);
