#include "app/held_key.h"

namespace {
// True when tick count a is at or before b, across a wrap of the count.
bool AtOrBefore(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) <= 0; }
}  // namespace

bool HeldKeyFilter::OnKeyMessage(std::uint32_t madeAt, bool downNow, std::uint32_t now)
{
    // The press already handled lasts at least until the key was last looked at, and until a
    // moment after it was last seen down, whichever is later.
    std::uint32_t heldAtLeastUntil = m_seenAt;
    if (m_seenDown && AtOrBefore(heldAtLeastUntil, m_seenDownAt + kShortestRepressMs)) {
        heldAtLeastUntil = m_seenDownAt + kShortestRepressMs;
    }
    const bool repeat =
        m_pressed && ((!m_released && downNow) || AtOrBefore(madeAt, heldAtLeastUntil));
    if (!repeat) {
        m_seenDown = false;  // what was seen down belongs to the press before
    }
    m_pressed = true;
    m_released = !downNow;
    Saw(downNow, now);
    return !repeat;
}

bool HeldKeyFilter::OnWatch(bool downNow, std::uint32_t now)
{
    if (!Watching()) {
        return false;
    }
    Saw(downNow, now);
    m_released = !downNow;
    return downNow;
}

void HeldKeyFilter::Saw(bool downNow, std::uint32_t now)
{
    m_seenAt = now;
    if (downNow) {
        m_seenDown = true;
        m_seenDownAt = now;
    }
}
