// The sample programs of samples.pps, read as Wegu reads a file and run tick
// by tick through the simulator.
#include "case_trace.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include "start_state.h"
#include "test_windows.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <math.h>
#include <string>
#include <windows.h>

namespace {

// The build writes samples.pps into the build folder, the parent of the
// folder of this test program.
std::string SamplesPath()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path, n);
    for (int level = 0; level < 2; level++)
        s.erase(s.find_last_of("\\/"));
    return s + "\\samples.pps";
}

bool ShowsCollision(const std::string &status)
{
    static const std::string warning = "    WARNING : COLLISION";
    return status.size() >= warning.size() &&
           status.compare(status.size() - warning.size(), warning.size(), warning) == 0;
}

struct Trail {
    int ticks = 0;           // the tick on which the run stopped; 0 if it did not
    int collisionTicks = 0;  // ticks after which the status bar showed the warning
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float lastX = 0, lastY = 0;  // the position before the jump back to the centre
    float Size() const { return std::max(maxX - minX, maxY - minY); }
};

class Samples : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateTestWindows();
        SetStartUpState();
        running = 0;
        ASSERT_TRUE(ReadProgramFile(SamplesPath().c_str()))
            << SamplesPath() << ": error " << GetLastError();
    }
    void TearDown() override
    {
        StopSimulation();
        DestroyTestWindows();
    }
    Trail Run(int program)
    {
        currentProgram = program;
        ResetSimulation();
        StartSimulation();
        Trail t;
        for (int tick = 1; tick <= 100000; tick++) {
            SimulationTick();
            if (ShowsCollision(StatusBarText()))
                t.collisionTicks++;
            if (!running) {
                t.ticks = tick;
                break;
            }
            t.minX = std::min(t.minX, posX);
            t.maxX = std::max(t.maxX, posX);
            t.minY = std::min(t.minY, posY);
            t.maxY = std::max(t.maxY, posY);
            t.lastX = posX;
            t.lastY = posY;
        }
        return t;
    }
};

TEST(SamplesFile, IsOneWholeProgramTable)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(SamplesPath().c_str(), GetFileExInfoStandard, &data))
        << SamplesPath();
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, sizeof(ProgramTable));
}

TEST_F(Samples, EachProgramDrawsItsFigureAndEnds)
{
    // Size: the larger of the figure's width and height, in arena units. The
    // zoom view shows 50 units across.
    const struct {
        int program;
        bool collides;
        bool closes;  // the figure ends where it began, at the centre
        float minSize, maxSize;
    } cases[] = {
        {0, false, true, 50, 120},    // straight run and back
        {1, false, true, 50, 120},    // square
        {2, false, true, 50, 120},    // circle
        {3, false, false, 50, 120},   // spiral
        {4, false, true, 50, 120},    // figure of eight
        {5, false, true, 50, 120},    // slalom
        {6, false, true, 50, 120},    // star
        {7, true, false, 50, 120},    // into the wall
        {8, false, true, 10, 40},     // four corners: fits in the zoom view
        {9, false, false, 50, 120},   // house with the chimney
    };
    for (const auto &c : cases) {
        CASE_TRACE(c.program);
        const Trail t = Run(c.program);
        ASSERT_GT(t.ticks, 0) << "the run did not end";
        // All of the trail is still on screen when the run ends.
        EXPECT_LT(t.ticks, TRACE_SLOTS);
        if (c.collides) {
            EXPECT_GT(t.collisionTicks, 0);
        } else {
            EXPECT_EQ(t.collisionTicks, 0);
        }
        if (c.closes) {
            EXPECT_LT(hypot(t.lastX, t.lastY), 0.5) << t.lastX << ", " << t.lastY;
        } else {
            EXPECT_GT(hypot(t.lastX, t.lastY), 5) << t.lastX << ", " << t.lastY;
        }
        EXPECT_GE(t.Size(), c.minSize);
        EXPECT_LE(t.Size(), c.maxSize);
    }
}

// The exercise of the help page: an end marker beside step 15 of program 9
// stops the run when the house is done, without the chimney.
TEST_F(Samples, TheEndMarkerOnStep15LeavesTheHouseWithoutTheChimney)
{
    const Trail whole = Run(9);
    endMarkers[9] = 15;
    const Trail house = Run(9);
    ASSERT_GT(whole.ticks, 0);
    ASSERT_GT(house.ticks, 0);
    EXPECT_LT(house.ticks, whole.ticks);
    EXPECT_EQ(house.collisionTicks, 0);
    // The house ends at its bottom right-hand corner, on the floor it began
    // with, which is centred on the middle of the arena.
    EXPECT_NEAR(house.lastY, 0, 0.1);
    EXPECT_NEAR(house.lastX, house.maxX, 0.1);
    EXPECT_NEAR(house.minX, -house.maxX, 0.5);
    EXPECT_NEAR(house.maxY, 0, 0.1);  // nothing below the floor
    // Without the marker the chimney sticks up above the ridge of the roof.
    EXPECT_LT(whole.minY, house.minY - 3);
    EXPECT_LT(whole.lastY, house.minY);
}

}  // namespace
