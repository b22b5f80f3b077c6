// The main window procedure's own messages on the real main window: timer
// ticks, paints of any part of the window and the end of the window; the
// texts of its menu.
#include "case_trace.h"
#include "display/handles.h"
#include "res/resource.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include "test_windows.h"
#include "wegu_process.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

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

TEST(MainWindow, MenuItemsInOrderWithTheirTextsAndCommands)
{
    // One line per item: the pop-up's text, then its items; 0 a separator.
    const struct {
        const char *text;
        UINT id;
    } items[] = {
        {"&File", 0},
        {"&Open", IDM_OPEN}, {"&Save", IDM_SAVE}, {"&Save As", IDM_SAVE_AS}, {NULL, 0},
        {"E&xit", IDM_EXIT},
        {"&Simulation", 0},
        {"&Start Simulation", IDM_START}, {"S&top Simulation", IDM_STOP},
        {"&Reset Simulation", IDM_RESET}, {NULL, 0}, {"Change &Zoom Mode", IDM_ZOOM}, {NULL, 0},
        {"Delete Traces", IDM_DELETE_TRACES},
        {"&Windows", 0},
        {"View Info", IDM_VIEW_INFO},
        {"&Help", 0},
        {"&About Wegu", IDM_ABOUT}, {"&Help Content", IDM_HELP_CONTENT},
    };
    HMENU menu = LoadMenuA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDR_MAINMENU));
    ASSERT_TRUE(menu);
    std::string got, want;
    for (const auto &item : items)
        want += item.text ? std::string(item.text) + (item.id ? " " + std::to_string(item.id) : "") + "\n"
                          : "----\n";
    auto text = [](HMENU m, int i) {
        char buffer[64] = "";
        GetMenuStringA(m, i, buffer, sizeof buffer, MF_BYPOSITION);
        return std::string(buffer);
    };
    for (int p = 0; p < GetMenuItemCount(menu); p++) {
        got += text(menu, p) + "\n";
        HMENU popup = GetSubMenu(menu, p);
        for (int i = 0; i < GetMenuItemCount(popup); i++)
            got += GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR
                       ? "----\n"
                       : text(popup, i) + " " + std::to_string(GetMenuItemID(popup, i)) + "\n";
    }
    EXPECT_EQ(got, want);
    DestroyMenu(menu);
}

// The pixels of the main window's client area.
Capture ClientPixels(int width, int height)
{
    HDC window = GetDC(hMainWnd);
    Capture c = CaptureDC(window, width, height);
    ReleaseDC(hMainWnd, window);
    return c;
}

TEST(MainWindow, APaintOfAnyPartShowsThereWhatAFullPaintShows)
{
    CreateWeguWindows();
    ASSERT_TRUE(hMainWnd);
    for (int s = 0; s < 20; s++)
        programs[0][s] = {39 + s, -7 * s};
    endMarkers[0] = 5;
    ResetSimulation();
    StartSimulation();
    for (int tick = 0; tick < 70; tick++)  // a trail, and the cyan row on a later step
        SimulationTick();
    StopSimulation();
    ASSERT_GT(currentStep, 1);
    RECT client, status;
    GetClientRect(hMainWnd, &client);
    GetWindowRect(hStatusWnd, &status);
    MapWindowPoints(NULL, hMainWnd, (POINT *)&status, 2);
    const int width = client.right, height = status.top;  // above the status bar
    InvalidateRect(hMainWnd, NULL, TRUE);
    UpdateWindow(hMainWnd);  // records the robot's point: from now on every paint is the same
    InvalidateRect(hMainWnd, NULL, TRUE);
    UpdateWindow(hMainWnd);
    const Capture full = ClientPixels(width, height);

    // What a tick, a step, a marker, a selection and an uncovering mark.
    const struct {
        RECT rect;
        BOOL erase;
    } parts[] = {{viewRect, FALSE},   {tableRect, FALSE},        {markerRect, FALSE},
                 {selectorRect, TRUE}, {{100, 60, 200, 140}, TRUE}, {{20, 310, 160, 321}, TRUE}};
    for (const auto &part : parts) {
        const RECT &r = part.rect;
        CASE_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        HDC dc = GetDC(hMainWnd);
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &client, magenta);
        DeleteObject(magenta);
        ReleaseDC(hMainWnd, dc);
        InvalidateRect(hMainWnd, &r, part.erase);
        UpdateWindow(hMainWnd);
        const Capture now = ClientPixels(width, height);
        int differ = 0;
        for (int y = r.top; y < std::min((int)r.bottom, height); y++)
            for (int x = r.left; x < std::min((int)r.right, width); x++)
                differ += now.At(x, y) != full.At(x, y);
        EXPECT_EQ(differ, 0);
    }
    DestroyWindow(hMainWnd);
    PumpMessages();
}

// What the panel shows on screen after each of these, once the window has
// handled its paint, is what a full paint of the panel shows: the cyan row
// on the current step, the current program's values and end marker.
TEST(MainWindow, ThePanelOnScreenFollowsTheRunAndTheProgramSelected)
{
    CreateWeguWindows();
    ASSERT_TRUE(hMainWnd);
    programs[0][0] = programs[0][1] = {4, 0};  // one motion tick each
    programs[3][0] = {77, -5};
    endMarkers[0] = 1;
    endMarkers[3] = 6;
    ResetSimulation();
    InvalidateRect(hMainWnd, NULL, TRUE);
    UpdateWindow(hMainWnd);
    RECT status;
    GetWindowRect(hStatusWnd, &status);
    MapWindowPoints(NULL, hMainWnd, (POINT *)&status, 2);
    const int width = viewRect.left, height = std::min(321, (int)status.top);
    auto tick = [] {
        StartSimulation();
        SendMessageA(hMainWnd, WM_TIMER, 1, 0);
        StopSimulation();
    };
    auto click = [](int x, int y) { SendMessageA(hMainWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); };
    const struct {
        const char *name;
        std::function<void()> act;
        int program, step;  // then current
    } actions[] = {
        {"the tick that moves on to step 1", [&] { tick(), tick(); }, 0, 1},
        {"the run's end", [&] { tick(), tick(); }, 0, 0},
        {"a marker set on row 3", [&] { click(140, 69); }, 0, 0},
        {"a step and program 3 selected", [&] { tick(), tick(), click(10, 100); }, 3, 0},
        {"program 0 selected again", [&] { click(10, 5); }, 0, 0},
    };
    for (const auto &a : actions) {
        CASE_TRACE(a.name);
        a.act();
        ASSERT_EQ(currentProgram, a.program);
        ASSERT_EQ(currentStep, a.step);
        UpdateWindow(hMainWnd);
        const Capture shown = ClientPixels(width, height);
        InvalidateRect(hMainWnd, NULL, TRUE);
        UpdateWindow(hMainWnd);
        const Capture full = ClientPixels(width, height);
        int differ = 0;
        for (size_t i = 0; i < full.pixels.size(); i++)
            differ += shown.pixels[i] != full.pixels[i];
        EXPECT_EQ(differ, 0);
    }
    EXPECT_EQ(endMarkers[0], 3);
    DestroyWindow(hMainWnd);
    PumpMessages();
}

}  // namespace
