#include "app/held_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One thing the program sees: a key message ('M', made at `at`, handled at `now` with the key
// down or up) or a look at the key between messages ('W', at `now`).
struct Seen {
    char kind;
    std::uint32_t at;
    bool down;
    std::uint32_t now;
};

// Which messages switch ('1') and which are taken for repeats ('.'); looks are not written.
std::string Switches(std::uint32_t base, const std::vector<Seen>& seen)
{
    HeldKeyFilter filter;
    std::string switched;
    for (const Seen& s : seen) {
        if (s.kind == 'M') {
            switched += filter.OnKeyMessage(base + s.at, s.down, base + s.now) ? '1' : '.';
        } else {
            filter.OnWatch(s.down, base + s.now);
        }
    }
    return switched;
}

}  // namespace

TEST(HeldKey, APressSwitchesOnceHoweverItsRepeatsArrive)
{
    const struct {
        const char* what;
        std::vector<Seen> seen;
        const char* switched;
    } cases[] = {
        {"single presses, each released before the next",
         {{'M', 100, false, 101}, {'M', 400, false, 401}, {'M', 700, true, 701},
          {'W', 0, false, 720}, {'M', 900, false, 902}},
         "1111"},
        {"a key held: the press, then a repeat every 33 ms, seen down between them",
         {{'M', 100, true, 101}, {'W', 0, true, 150}, {'M', 600, true, 601}, {'W', 0, true, 620},
          {'M', 633, true, 634}, {'M', 666, true, 667}, {'M', 699, true, 700}},
         "1...."},
        {"held, released (seen by a look), pressed again",
         {{'M', 100, true, 101}, {'M', 600, true, 601}, {'W', 0, false, 650},
          {'M', 800, true, 801}},
         "1.1"},
        {"held, released and pressed again before any look: the new press is up when read",
         {{'M', 100, true, 101}, {'W', 0, true, 120}, {'M', 300, false, 302}},
         "11"},
        {"a press and four repeats queued together, all read after the release",
         {{'M', 100, false, 105}, {'M', 100, false, 105}, {'M', 101, false, 106},
          {'M', 102, false, 106}, {'M', 103, false, 107}, {'W', 0, false, 120},
          {'M', 300, false, 301}},
         "1....1"},
        {"the press read while it is made, its repeats read after the release",
         {{'M', 100, true, 100}, {'M', 101, false, 103}, {'M', 102, false, 103},
          {'M', 400, false, 401}},
         "1..1"},
        {"released and pressed again quickly, the release not seen by a look",
         {{'M', 100, true, 101}, {'W', 0, true, 130}, {'M', 230, false, 232}},
         "11"},
        {"a press and four repeats queued together while it is still held",
         {{'M', 100, true, 104}, {'M', 100, true, 104}, {'M', 100, true, 105},
          {'M', 101, true, 105}, {'W', 0, true, 130}, {'M', 140, true, 141}, {'W', 0, false, 180},
          {'M', 400, true, 401}},
         "1....1"},
        {"held, a repeat made after a look saw the key down, read after a look saw it up",
         {{'M', 0, true, 1}, {'W', 0, true, 600}, {'W', 0, false, 620}, {'M', 610, false, 621},
          {'M', 900, true, 901}},
         "1.1"},
        {"held, the look that saw it up late, a repeat made before that look read after it",
         {{'M', 0, true, 1}, {'W', 0, true, 600}, {'W', 0, false, 680}, {'M', 660, false, 681},
          {'M', 900, true, 901}},
         "1.1"},
        {"held, a repeat made a moment after the key was last seen down, read once it is up",
         {{'M', 0, true, 1}, {'W', 0, true, 600}, {'W', 0, false, 615}, {'M', 622, false, 624},
          {'M', 640, false, 641}},
         "1.1"},
    };
    // From the clock's start and across its wrap, 32 bits after about 49.7 days.
    for (std::uint32_t base : {0u, 0xFFFFFF00u}) {
        for (const auto& c : cases) {
            EXPECT_EQ(Switches(base, c.seen), c.switched) << c.what << ", clock from " << base;
        }
    }
}

TEST(HeldKey, TheKeyIsWatchedOnlyWhileThePressThatSwitchedMayBeHeld)
{
    HeldKeyFilter filter;
    EXPECT_FALSE(filter.Watching());
    EXPECT_FALSE(filter.OnWatch(true, 10));  // no press yet: nothing to watch
    filter.OnKeyMessage(100, true, 101);
    EXPECT_TRUE(filter.Watching());
    EXPECT_TRUE(filter.OnWatch(true, 150));
    EXPECT_FALSE(filter.OnWatch(false, 200));
    EXPECT_FALSE(filter.Watching());
    filter.OnKeyMessage(300, false, 301);  // read after its release: nothing left to watch
    EXPECT_FALSE(filter.Watching());
}
