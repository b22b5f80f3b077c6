// The table of editing-and-running cases against the rules as the page's
// WebAssembly build has them, run under node by tests/wasi_run.js; prints
// each case that fails and exits with 1 if any did.
#include "rules_cases.h"
#include <stdio.h>

int main()
{
    int failed = 0;
    for (int i = 0; i < rulesCaseCount; i++) {
        char failure[2000];
        if (!RunRulesCase(rulesCases[i].script, failure, sizeof failure)) {
            printf("%s: %s\n", rulesCases[i].name, failure);
            failed++;
        }
    }
    printf("%d of %d cases failed\n", failed, rulesCaseCount);
    return failed ? 1 : 0;
}
