// CASE_TRACE(message): names the case a loop is on under every failure in
// its scope, as SCOPED_TRACE does, but without GoogleTest's thread-local
// values. Their first use starts a thread that waits for the main thread's
// end, and Wine, killing that thread as the program exits, now and then
// crashes the program after its last test.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

inline std::vector<std::string> caseTraces;

struct CaseTrace {
    explicit CaseTrace(const testing::Message &m) { caseTraces.push_back(m.GetString()); }
    ~CaseTrace() { caseTraces.pop_back(); }
};

struct CaseTracePrinter : testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult &result) override {
        if (!result.failed()) return;
        for (size_t i = caseTraces.size(); i-- > 0;) printf("  in case: %s\n", caseTraces[i].c_str());
        fflush(stdout);
    }
};

inline const bool caseTracePrinted =
    (testing::UnitTest::GetInstance()->listeners().Append(new CaseTracePrinter), true);

#define CASE_TRACE_NAME(line) caseTrace##line
#define CASE_TRACE_AT(line, message) CaseTrace CASE_TRACE_NAME(line)(testing::Message() << (message))
#define CASE_TRACE(message) CASE_TRACE_AT(__LINE__, message)
