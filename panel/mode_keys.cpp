#include "panel/mode_keys.h"

namespace {

bool IsOnMode(int mode) { return mode == kModePemo || mode == kModeDeka || mode == kModeRibbon; }

int NextOnMode(int mode)
{
    switch (mode) {
    case kModePemo:
        return kModeDeka;
    case kModeDeka:
        return kModeRibbon;
    default:
        return kModePemo;
    }
}

}  // namespace

int ModeAfterKey(ModeKey key, int current, int lastOn)
{
    if (key == ModeKey::Toggle) {
        if (IsOnMode(current)) {
            return kModeOff;
        }
        return IsOnMode(lastOn) ? lastOn : kModePemo;
    }
    if (IsOnMode(current)) {
        return NextOnMode(current);
    }
    return IsOnMode(lastOn) ? NextOnMode(lastOn) : kModePemo;
}

int LastOnModeAfter(int mode, int lastOn) { return IsOnMode(mode) ? mode : lastOn; }
