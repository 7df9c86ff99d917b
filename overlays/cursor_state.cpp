#include "overlays/cursor_state.h"

bool CursorShownByFlags(std::uint32_t flags) { return (flags & kCursorShowingFlag) != 0; }
