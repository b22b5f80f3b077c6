// The real exe started under Wine: its window, status bar and Info window,
// a run of the all-zero table, and a clean exit.
#include "res/resource.h"
#include "wegu_process.h"
#include <gtest/gtest.h>

namespace {

bool SamePixels(const Capture &a, const Capture &picture)
{
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++)
            if (a.At(x, y) != picture.At(x, y))
                return false;
    return true;
}

TEST(StartUp, WindowStatusBarAndInfoWindowThenARunAndExit)
{
    Wegu w;
    ASSERT_TRUE(StartWegu(w));
    char name[64];
    GetClassNameA(w.main, name, sizeof name);
    EXPECT_STREQ(name, "Vekkolane");
    EXPECT_EQ(WindowText(w.main), "Wegu Beta 1");
    EXPECT_EQ(WindowText(w.status), "Welcome in Wegu");

    RECT outer, status;
    GetWindowRect(w.main, &outer);
    GetWindowRect(w.status, &status);
    EXPECT_EQ(outer.left, 20);
    EXPECT_EQ(outer.top, 20);
    EXPECT_EQ(outer.right - outer.left, 466 + 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(outer.bottom - outer.top, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
                                            GetSystemMetrics(SM_CYCAPTION) +
                                            (status.bottom - status.top) + 323);
    LONG style = GetWindowLongA(w.main, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);

    EXPECT_TRUE(IsWindowVisible(w.info));
    EXPECT_TRUE(GetWindowLongA(w.info, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(MenuState(w, IDM_VIEW_INFO) & MF_CHECKED, (UINT)MF_CHECKED);
    EXPECT_EQ(MenuState(w, IDM_ZOOM) & MF_CHECKED, 0u);
    const Capture stopped = LoadPicture("stopped.bmp");
    const Capture running = LoadPicture("running.bmp");
    ASSERT_EQ(stopped.width, 48);
    EXPECT_TRUE(SamePixels(CaptureClient(w.info), stopped));
    EXPECT_FALSE(SamePixels(CaptureClient(w.info), running));

    // The all-zero table: twenty steps without motion, one tick each.
    Command(w, IDM_START);
    EXPECT_TRUE(WaitFor([&] { return WindowText(w.status) == "Robot Position :  x=0.000, y=0.000"; }));
    EXPECT_TRUE(SamePixels(CaptureClient(w.info), stopped));

    EXPECT_EQ(CloseWegu(w), 0);
}

// Start-up leaves the keyboard with the main window, the Info window shown
// beside it: F5 typed at once starts a run.
TEST(StartUp, TheMainWindowHasTheKeyboardSoF5StartsARunAtOnce)
{
    Wegu w;
    ASSERT_TRUE(StartWegu(w));
    GUITHREADINFO gui = {sizeof gui};
    ASSERT_TRUE(GetGUIThreadInfo(w.process.dwThreadId, &gui));
    EXPECT_EQ(gui.hwndActive, w.main);
    EXPECT_EQ(gui.hwndFocus, w.main);
    EXPECT_EQ(GetForegroundWindow(), w.main);
    EXPECT_TRUE(IsWindowVisible(w.info));

    INPUT keys[2] = {};
    for (int i = 0; i < 2; i++) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = VK_F5;
        keys[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, keys, sizeof keys[0]);
    // The all-zero table's first tick writes the origin over the welcome.
    EXPECT_TRUE(WaitFor([&] { return WindowText(w.status) != "Welcome in Wegu"; }));
    EXPECT_EQ(CloseWegu(w), 0);
}

TEST(StartUp, ExitCommandEndsWithCodeZeroDuringARun)
{
    Wegu w;
    ASSERT_TRUE(StartWegu(w));
    Command(w, IDM_START);
    EXPECT_EQ(CloseWegu(w, WM_COMMAND, IDM_EXIT), 0);
}

}  // namespace
