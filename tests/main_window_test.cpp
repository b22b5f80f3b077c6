// The main window procedure's own messages on the real main window: timer
// ticks, paints and the end of the window.
#include "app/main_window.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include "test_windows.h"
#include <gtest/gtest.h>

namespace {

// Whether the whole table is marked for repainting, so that its cyan row
// moves to the current step.
bool TableMarked()
{
    RECT update, table;
    return GetUpdateRect(hMainWnd, &update, FALSE) && IntersectRect(&table, &update, &tableRect) &&
           EqualRect(&table, &tableRect);
}

TEST(MainWindow, TicksPaintsAndTheEnd)
{
    CreateWeguWindows();
    ASSERT_TRUE(hMainWnd);
    PumpMessages();
    programs[0][0] = {39, 39};
    ResetSimulation();
    PumpMessages();

    // A tick that was queued when the run stopped does nothing.
    ValidateRect(hMainWnd, NULL);
    SendMessageA(hMainWnd, WM_TIMER, 1, 0);
    EXPECT_EQ(subStepsDone, 0);
    EXPECT_FALSE(GetUpdateRect(hMainWnd, NULL, FALSE));

    // While running, a tick moves the robot and marks only the view.
    StartSimulation();
    SendMessageA(hMainWnd, WM_TIMER, 1, 0);
    StopSimulation();
    EXPECT_EQ(subStepsDone, 1);
    RECT update, client, view;
    ASSERT_TRUE(GetUpdateRect(hMainWnd, &update, FALSE));
    GetClientRect(hMainWnd, &client);
    IntersectRect(&view, &viewRect, &client);  // the client ends a little short of the view
    EXPECT_TRUE(EqualRect(&update, &view))
        << update.left << "," << update.top << "," << update.right << "," << update.bottom;

    // Every paint adds one trace point, whatever it repaints.
    PumpMessages();
    int before = traceNext;
    InvalidateRect(hMainWnd, &selectorRect, TRUE);
    UpdateWindow(hMainWnd);
    EXPECT_EQ(traceNext, before + 1);
    EXPECT_EQ(traceX[before], posX);

    // A reset, and the end of a run, which is one, mark the table.
    StartSimulation();
    SendMessageA(hMainWnd, WM_TIMER, 1, 0);
    ValidateRect(hMainWnd, NULL);
    ResetSimulation();
    EXPECT_TRUE(TableMarked());
    while (!NextTickEndsRun())
        SimulationTick();
    ValidateRect(hMainWnd, NULL);
    SimulationTick();
    EXPECT_EQ(running, 0);
    EXPECT_TRUE(TableMarked());

    // Destroying the window deletes the five pictures and posts WM_QUIT with 0.
    HBITMAP pictures[] = {pictureRunning, pictureZoom, pictureCollision, pictureStopped, markerBitmap};
    for (HBITMAP p : pictures)
        ASSERT_EQ(GetObjectType(p), (DWORD)OBJ_BITMAP);
    DestroyWindow(hMainWnd);
    for (HBITMAP p : pictures)
        EXPECT_EQ(GetObjectType(p), 0u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

}  // namespace
