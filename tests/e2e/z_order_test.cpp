// Every overlay keeps its place in the Z-order on the very next tick, whatever came above it or
// between it and the companion, while a tick that finds it in place leaves it alone. The
// pointer rests throughout, so only the Z-order can call for placing the overlay again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

const Point kRest = OnThisDesk(Point{1300, 600});  // away from the panel, inside the companion below

HWND Above(HWND w) { return ::GetWindow(w, GW_HWNDPREV); }

// The windows above `w`, nearest first, for a failure's message.
std::string StackAbove(HWND w)
{
    std::string stack;
    for (HWND above = Above(w); above != nullptr && stack.size() < 400; above = Above(above)) {
        const std::wstring title = WindowText(above);
        const std::wstring cls = ClassNameOf(above);
        stack += "\n  \"" + std::string(title.begin(), title.end()) + "\" (" +
                 std::string(cls.begin(), cls.end()) +
                 (::IsWindowVisible(above) ? ", shown)" : ", hidden)");
    }
    return stack.empty() ? " nothing" : stack;
}

class ZOrder : public ::testing::TestWithParam<OverlayMode> {
protected:
    void SetUp() override { ::SetCursorPos(kRest.x, kRest.y); }

    // Chooses the mode with the companion top-most on the screen: its overlay once it sits
    // directly behind the companion, or none.
    TickedOverlay ChooseModeBehind(const TuvoProcess& tuvo, TestWindow& companion) const
    {
        companion.Raise(true);
        const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, kRest);
        if (t.overlay == nullptr ||
            !WaitUntil([&] { return Above(t.overlay) == companion.Handle(); })) {
            return {};
        }
        return t;
    }
};

TEST_P(ZOrder, ATopMostWindowRaisedAboveTheOverlayGoesBelowItOnTheNextTick)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, kRest);
    ASSERT_NE(t.overlay, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsTopMost(t.overlay) && Above(t.overlay) == nullptr; }))
        << "first on the screen";

    TestWindow other(L"Another top-most window", OnThisDesk(RECT{1100, 500, 1500, 700}));
    int seenAbove = 0;  // the overlay's own beat may place it again before the test looks
    for (int round = 0; round < 3; ++round) {
        other.Raise(true);
        seenAbove += Above(other.Handle()) == nullptr;
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_EQ(Above(t.overlay), nullptr) << "placed again, round " << round;
        EXPECT_TRUE(IsTopMost(t.overlay));
    }
    EXPECT_GT(seenAbove, 0) << "the other window never came first";
}

TEST_P(ZOrder, AWindowBetweenTheCompanionAndTheOverlayGoesBelowItOnTheNextTick)
{
    // The companion exists before the overlay is first shown, and above the main window: once
    // a window has been top-most, and for the ribbon owned by the main window, the window
    // system would keep it elsewhere (see the placement tests of each overlay).
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    TestWindow companion(Names::kCompanionTitle, OnThisDesk(RECT{1100, 400, 1500, 800}));
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, kRest);
    ASSERT_NE(t.overlay, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Above(t.overlay) == companion.Handle(); }))
        << "directly behind the companion";

    TestWindow between(L"A window in between", OnThisDesk(RECT{1000, 500, 1400, 700}));
    int seenBetween = 0;  // the overlay's own beat may place it again before the test looks
    for (int round = 0; round < 3; ++round) {
        // The other window comes first, then the companion is raised above it: the other one
        // is now between the companion and the overlay.
        between.Raise();
        companion.Raise();
        seenBetween += ::GetWindow(companion.Handle(), GW_HWNDNEXT) == between.Handle();
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_EQ(Above(t.overlay), companion.Handle())
            << "behind it again, round " << round << "; above it:" << StackAbove(t.overlay);
        EXPECT_FALSE(IsTopMost(t.overlay));
    }
    EXPECT_GT(seenBetween, 0) << "the other window never came between";
}

TEST_P(ZOrder, ATopMostCompanionShownAgainHasTheOverlayDirectlyBehindItOnTheNextTick)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    TestWindow companion(Names::kCompanionTitle, OnThisDesk(RECT{1100, 400, 1500, 800}));
    const TickedOverlay t = ChooseModeBehind(tuvo, companion);
    ASSERT_NE(t.overlay, nullptr) << "directly behind the companion";

    for (int round = 0; round < 3; ++round) {
        companion.Hide();
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_EQ(Above(t.overlay), nullptr) << "first on the screen, round " << round;
        // Shown where it was, behind the overlay.
        companion.Show();
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_EQ(Above(t.overlay), companion.Handle()) << "behind it again, round " << round;
        EXPECT_TRUE(::IsWindowVisible(t.overlay));
    }
}

TEST_P(ZOrder, AMinimisedCompanionLeavesTheOverlayTopMostAndARestoredOneHasItBehindAgain)
{
    // A minimised window stays "visible" to the window system (under Wine it even keeps its
    // place at the top); the user no longer sees it, so the overlay takes the top. The
    // companion is top-most, so that the overlay can go behind it again once it is restored
    // (see the test of a companion shown again).
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    TestWindow companion(Names::kCompanionTitle, OnThisDesk(RECT{1100, 400, 1500, 800}));
    const TickedOverlay t = ChooseModeBehind(tuvo, companion);
    ASSERT_NE(t.overlay, nullptr) << "directly behind the companion";

    for (int round = 0; round < 2; ++round) {
        companion.Minimise();
        ASSERT_TRUE(::IsIconic(companion.Handle()));
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_EQ(Above(t.overlay), nullptr) << "first on the screen, round " << round
                                             << "; above it:" << StackAbove(t.overlay);
        EXPECT_TRUE(IsTopMost(t.overlay));
        companion.Restore();
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_EQ(Above(t.overlay), companion.Handle())
            << "behind it again, round " << round << "; above it:" << StackAbove(t.overlay);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, ZOrder, ::testing::ValuesIn(kOverlayModes),
                         OverlayModeName());

}  // namespace
