#include "overlays/cursor_position.h"

#include <windows.h>

#include "overlays/cursor_state.h"

bool ReadCursorPosition(Point& pt, bool& shown)
{
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetCursorInfo(&info)) {
        return false;
    }
    pt = Point{info.ptScreenPos.x, info.ptScreenPos.y};
    shown = CursorShownByFlags(info.flags);
    return true;
}

bool ReadCursorPosition(Point& pt)
{
    bool shown = true;
    return ReadCursorPosition(pt, shown);
}
