#include "app/held_key.h"

namespace {
// True when tick count a is at or before b, across a wrap of the count.
bool AtOrBefore(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) <= 0; }

// A person cannot let a key go and press it again within this long: a message made so soon
// after the key was last seen down, and read once it is up, is a repeat that was read late.
const std::uint32_t kShortestRepressMs = 25;
}  // namespace

bool HeldKeyFilter::OnKeyMessage(std::uint32_t madeAt, bool downNow, std::uint32_t now)
{
    const std::uint32_t heldAtLeastUntil = m_released ? m_seenAt : m_seenAt + kShortestRepressMs;
    const bool repeat =
        m_pressed && ((!m_released && downNow) || AtOrBefore(madeAt, heldAtLeastUntil));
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
