#include "panel/mode_keys.h"

#include <gtest/gtest.h>

#include <string>

TEST(ModeKeys, ToggleAndStepFromEveryModeWithEveryLastOnMode)
{
    const struct {
        ModeKey key;
        int current;
        int lastOn;
        int expected;
    } cases[] = {
        // Toggle: off turns the last on mode on again, "Pemo" while none was on yet.
        {ModeKey::Toggle, kModeOff, kModeNone, kModePemo},
        {ModeKey::Toggle, kModeNone, kModeNone, kModePemo},
        {ModeKey::Toggle, kModeOff, kModePemo, kModePemo},
        {ModeKey::Toggle, kModeOff, kModeDeka, kModeDeka},
        {ModeKey::Toggle, kModeOff, kModeRibbon, kModeRibbon},
        {ModeKey::Toggle, kModePemo, kModePemo, kModeOff},
        {ModeKey::Toggle, kModeDeka, kModeDeka, kModeOff},
        {ModeKey::Toggle, kModeRibbon, kModeRibbon, kModeOff},
        // Step: round the three on modes; from off, the one after the last on.
        {ModeKey::Step, kModePemo, kModePemo, kModeDeka},
        {ModeKey::Step, kModeDeka, kModeDeka, kModeRibbon},
        {ModeKey::Step, kModeRibbon, kModeRibbon, kModePemo},
        {ModeKey::Step, kModeOff, kModePemo, kModeDeka},
        {ModeKey::Step, kModeOff, kModeDeka, kModeRibbon},
        {ModeKey::Step, kModeOff, kModeRibbon, kModePemo},
        {ModeKey::Step, kModeOff, kModeNone, kModePemo},
        {ModeKey::Step, kModeNone, kModeNone, kModePemo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModeAfterKey(c.key, c.current, c.lastOn), c.expected)
            << (c.key == ModeKey::Toggle ? "toggle" : "step") << " from " << c.current
            << ", last on " << c.lastOn;
    }
}

TEST(ModeKeys, OffKeepsTheLastOnModeAndEveryOnModeReplacesIt)
{
    EXPECT_EQ(LastOnModeAfter(kModeOff, kModeDeka), kModeDeka);
    EXPECT_EQ(LastOnModeAfter(kModeNone, kModeRibbon), kModeRibbon);
    EXPECT_EQ(LastOnModeAfter(kModeOff, kModeNone), kModeNone);
    EXPECT_EQ(LastOnModeAfter(kModePemo, kModeRibbon), kModePemo);
    EXPECT_EQ(LastOnModeAfter(kModeDeka, kModeNone), kModeDeka);
    EXPECT_EQ(LastOnModeAfter(kModeRibbon, kModePemo), kModeRibbon);
}

TEST(ModeKeys, TogglingTwiceComesBackAndStepsGoRoundAfterAClickedMode)
{
    // A presenter clicked "Ribbon", turned it off by the key, and on again, then stepped round.
    int lastOn = LastOnModeAfter(kModeRibbon, kModeNone);
    int mode = ModeAfterKey(ModeKey::Toggle, kModeRibbon, lastOn);
    ASSERT_EQ(mode, kModeOff);
    lastOn = LastOnModeAfter(mode, lastOn);
    mode = ModeAfterKey(ModeKey::Toggle, mode, lastOn);
    ASSERT_EQ(mode, kModeRibbon);
    const int expected[] = {kModePemo, kModeDeka, kModeRibbon, kModePemo};
    for (int next : expected) {
        lastOn = LastOnModeAfter(mode, lastOn);
        mode = ModeAfterKey(ModeKey::Step, mode, lastOn);
        EXPECT_EQ(mode, next);
    }
}

TEST(ModeKeys, EachKeyIsNamedByTheCombinationItRegistersAndEachActionHasOne)
{
    // The trace and the docs name a key by its row's name: it must be the combination the row
    // registers, and the two rows must be two different combinations for the two actions.
    for (const ModeKeyBinding& binding : kModeKeyBindings) {
        std::wstring spelled;
        if (binding.modifiers & kKeyModWin) spelled += L"Win+";
        if (binding.modifiers & kKeyModControl) spelled += L"Ctrl+";
        if (binding.modifiers & kKeyModShift) spelled += L"Shift+";
        spelled += static_cast<wchar_t>(binding.letter);
        EXPECT_EQ(spelled, binding.name);
    }
    ASSERT_EQ(kModeKeyCount, 2u);
    EXPECT_NE(kModeKeyBindings[0].key, kModeKeyBindings[1].key);
    EXPECT_NE(kModeKeyBindings[0].modifiers, kModeKeyBindings[1].modifiers);
}
