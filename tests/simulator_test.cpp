// The motion simulator run tick by tick against real windows.
#include "case_trace.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/simulator.h"
#include "start_state.h"
#include "test_windows.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>
#include <vector>

namespace {

const char *const origin = "Robot Position :  x=0.000, y=0.000";

// Each test gets fresh windows and start-up values, then calls SimulationTick itself, so a run
// moves on exactly one tick per call and the tick counts in the expectations are exact, with no
// waiting on the real timer.
class Simulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateTestWindows();
        SetStartUpState();
        // The tests start from a stopped robot, so each has to call StartSimulation itself.
        running = 0;
    }
    void TearDown() override
    {
        // Stopping works on the main window's timer and the Info picture, so it comes before the
        // windows are destroyed.
        StopSimulation();
        DestroyTestWindows();
    }
    // Starts the current program from a reset; gives the tick on which the
    // run ended (0 if it had not ended after limit ticks).
    int RunToEnd(int limit = 100000)
    {
        // This neither resets nor starts the run; it ticks on from wherever the run stands, so the
        // result counts only the ticks still left: 33 when 7 of 40 are already done.
        for (int tick = 1; tick <= limit; tick++) {
            SimulationTick();
            if (!running)
                return tick;
        }
        return 0;
    }
};

// What must hold just after the given tick. The picture is compared in every check, even where
// status and heading are left out.
struct Check {
    int tick;
    const char *status;  // NULL: not checked
    double heading;      // NAN: not checked
    char picture = 'R';  // Info picture: Running, Collision or Stopped
};

struct RunCase {
    const char *name;
    std::vector<ProgramStep> steps;  // from step 0; the rest are 0
    // The run ends when this step is done; -1 sets no marker, and the run then goes through all 20
    // steps.
    int marker;
    int endTick;
    std::vector<Check> checks;
};

TEST_F(Simulator, RunsTheStepsOfEachCaseToTheirEnd)
{
    // A step takes its motion ticks plus one tick that closes it, and an empty step takes one
    // tick. So {39, 39} moves on ticks 1 to 20 and closes on tick 21, where marker 0 ends the run;
    // without a marker the 19 empty steps bring the end to tick 40. The end puts the robot back at
    // the centre, so positions can only be checked on earlier ticks.
    const RunCase cases[] = {
        {"forward", {{39, 39}}, -1, 40,
         {{1, "Robot Position :  x=0.522, y=0.000", 0},
          {20, "Robot Position :  x=10.449, y=0.000", 0},
          {39, "Robot Position :  x=10.449, y=0.000", NAN}}},
        {"forward, marker on step 0", {{39, 39}}, 0, 21,
         {{20, "Robot Position :  x=10.449, y=0.000", 0}}},
        {"forward, marker on step 19", {{39, 39}}, 19, 40, {}},
        {"backward", {{-39, -39}}, 0, 21, {{20, "Robot Position :  x=-10.449, y=0.000", 0}}},
        {"spin", {{39, -39}}, 0, 21,
         {{1, "Robot Position :  x=-0.000, y=0.000", 0.2555227},
          {20, NULL, 5.1104536}}},
        {"quarter turn", {{12, -12}}, 0, 7,
         {{1, NULL, 0.2617827}, {6, "Robot Position :  x=0.000, y=0.000", 1.5706961}}},
        {"smallest step", {{4, 0}}, 0, 2,
         {{1, "Robot Position :  x=0.536, y=0.000", 0.2617827}}},
        {"curve", {{39, 20}}, 0, 16,
         {{15, "Robot Position :  x=6.127, y=4.125", 1.2696327}}},
        {"empty first step", {{3, 3}, {39, 39}}, 1, 22,
         {{1, origin, 0, 'S'}, {21, "Robot Position :  x=10.449, y=0.000", 0}}},
        {"into the right wall", {{390, 390}}, 0, 201,
         {{114, "Robot Position :  x=59.561, y=0.000", 0},
          {115, "Robot Position :  x=60.000, y=0.000    WARNING : COLLISION", 0, 'C'},
          {200, "Robot Position :  x=60.000, y=0.000    WARNING : COLLISION", 0, 'C'}}},
        {"into the left wall", {{-390, -390}}, 0, 201,
         {{115, "Robot Position :  x=-60.000, y=0.000    WARNING : COLLISION", 0, 'C'}}},
        // At exactly -60 the robot is on the wall, not past it: turning on
        // the spot there is no collision.
        {"turning on the spot at the left wall", {{-390, -390}, {12, -12}}, 1, 208,
         {{200, "Robot Position :  x=-60.000, y=0.000    WARNING : COLLISION", 0, 'C'},
          {202, "Robot Position :  x=-60.000, y=0.000", NAN},
          {207, "Robot Position :  x=-60.000, y=0.000", NAN}}},
        // About an eighth of a turn, then diagonally into the corner: x reaches the
        // wall first, and y is held at it too. Turning there is no collision.
        {"diagonally into the corner", {{6, -6}, {390, 390}, {12, -12}}, 2, 211,
         {{203, "Robot Position :  x=60.000, y=60.000    WARNING : COLLISION", NAN, 'C'},
          {205, "Robot Position :  x=60.000, y=60.000", NAN},
          {210, "Robot Position :  x=60.000, y=60.000", NAN}}},
    };
    for (const RunCase &c : cases) {
        CASE_TRACE(c.name);
        memset(programs, 0, sizeof programs);
        std::copy(c.steps.begin(), c.steps.end(), programs[0]);
        endMarkers[0] = c.marker;
        // ResetSimulation does not stop a run, so a case that failed to end within 1000 ticks
        // would otherwise carry on into the next one.
        StopSimulation();
        ResetSimulation();
        StartSimulation();
        size_t next = 0;
        int end = 0;
        for (int tick = 1; tick <= 1000 && !end; tick++) {
            SimulationTick();
            if (!running)
                end = tick;
            // The checks are taken in order, so their ticks must rise without repeats; one that is
            // out of order or later than the end is never reached and blocks those after it.
            if (next < c.checks.size() && c.checks[next].tick == tick) {
                const Check &k = c.checks[next++];
                CASE_TRACE(tick);
                if (k.status) {
                    EXPECT_EQ(StatusBarText(), k.status);
                }
                if (!isnan(k.heading)) {
                    // The expected headings have seven decimals, and the tolerance is half a unit
                    // of the last.
                    EXPECT_NEAR(heading, k.heading, 5e-7);
                }
                HBITMAP picture = k.picture == 'C'   ? pictureCollision
                                  : k.picture == 'S' ? pictureStopped
                                                     : pictureRunning;
                EXPECT_EQ(InfoPicture(), picture);
            }
        }
        // Fails when the run ended before all its checks were made.
        EXPECT_EQ(next, c.checks.size());
        EXPECT_EQ(end, c.endTick);
        EXPECT_EQ(StatusBarText(), origin);
        EXPECT_EQ(InfoPicture(), pictureStopped);
        EXPECT_EQ(posX, 0);
        EXPECT_EQ(posY, 0);
        EXPECT_EQ(heading, 0);
        EXPECT_EQ(currentStep, 0);
    }
}

TEST_F(Simulator, CollisionRepeatsAndShowsZoomPictureOnlyWhenFree)
{
    programs[0][0] = {390, 390};
    ResetSimulation();
    StartSimulation();
    zoomMode = 1;
    SimulationTick();
    EXPECT_EQ(InfoPicture(), pictureZoom);
    // The robot moves about 0.522 a tick, so tick 115 would take it to about 60.08, past the wall
    // at 60. It is held there, and the collision picture replaces the zoom picture although
    // zoomMode is still 1.
    for (int tick = 2; tick <= 115; tick++)
        SimulationTick();
    EXPECT_EQ(InfoPicture(), pictureCollision);
    EXPECT_EQ(posX, 60.0f);
}

TEST_F(Simulator, StopPausesAndStartResumes)
{
    programs[0][0] = {39, 39};
    ResetSimulation();
    StartSimulation();
    for (int tick = 1; tick <= 7; tick++)
        SimulationTick();
    float x = posX;
    int done = subStepsDone;
    StopSimulation();
    EXPECT_EQ(running, 0);
    EXPECT_EQ(InfoPicture(), pictureStopped);
    StartSimulation();
    EXPECT_EQ(running, 1);
    EXPECT_EQ(InfoPicture(), pictureStopped);  // until the next motion tick
    EXPECT_EQ(posX, x);
    EXPECT_EQ(subStepsDone, done);
    // The pause costs no tick and repeats none.
    EXPECT_EQ(RunToEnd(), 40 - 7);
}

TEST_F(Simulator, ResetDuringARunRestartsWithoutStopping)
{
    programs[0][0] = {39, 39};
    ResetSimulation();
    StartSimulation();
    for (int tick = 1; tick <= 25; tick++)
        SimulationTick();
    // Tick 21 closes step 0, and ticks 22 to 25 pass the empty steps 1 to 4.
    EXPECT_EQ(currentStep, 5);
    ResetSimulation();
    EXPECT_EQ(running, 1);
    EXPECT_EQ(currentStep, 0);
    EXPECT_EQ(posX, 0);
    EXPECT_EQ(StatusBarText(), origin);
    EXPECT_EQ(RunToEnd(), 40);
}

TEST_F(Simulator, EndMarkerSetDuringARun)
{
    // Steps of 2 motion ticks each: step s ends on tick 3s + 3.
    for (int s = 0; s < 20; s++)
        programs[0][s] = {4, 4};
    const struct {
        int marker;
        int endTick;
    } cases[] = {{2, 9}, {5, 18}, {1, 60}};  // executing, still to come, passed
    for (const auto &c : cases) {
        CASE_TRACE(c.marker);
        // Clears the marker of the case before, which could end this run too early.
        endMarkers[0] = -1;
        ResetSimulation();
        StartSimulation();
        for (int tick = 1; tick <= 7; tick++)  // now in step 2
            SimulationTick();
        ASSERT_EQ(currentStep, 2);
        endMarkers[0] = c.marker;
        // RunToEnd counts from tick 7: with the marker on step 2 it gives 2, and 7 + 2 = 9. A
        // marker on step 1, already passed, has no effect, so all 20 steps run, 20 * 3 = 60 ticks.
        EXPECT_EQ(7 + RunToEnd(), c.endTick);
    }
}

TEST_F(Simulator, TimerTicksOnlyWhileRunning)
{
    StartSimulation();
    // The second start must not leave an extra timer behind that a single stop would miss.
    StartSimulation();
    // However long a busy machine keeps it back, the tick comes.
    MSG msg = {};
    DWORD until = GetTickCount() + 60000;
    // The message is taken from the queue but not dispatched, so no simulation tick runs here.
    // Between looks the loop sleeps until a timer message comes or 100 ms pass.
    while (!PeekMessageA(&msg, hMainWnd, WM_TIMER, WM_TIMER, PM_REMOVE) && GetTickCount() < until)
        MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_TIMER);
    EXPECT_EQ(msg.message, (UINT)WM_TIMER);
    EXPECT_EQ(msg.wParam, 1u);
    StopSimulation();
    // KillTimer fails when the window has no timer of that number, which shows that StopSimulation
    // had already removed it.
    EXPECT_FALSE(KillTimer(hMainWnd, 1)) << "the timer still runs after Stop";
}

}  // namespace
