#pragma once
// What the kit's runner reads from the test programs and writes for the person who ran it:
// the names a GoogleTest program lists, the outcome of each test from its XML report, and the
// summary whose last line counts them. Plain text in, plain text out; no platform calls.
#include <string>
#include <vector>

namespace kit {

enum class Outcome { Passed, Failed, Skipped };

struct TestResult {
    std::string name;    // Suite.Case
    Outcome outcome = Outcome::Failed;
    std::string reason;  // why it failed or was skipped; empty when it passed
};

// The full names ("Suite.Case") in the output of a program run with --gtest_list_tests.
std::vector<std::string> ParseTestList(const std::string& listing);

// Every test case in a GoogleTest XML report. A skip's reason is its message without the
// file:line GoogleTest puts first; a failure's is its first failure message.
std::vector<TestResult> ParseGoogleTestXml(const std::string& xml);

// The summary: each failure and each skip with its reason, then the notes (one a line), then a
// last line "N passed, M failed, K skipped".
std::string SummaryText(const std::vector<TestResult>& results,
                        const std::vector<std::string>& notes = {});

// True when none of the results failed.
bool NoneFailed(const std::vector<TestResult>& results);

}  // namespace kit
