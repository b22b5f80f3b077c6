// The trace ring's wrap and clearing.
#include "sim/trace_store.h"
#include <gtest/gtest.h>

// Fills the global trace arrays through RecordTracePoint and reads them back, setting traceNext by
// hand because it carries over between tests.
TEST(TraceStore, WrapsAfter5000Points)
{
    traceNext = 0;
    for (int i = 1; i <= 5000; i++)
        RecordTracePoint((float)i, 5, 0.5f);
    EXPECT_EQ(traceNext, 5000);
    EXPECT_EQ(traceX[0], 1);
    EXPECT_EQ(traceX[4999], 5000);
    // traceNext rests at 5000, one past the last slot; this point wraps to slot 0 and leaves it at
    // 1.
    RecordTracePoint(-7, -8, 2);
    EXPECT_EQ(traceNext, 1);
    EXPECT_EQ(traceX[0], -7);
    EXPECT_EQ(traceY[0], -8);
    EXPECT_EQ(traceHeading[0], 2);
    EXPECT_EQ(traceX[1], 2);
}

TEST(TraceStore, ClearEmptiesEverySlotAndKeepsTheNextSlot)
{
    // 5000 points fill the whole ring from whatever slot traceNext holds.
    for (int i = 0; i < 5000; i++)
        RecordTracePoint(1, 2, 3);
    traceNext = 1234;
    ClearTraces();
    EXPECT_EQ(traceNext, 1234);
    for (int i = 0; i < TRACE_SLOTS; i++)
        ASSERT_TRUE(traceX[i] == 0 && traceY[i] == 0 && traceHeading[i] == 0) << i;
    RecordTracePoint(0, 5, 1);
    EXPECT_EQ(traceNext, 1235);
    EXPECT_EQ(traceY[1234], 5);
}
