// One table of editing-and-running cases for the rules that both shells
// call, run by the GoogleTest program under Wine and as WebAssembly under
// node (tests/rules_cases.cpp).
#pragma once

struct RulesCase {
    const char *name;
    const char *script;
};

extern const RulesCase rulesCases[];
extern const int rulesCaseCount;

// Runs a case's script from the state at start-up; writes what went wrong
// into failure (empty when nothing did) and gives whether it passed.
bool RunRulesCase(const char *script, char *failure, int size);
