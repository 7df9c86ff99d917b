#include <gtest/gtest.h>

#include "tests/kit/test_report.h"

namespace {

using kit::Outcome;

// A report as GoogleTest writes it: a skip, a failure with escapes, a pass written as an empty
// element, a disabled test and two parameterised ones.
const char kReport[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="6" failures="1" disabled="1" errors="0" time="0" name="AllTests">
  <testsuite name="Desk" tests="4" failures="1" disabled="1" skipped="1" errors="0" time="0">
    <testcase name="Skips" file="C:\kit\t.cpp" line="2" status="run" result="skipped" time="0" classname="Desk">
      <skipped message="C:\kit\t.cpp:2&#x0A;needs two monitors"><![CDATA[C:\kit\t.cpp:2
needs two monitors]]></skipped>
    </testcase>
    <testcase name="Fails" file="t.cpp" line="3" status="run" result="completed" time="0" classname="Desk">
      <failure message="t.cpp:3&#x0A;Expected equality&#x0A;a &lt;b&gt; &amp; &quot;c&quot; &#65;" type=""><![CDATA[t.cpp:3
Expected equality
a <b> & "c"]]></failure>
    </testcase>
    <testcase name="Passes" file="t.cpp" line="4" status="run" result="completed" time="0" classname="Desk" />
    <testcase name="DISABLED_Off" file="t.cpp" line="5" status="notrun" result="suppressed" time="0" classname="Desk" />
  </testsuite>
  <testsuite name="Sizes/P" tests="2" failures="0" disabled="0" skipped="0" errors="0" time="0">
    <testcase name="Each/0" value_param="1" file="t.cpp" line="7" status="run" result="completed" time="0" classname="Sizes/P" />
    <testcase name="Each/1" value_param="2" file="t.cpp" line="7" status="run" result="completed" time="0" classname="Sizes/P" />
  </testsuite>
</testsuites>
)";

TEST(KitReport, ReadsEachTestCaseOutcomeAndReason)
{
    const std::vector<kit::TestResult> results = kit::ParseGoogleTestXml(kReport);
    const struct {
        const char* name;
        Outcome outcome;
        const char* reason;
    } expected[] = {
        {"Desk.Skips", Outcome::Skipped, "needs two monitors"},
        {"Desk.Fails", Outcome::Failed, "t.cpp:3\nExpected equality\na <b> & \"c\" A"},
        {"Desk.Passes", Outcome::Passed, ""},
        {"Desk.DISABLED_Off", Outcome::Skipped, "disabled in the source"},
        {"Sizes/P.Each/0", Outcome::Passed, ""},
        {"Sizes/P.Each/1", Outcome::Passed, ""},
    };
    ASSERT_EQ(results.size(), std::size(expected));
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(results[i].name, expected[i].name);
        EXPECT_EQ(results[i].outcome, expected[i].outcome);
        EXPECT_EQ(results[i].reason, expected[i].reason);
    }
}

TEST(KitReport, AReportCutShortKeepsTheCasesItHolds)
{
    // A program that ended in the middle of writing: the case whose element never closed
    // failed, whatever it holds so far.
    const std::string cut = std::string(kReport).substr(0, std::string(kReport).find("<failure"));
    const std::vector<kit::TestResult> results = kit::ParseGoogleTestXml(cut);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, Outcome::Skipped);
    EXPECT_EQ(results[1].name, "Desk.Fails");
    EXPECT_EQ(results[1].outcome, Outcome::Failed);
    EXPECT_EQ(results[1].reason, "the report ends inside this test");
    EXPECT_TRUE(kit::ParseGoogleTestXml("").empty());
    EXPECT_TRUE(kit::ParseGoogleTestXml("<testsuites><testsuite name=\"x\">").empty());
}

TEST(KitReport, SkipReasons)
{
    const struct {
        const char* message;
        const char* reason;
    } cases[] = {
        {"./tests/e2e/lens_test.cpp:140&#x0A;needs the stand-in magnifier in the system folder",
         "needs the stand-in magnifier in the system folder"},
        {"x.cpp:9&#x0A;needs Windows&#x0A;(runs under Wine 8.0)", "needs Windows\n(runs under Wine 8.0)"},
        {"x.cpp:9&#x0A;", ""},             // GTEST_SKIP() with no words
        {"no place first", "no place first"},  // a message without GoogleTest's file:line
        {"a:b&#x0A;c", "a:b\nc"},           // "a:b" is no file:line
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<testcase name=\"C\" status=\"run\" result=\"skipped\" "
                                            "classname=\"S\"><skipped message=\"") +
                                c.message + "\"/></testcase>";
        const std::vector<kit::TestResult> results = kit::ParseGoogleTestXml(xml);
        ASSERT_EQ(results.size(), 1u) << c.message;
        EXPECT_EQ(results[0].outcome, Outcome::Skipped) << c.message;
        EXPECT_EQ(results[0].reason, c.reason) << c.message;
    }
}

TEST(KitReport, ListsFullNamesFromTheTestList)
{
    const char listing[] =
        "Running main() from ./googletest/src/gtest_main.cc\r\n"
        "Desk.\r\n"
        "  Skips\r\n"
        "  Fails\r\n"
        "Sizes/P.\n"
        "  Each/0  # GetParam() = 1\n"
        "  Each/1  # GetParam() = 2\n";
    EXPECT_EQ(kit::ParseTestList(listing),
              (std::vector<std::string>{"Desk.Skips", "Desk.Fails", "Sizes/P.Each/0",
                                        "Sizes/P.Each/1"}));
}

TEST(KitReport, SummaryEndsWithTheCountsAndNamesEveryFailureAndSkip)
{
    const std::vector<kit::TestResult> results = {
        {"A.Passes", Outcome::Passed, ""},
        {"A.Fails", Outcome::Failed, "x.cpp:3\nExpected 1"},
        {"A.Skips", Outcome::Skipped, "needs two monitors"},
        {"A.SkipsSilently", Outcome::Skipped, ""},
        {"B.Passes", Outcome::Passed, ""},
    };
    EXPECT_EQ(kit::SummaryText(results, {"pointer put back at (10, 20)"}),
              "FAILED  A.Fails\n"
              "    x.cpp:3\n"
              "    Expected 1\n"
              "SKIPPED A.Skips: needs two monitors\n"
              "SKIPPED A.SkipsSilently: (no reason given)\n"
              "pointer put back at (10, 20)\n"
              "2 passed, 1 failed, 2 skipped\n");
    EXPECT_FALSE(kit::NoneFailed(results));
    EXPECT_TRUE(kit::NoneFailed({results[0], results[2]}));
    EXPECT_EQ(kit::SummaryText({}), "0 passed, 0 failed, 0 skipped\n");
}

}  // namespace
