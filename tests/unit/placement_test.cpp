#include "overlays/placement.h"

#include <gtest/gtest.h>

namespace {

const Rect kPanel{100, 200, 300, 400};

TEST(Placement, PanelEdgesFollowTheWindowSystemRule)
{
    struct Case {
        Point p;
        bool over;
    };
    const Case cases[] = {
        {{100, 300}, true},   // left edge
        {{200, 200}, true},   // top edge
        {{100, 200}, true},   // top-left corner
        {{299, 399}, true},   // last pixel inside
        {{300, 300}, false},  // right edge
        {{200, 400}, false},  // bottom edge
        {{300, 400}, false},  // bottom-right corner
        {{99, 300}, false},   // just left
        {{200, 199}, false},  // just above
        {{-50, -50}, false},  // another monitor, left of and above the primary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointerOverPanel(c.p, kPanel), c.over) << c.p.x << "," << c.p.y;
        for (CompanionState companion :
             {CompanionState::Absent, CompanionState::Hidden, CompanionState::Visible}) {
            // With the panel in sight the edges alone decide.
            const OverlayPlacement placement =
                DecidePlacement(c.p, kPanel, UnderPointer::Panel, companion);
            EXPECT_EQ(placement == OverlayPlacement::Hide, c.over) << c.p.x << "," << c.p.y;
        }
    }
}

TEST(Placement, HidesOnlyWhereThePanelIsInSightAndAsksOnlyInsideItsRectangle)
{
    struct Case {
        const char* where;
        bool inside;
        UnderPointer under;
        bool hides;
        int questions;
    };
    const Case cases[] = {
        {"inside, the panel in sight", true, UnderPointer::Panel, true, 1},
        {"inside, a window covering the panel", true, UnderPointer::OtherWindow, false, 1},
        {"outside, whatever is there", false, UnderPointer::Panel, false, 0},
        {"outside, another window", false, UnderPointer::OtherWindow, false, 0},
    };
    for (const Case& c : cases) {
        int questions = 0;
        const bool hides = HidesForPanel(c.inside, [&] {
            ++questions;
            return c.under;
        });
        EXPECT_EQ(hides, c.hides) << c.where;
        EXPECT_EQ(questions, c.questions) << c.where;
    }
}

TEST(Placement, CompanionDecidesTheZOrderOfAShownOverlay)
{
    struct Case {
        CompanionState companion;
        OverlayPlacement expected;
    };
    const Case cases[] = {
        {CompanionState::Absent, OverlayPlacement::TopMost},
        {CompanionState::Hidden, OverlayPlacement::TopMost},
        {CompanionState::Visible, OverlayPlacement::BehindCompanion},
    };
    const struct {
        const char* where;
        Point p;
        UnderPointer under;
    } shown[] = {
        {"outside the panel", {300, 300}, UnderPointer::Panel},
        {"over a window that covers the panel", {200, 300}, UnderPointer::OtherWindow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownPlacement(c.companion), c.expected);
        for (const auto& s : shown) {
            EXPECT_EQ(DecidePlacement(s.p, kPanel, s.under, c.companion), c.expected) << s.where;
        }
    }
}

TEST(Placement, ACompanionTheUserCannotSeeCountsAsHidden)
{
    struct Case {
        bool visible, minimised, cloaked;
        CompanionState expected;
    };
    const Case cases[] = {
        {true, false, false, CompanionState::Visible},
        {false, false, false, CompanionState::Hidden},
        {true, true, false, CompanionState::Hidden},   // minimised: still "visible"
        {true, false, true, CompanionState::Hidden},   // cloaked on another virtual desktop
        {true, true, true, CompanionState::Hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompanionStateOf(c.visible, c.minimised, c.cloaked), c.expected)
            << c.visible << c.minimised << c.cloaked;
    }
}

TEST(Placement, EmptyPanelRectangleHidesNothing)
{
    const Rect empty{100, 100, 100, 100};
    EXPECT_EQ(DecidePlacement({100, 100}, empty, UnderPointer::Panel, CompanionState::Absent),
              OverlayPlacement::TopMost);
}

TEST(Placement, CentringTruncatesTheHalves)
{
    struct Case {
        Point p;
        int width;
        int height;
        Point expected;
    };
    const Case cases[] = {
        {{500, 500}, 21, 21, {490, 490}},
        {{500, 500}, 150, 150, {425, 425}},
        {{1000, 500}, 401, 200, {800, 400}},
        {{1000, 500}, 400, 201, {800, 400}},
        {{-10, -20}, 81, 81, {-50, -60}}, // left of and above the primary monitor
        {{7, 7}, 1, 0, {7, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopLeftCentredOn(c.p, c.width, c.height), c.expected)
            << c.width << "x" << c.height;
    }
}

} // namespace
