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

// Its own call, not the one above: Wine answers GetCursorInfo with a request to its server for
// the flags on top of the position, which a reader of the position alone (the trail, every tick
// in every mode) would pay for nothing.
bool ReadCursorPosition(Point& pt)
{
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) {
        return false;
    }
    pt = Point{cursor.x, cursor.y};
    return true;
}
