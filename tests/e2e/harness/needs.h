#pragma once
// Skips the test, naming what it needs, when `need` (one of the desk's and the platform's Needs...
// checks, harness/desk.h and harness/magnifier_standin.h) says it is missing here.
#include <gtest/gtest.h>

#include <string>

#define SKIP_UNLESS(need)                                     \
    do {                                                      \
        const std::string skipReason = (need);                \
        if (!skipReason.empty()) {                            \
            GTEST_SKIP() << skipReason;                       \
        }                                                     \
    } while (false)
