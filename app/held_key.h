#pragma once
// Tells a new press of a global key from the repeats of the same key held down, so that a held
// key switches once. The system's own "no repeat" flag for global keys does that on Windows, but
// Wine ignores it and posts one key message per key-down, repeats included; and a key message
// carries no repeat count. What tells them apart is the key's state, looked at by the program:
//   - a message is a repeat while the key has stayed down since the press that switched: down
//     when the message is handled, and not seen up since;
//   - messages made no later than the last time the key was looked at belong to the press
//     already handled: a press and its repeats that were queued together (input made faster than
//     the program reads it) switch once, even when the key is up by the time they are read; and
//     so do messages made within a moment of the key last seen down, too soon for a new press;
//   - while the key is held it is watched between messages (OnWatch), so that its release is
//     seen and the next press switches again.
// Times are the system's millisecond tick count (message times and the clock read with them),
// compared so that the count may wrap.
#include <cstdint>

// How often the key is looked at while the press that switched may still be held: more often
// than a person can release and press a key again.
constexpr std::uint32_t kHeldKeyWatchMs = 15;
// A person cannot let a key go and press it again within this long: a message made so soon
// after the key was last seen down, and read once it is up, is a repeat that was read late.
constexpr std::uint32_t kShortestRepressMs = 25;

class HeldKeyFilter {
public:
    // A key message made at `madeAt` (its message time), handled at `now` with the key down or
    // up at that moment. True when it is a new press, to be acted on; false for a repeat.
    bool OnKeyMessage(std::uint32_t madeAt, bool downNow, std::uint32_t now);

    // A look at the key between messages, while Watching(). True while it must still be watched.
    bool OnWatch(bool downNow, std::uint32_t now);

    // True while the press that switched may still be held: the key was down when last seen.
    bool Watching() const { return m_pressed && !m_released; }

private:
    void Saw(bool downNow, std::uint32_t now);

    bool m_pressed = false;         // a press has been handled
    bool m_released = true;         // the key was seen up since that press
    std::uint32_t m_seenAt = 0;     // when the key was last looked at, down or up
    bool m_seenDown = false;        // the key was seen down since that press
    std::uint32_t m_seenDownAt = 0; // when it was last seen down
};
