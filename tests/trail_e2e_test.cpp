// wegu-trail run as a user runs it: its report lines, its limits, its exit
// status, and its picture against the real window's view after the same run.
#include "display/layout.h"
#include "res/resource.h"
#include "test_folder.h"
#include "wegu_process.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

// Reads what the process writes to the two pipes until it has ended. The
// end is taken from the process, not from the pipes: a helper process that
// the system starts for a console program can hold their other ends open.
void ReadUntilExit(HANDLE process, HANDLE out, HANDLE err, Result &r)
{
    for (;;) {
        bool ended = WaitForSingleObject(process, 10) == WAIT_OBJECT_0;
        for (HANDLE pipe : {out, err}) {
            DWORD available = 0, got;
            char buffer[4096];
            while (PeekNamedPipe(pipe, NULL, 0, NULL, &available, NULL) && available &&
                   ReadFile(pipe, buffer, sizeof buffer, &got, NULL) && got)
                (pipe == out ? r.out : r.err).append(buffer, got);
        }
        if (ended)
            return;
    }
}

// Runs wegu-trail.exe with the arguments, without a console of its own.
Result Trail(const std::string &arguments)
{
    Result r;
    std::string command = "\"" + BuildPath("wegu-trail.exe") + "\" " + arguments;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    CreatePipe(&errRead, &errWrite, &inherit, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = outWrite;
    si.hStdError = errWrite;
    PROCESS_INFORMATION pi;
    BOOL started = CreateProcessA(NULL, &command[0], NULL, NULL, TRUE, DETACHED_PROCESS, NULL,
                                  NULL, &si, &pi);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (started) {
        ReadUntilExit(pi.hProcess, outRead, errRead, r);
        DWORD code;
        GetExitCodeProcess(pi.hProcess, &code);
        r.code = (int)code;
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return r;
}

class WeguTrail : public ::testing::Test {
protected:
    std::string dir = TestFolder("wegu_trail_test");
    // The folder for --out: a backslash before the closing quote would escape it.
    std::string Out() { return dir.substr(0, dir.size() - 1); }
    // A PPS file whose program 0 holds the steps, the rest zero.
    std::string Write(const char *name, const std::vector<std::pair<int, int>> &steps)
    {
        int32_t image[400] = {};
        for (size_t s = 0; s < steps.size(); s++) {
            image[2 * s] = steps[s].first;
            image[2 * s + 1] = steps[s].second;
        }
        std::string path = dir + name;
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(image, 1, sizeof image, f);
        fclose(f);
        return path;
    }
};

TEST_F(WeguTrail, NamesTheFirstCollidingStepAndTick)
{
    std::string wall = Write("wall.pps", {{390, 390}});
    std::string inside = Write("inside.pps", {{39, 20}, {39, 20}, {12, -12}, {-39, -39}});
    Result r = Trail("--marker 0 --out \"" + Out() + "\" \"" + wall + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("program 0: 201 ticks, x=60.000, y=0.000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("collision at step 0, tick 115"), std::string::npos) << r.out;
    r = Trail("--out \"" + Out() + "\" \"" + inside + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("no collision"), std::string::npos) << r.out;
    // Three steps of 15, 15 and 6 motion ticks and 20, one each to pass or end.
    EXPECT_NE(r.out.find("program 0: 76 ticks"), std::string::npos) << r.out;
}

TEST_F(WeguTrail, ReportsThirtyFilesAndNamesTheOneItCannotRead)
{
    std::string arguments = "--out \"" + Out() + "\"";
    for (int i = 0; i < 30; i++) {
        char name[32];
        snprintf(name, sizeof name, "student%02d.pps", i);
        arguments += " \"" + Write(name, {{39 + i, 39 - i}, {4 * i, 0}}) + "\"";
        if (i == 12)
            arguments += " \"" + dir + "missing.pps\"";
    }
    DWORD start = GetTickCount();
    Result r = Trail(arguments);
    printf("30 files in %lu ms\n", GetTickCount() - start);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.pps"), std::string::npos) << r.err;
    int lines = 0;
    for (size_t at = 0; (at = r.out.find("student", at)) != std::string::npos; at++)
        lines++;
    EXPECT_EQ(lines, 30) << r.out;
    EXPECT_NE(r.out.find("student29.pps: program 0:"), std::string::npos);
    EXPECT_EQ(GetFileAttributesA((dir + "student29-0.png").c_str()) == INVALID_FILE_ATTRIBUTES, false);
}

TEST_F(WeguTrail, EachProgramOfAllDrawsOnlyItsOwnTrail)
{
    std::string file = Write("two.pps", {{390, 390}});  // program 0 into the wall, the rest still
    Result r = Trail("--all --bmp --out \"" + Out() + "\" \"" + file + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    int red[2] = {};
    for (int p = 0; p < 2; p++) {
        std::string name = dir + "two-" + std::to_string(p) + ".bmp";
        HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        ASSERT_TRUE(bitmap) << name;
        HDC dc = CreateCompatibleDC(NULL);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int x = 175; x < 300; x++)  // right of the robot at the origin
            red[p] += GetPixel(dc, x, 160) == RGB(255, 0, 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    EXPECT_GT(red[0], 50);
    EXPECT_EQ(red[1], 0);
}

TEST_F(WeguTrail, StopsAtTheTickLimitAndListsEveryTickAsCsv)
{
    std::string endless = Write("endless.pps", {{2147483647, 2147483647}});
    Result r = Trail("--max-ticks 5000 --out \"" + Out() + "\" \"" + endless + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("5000 ticks (stopped at the tick limit)"), std::string::npos) << r.out;

    std::string step = Write("step.pps", {{4, 0}});
    r = Trail("--csv --marker 0 --out \"" + Out() + "\" \"" + step + "\"");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("file,program,tick,step,x,y,heading"), std::string::npos);
    EXPECT_NE(r.out.find("step.pps,0,1,0,0.53"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("program 0: 2 ticks"), std::string::npos) << r.out;
}

TEST_F(WeguTrail, PictureEqualsTheWindowsViewAfterTheSameRun)
{
    std::vector<std::pair<int, int>> ring(8, {39, 20});
    std::string file = Write("ring.pps", ring);

    // The window: open the file, run it to its end, capture the view.
    Wegu w;
    ASSERT_TRUE(StartWegu(w));
    PostMessageA(w.main, WM_COMMAND, IDM_OPEN, 0);
    HWND open = FindWeguWindow(w, "Open");
    ASSERT_TRUE(open);
    HWND field = GetDlgItem(open, 0x47C) ? GetDlgItem(open, 0x47C) : GetDlgItem(open, 0x480);
    SendMessageA(field, WM_SETTEXT, 0, (LPARAM)file.c_str());
    PostMessageA(open, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(open); }));
    Sync(w);
    const char origin[] = "Robot Position :  x=0.000, y=0.000";
    Command(w, IDM_START);
    ASSERT_TRUE(WaitFor([&] { return WindowText(w.status) != origin; }));
    ASSERT_TRUE(WaitFor([&] { return WindowText(w.status) == origin; }, 20000));
    Capture window = CaptureClient(w.main);
    RECT status;  // the status bar covers the view's lowest rows
    GetWindowRect(w.status, &status);
    MapWindowPoints(NULL, w.main, (POINT *)&status, 2);
    EXPECT_EQ(CloseWegu(w), 0);

    Result r = Trail("--bmp --out \"" + Out() + "\" \"" + file + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    float x, y;
    size_t at = r.out.find("x=");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(sscanf(r.out.c_str() + at, "x=%f, y=%f", &x, &y), 2) << r.out;
    HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, (dir + "ring-0.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE);
    ASSERT_TRUE(bitmap);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);

    // Everything but the two robots: at the origin in the window, where the
    // last motion tick left it in the picture.
    InitLayout();
    POINT robot = ProjectNormal(x, y);
    auto nearRobot = [&](int px, int py) {
        return (abs(px - 160) <= 11 && abs(py - 160) <= 11) ||
               (abs(px - robot.x) <= 11 && abs(py - robot.y) <= 11);
    };
    int compared = 0, differ = 0, trail = 0;
    // The client area ends a few columns short of the view's right edge.
    for (int py = 0; py < std::min(321, (int)status.top); py++)
        for (int px = 0; px < std::min(320, window.width - 149); px++) {
            if (nearRobot(px, py))
                continue;
            COLORREF a = window.At(149 + px, py), b = GetPixel(dc, px, py);
            compared++;
            trail += b == RGB(255, 0, 0);
            if (a != b && differ++ < 5)
                ADD_FAILURE() << "pixel " << px << "," << py << ": window " << std::hex << a
                              << ", picture " << b;
        }
    EXPECT_EQ(differ, 0) << "of " << compared;
    EXPECT_GT(trail, 20);  // the ring is there to compare
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
