#include "overlays/cursor_state.h"

#include <gtest/gtest.h>

TEST(CursorState, OnlyTheShowingFlagCounts)
{
    const struct {
        std::uint32_t flags;
        bool shown;
        const char* what;
    } cases[] = {
        {0x0, false, "hidden by ShowCursor(FALSE) in the foreground program"},
        {0x1, true, "shown (also with no cursor image: a bare desktop under Wine)"},
        {0x2, false, "suppressed for touch or pen input"},
        {0x3, true, "both bits: the system draws it"},
        {0xFFFFFFFEu, false, "every other bit, not the showing one"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CursorShownByFlags(c.flags), c.shown) << c.what;
    }
}
