#include "app/held_key.h"

namespace {
// True when tick count a is at or before b, across a wrap of the count.
bool AtOrBefore(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) <= 0; }
}  // namespace

bool HeldKeyFilter::OnKeyMessage(std::uint32_t madeAt, bool downNow, std::uint32_t now)
{
    const bool repeat = m_pressed && ((!m_released && downNow) || AtOrBefore(madeAt, m_seenAt));
    m_pressed = true;
    m_released = !downNow;
    m_seenAt = now;
    return !repeat;
}

bool HeldKeyFilter::OnWatch(bool downNow, std::uint32_t now)
{
    if (!Watching()) {
        return false;
    }
    if (downNow) {
        m_seenAt = now;
        return true;
    }
    m_released = true;
    return false;
}
