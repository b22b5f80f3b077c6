// The table of editing-and-running cases against the rules, in the
// Windows build (tests/rules_cases.cpp; tests/rules_wasm.cpp runs the same
// table as WebAssembly).
#include "rules_cases.h"
#include <gtest/gtest.h>

TEST(Rules, EditingAndRunningCases)
{
    for (int i = 0; i < rulesCaseCount; i++) {
        char failure[2000];
        EXPECT_TRUE(RunRulesCase(rulesCases[i].script, failure, sizeof failure))
            << rulesCases[i].name << ": " << failure;
    }
}
