#pragma once
// The one place the program asks where the pointer is, and whether the system shows it. The
// system cannot always say: the read fails while the workstation is locked, on the secure
// desktop (elevation prompts, Ctrl+Alt+Del) and in some remote sessions. A tick that cannot read
// the pointer must not act on a position it does not have, so the read says whether it succeeded
// and leaves the caller's last known position in place when it did not.
#include "framework/geometry.h"

// Stores the pointer's position in virtual-screen pixels in `pt`, and in `shown` whether the
// system shows the pointer (overlays/cursor_state.h), and returns true; when the pointer cannot
// be read, returns false and leaves both as they were. Both come from one call to the system.
bool ReadCursorPosition(Point& pt, bool& shown);

// The position alone, for a caller that does not ask whether the pointer is shown.
bool ReadCursorPosition(Point& pt);
