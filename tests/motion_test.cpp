// The robot's motion tick by tick, without windows.
#include "program/program_table.h"
#include "sim/motion.h"
#include "start_state.h"
#include "test_folder.h"
#include "turning_figures.h"
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>
#include <string>

namespace {

// Each message names its case itself: a SCOPED_TRACE makes GoogleTest start a
// thread that waits for the main thread's end, and Wine, killing that thread
// as the program exits, now and then crashes the program after its last test.
class Motion : public ::testing::Test {
protected:
    // The program table, end markers and pose are globals, so each test starts from the same
    // state. This runs once per test, not per case: the loops below inherit what the previous case
    // left and must call ResetMotion themselves.
    void SetUp() override { SetStartUpState(); }
};

// Compares representations, not values: 0.0 and -0.0 differ here, though == calls them equal.
uint32_t Bits(float v)
{
    uint32_t b;
    memcpy(&b, &v, sizeof b);
    return b;
}

// A run must end exactly at its last tick: the assertion at the top of the loop catches an early
// end, the expectation after it a late one.
TEST_F(Motion, TurningRunsGiveTheFormulasPosesBitForBit)
{
    for (const TurningRun &r : turningRuns) {
        memcpy(programs[0], r.steps, sizeof r.steps);
        endMarkers[0] = r.marker;
        ResetMotion();
        bool ended = false;
        int differ = 0;
        for (int tick = 1; tick <= r.ticks; tick++) {
            ASSERT_FALSE(ended) << r.name << ": the run ended before tick " << tick;
            ended = MotionTick() == TICK_ENDED;
            // Resetting before the comparison makes the last expected pose the one after the
            // reset, not the one where the run stopped.
            if (ended)
                ResetMotion();  // as the window's run does at its end
            const PoseBits &want = r.poses[tick - 1];
            if (Bits(posX) != want.x || Bits(posY) != want.y || Bits(heading) != want.heading) {
                // Only the first three differences are printed in full; the count goes on for the
                // total below.
                if (differ++ < 3)
                    ADD_FAILURE() << r.name << ": tick " << tick << std::hex << ": x " << Bits(posX)
                                  << " for " << want.x << ", y " << Bits(posY) << " for " << want.y
                                  << ", heading " << Bits(heading) << " for " << want.heading;
            }
        }
        EXPECT_EQ(differ, 0) << r.name << ": ticks of " << r.ticks << " differ";
        EXPECT_TRUE(ended) << r.name;
    }
}

TEST_F(Motion, SaysWhatEachTickDid)
{
    // One letter a tick: moved, hit the wall, next step, ended.
    const struct {
        const char *name;
        ProgramStep step0, step1;
        int marker;
        std::string ticks;
    } cases[] = {
        {"two steps of two sub-steps", {4, 4}, {-4, -4}, 1, "mmnmme"},
        {"empty first step", {3, 3}, {4, 0}, 1, "nme"},
        {"into the wall and along it", {390, 390}, {0, 0}, 0,
         std::string(114, 'm') + std::string(86, 'w') + "e"},
        {"no marker: the twentieth step ends", {0, 0}, {0, 0}, -1, std::string(19, 'n') + "e"},
    };
    // A step gets the sub-steps of both sides added: {4, 4} gives 1 + 1, hence "mm", and {390,
    // 390} gives 100 + 100, the 114 + 86 ticks of the wall case. Only steps 0 and 1 are written,
    // so the last case needs the other eighteen still empty.
    for (const auto &c : cases) {
        programs[0][0] = c.step0;
        programs[0][1] = c.step1;
        endMarkers[0] = c.marker;
        ResetMotion();
        std::string did;
        for (size_t tick = 1; tick <= c.ticks.size(); tick++) {
            float x = posX, y = posY, h = heading;
            TickResult result = MotionTick();
            // Indexes the letters by the enum's value, so reordering TickResult breaks this.
            did += "mwne"[result];
            if (result == TICK_NEXT_STEP || result == TICK_ENDED) {
                EXPECT_TRUE(posX == x && posY == y && heading == h) << c.name << ": tick " << tick;
            }
        }
        EXPECT_EQ(did, c.ticks) << c.name;
    }
}

TEST_F(Motion, LoadsStepsInWorldUnits)
{
    programs[0][0] = {39, -39};
    ResetMotion();
    // Values are divided by 3.9, so 39 becomes 10. Adding the two stored floats would give exactly
    // 0; the tiny sum expected below is one unit in the last place of a double near 10.
    EXPECT_EQ(stepLeft, 10.0f);
    EXPECT_EQ(stepRight, -10.0f);
    // Formed from the unrounded right value: guards the SSE float flags.
    EXPECT_EQ(stepSum, (float)ldexp(-1.0, -49));
    EXPECT_EQ(stepDiff, 20.0f);
    EXPECT_EQ(subStepCount, 20);

    const struct {
        int32_t value;
        float stored;
        int subSteps;
    } values[] = {{3, 0.7692308f, 0},     {4, 1.0256411f, 1}, {7, 1.7948718f, 1},
                  {8, 2.0512822f, 2},     {38, 9.7435894f, 9}, {39, 10.0f, 10},
                  {390, 100.0f, 100},    {-4, -1.0256411f, 1}, {-39, -10.0f, 10}};
    // With the right side 0, the count is the left side's alone: its size with the fraction
    // dropped, so 7 gives 1.79 and one sub-step.
    for (const auto &v : values) {
        programs[0][0] = {v.value, 0};
        LoadStep(0);
        EXPECT_FLOAT_EQ(stepLeft, v.stored) << "value " << v.value;
        EXPECT_EQ(subStepCount, v.subSteps) << "value " << v.value;
    }
}

TEST_F(Motion, ExtremeStepsFromAFileStayFiniteInsideTheArena)
{
    // Written as a subtraction because 2147483648 does not fit an int.
    const int32_t big = 2147483647, small = -2147483647 - 1;
    const ProgramStep steps[] = {{big, big},  {small, small}, {big, small}, {small, big},
                                 {big, -5},   {0, small},     {small, 17}, {big, 0}};
    std::string path = TestFolder("wegu_motion_test") + "extreme.pps";
    for (const ProgramStep &s : steps) {
        const std::string step = std::to_string(s.left) + ", " + std::to_string(s.right);
        ProgramTable image = {};
        image[0][0] = s;
        ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>((unsigned char *)image,
                                                                (unsigned char *)image + sizeof image)))
            << step;
        ASSERT_TRUE(ReadProgramFile(path.c_str())) << step;
        ResetMotion();
        // The cap keeps huge steps from running on; reaching the end is not required.
        for (int tick = 0; tick < 3000 && MotionTick() != TICK_ENDED; tick++) {
            ASSERT_TRUE(isfinite(posX) && isfinite(posY) && isfinite(heading)) << step;
            ASSERT_TRUE(posX >= -60 && posX <= 60 && posY >= -60 && posY <= 60) << step;
        }
    }
}

}  // namespace
