// Times the simulator and the painters under Wine with QueryPerformanceCounter
// (medians over many repetitions), a whole run of the real exe against the
// 30 ms that the timer asks for per tick, and wegu-trail's report of a class
// against its plain run. Run by tools/bench.sh.
#include "display/handles.h"
#include "display/layout.h"
#include "display/panel_painter.h"
#include "display/view_painter.h"
#include "gdi_view_oracle.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include "test_windows.h"
#include "trail_process.h"
#include "wegu_process.h"
#include <algorithm>
#include <functional>
#include <stdio.h>
#include <vector>

static double Seconds(LONGLONG ticks)
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    return (double)ticks / frequency.QuadPart;
}

// Median times of calls of each work, in seconds, the works called in turn
// so that all of them meet the same load of the machine. The order turns
// round: a paint of one window costs more right after another window's.
static std::vector<double> Medians(int repetitions, const std::vector<std::function<void()>> &works)
{
    std::vector<std::vector<double>> times(works.size());
    for (int i = 0; i < repetitions; i++)
        for (size_t j = 0; j < works.size(); j++) {
            const size_t w = (i + j) % works.size();  // each work after each other one as often
            LARGE_INTEGER a, b;
            QueryPerformanceCounter(&a);
            works[w]();
            QueryPerformanceCounter(&b);
            times[w].push_back(Seconds(b.QuadPart - a.QuadPart));
        }
    std::vector<double> medians;
    for (std::vector<double> &t : times) {
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

static double Median(int repetitions, const std::function<void()> &work)
{
    return Medians(repetitions, {work})[0];
}

// A class of 30 files whose ten programs each drive loops that overlap for
// about 5000 ticks, and the teacher's file they copy: ten copies, and
// twenty with one step changed, by a little or by more (close or parting).
// Gives the students' paths, each after a space and in quotes.
static std::string WriteLongClass(const std::string &folder)
{
    CreateDirectoryA(folder.c_str(), NULL);
    auto write = [&](const std::string &name, int changed) {
        int32_t image[400];
        for (int p = 0; p < 10; p++)
            for (int s = 0; s < 20; s++) {
                image[(p * 20 + s) * 2] = 560 + 15 * p + s % 3 * 10;
                image[(p * 20 + s) * 2 + 1] = 415 - 15 * p - s % 3 * 10;
            }
        if (changed)
            image[(changed % 10 * 20 + changed % 20) * 2] += 3 * (changed - 9);
        FILE *f = fopen((folder + name).c_str(), "wb");
        if (f) {
            fwrite(image, 1, sizeof image, f);
            fclose(f);
        }
        return " \"" + folder + name + "\"";
    };
    write("teacher.pps", 0);
    std::string files;
    for (int i = 0; i < 30; i++) {
        char name[32];
        snprintf(name, sizeof name, "student%02d.pps", i);
        files += write(name, i < 10 ? 0 : i);
    }
    return files;
}

static void Report(const char *what, double seconds)
{
    printf("%-44s %10.1f us   %7.4f of a 30 ms tick\n", what, seconds * 1e6, seconds / 0.030);
}

// Point i of the pattern that the trails are made of: 71 x 71 points filling
// the normal view, or around the zoom centre, close enough for the wheel
// marks to overlap.
static WorldPoint PatternPoint(int i)
{
    float dx = (float)(i % 71) - 35, dy = (float)((i / 71) % 71) - 35;
    if (!zoomMode)
        return {dx * 1.6f, dy * 1.6f};
    WorldPoint z = ZoomCenterWorld();
    return {z.x + dx * 0.3f, z.y + dy * 0.3f};
}

// Fills the first n slots with points visible in the current view.
static void FillRing(int n)
{
    ClearTraces();
    traceNext = 0;
    for (int i = 0; i < n; i++) {
        WorldPoint p = PatternPoint(i);
        RecordTracePoint(p.x, p.y, i * 0.01f);
    }
}

// A tick as far as the view sees it: the robot stands somewhere else, and
// the next paint records it over an older point.
static void Tick()
{
    static int ticks;
    ticks++;
    WorldPoint p = PatternPoint(ticks * 7919 % 5041);
    posX = p.x;
    posY = p.y;
    heading = ticks * 0.01f;
}

// The floor's window: its paint begins and ends, and with floorPicture set
// puts a white picture of the view's size where the view lies.
static bool floorPicture;

static LRESULT CALLBACK FloorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const int w = viewLocalRect.right, h = viewLocalRect.bottom;
    static std::vector<uint32_t> white(w * h, 0xFFFFFF);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (floorPicture) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        SetDIBitsToDevice(hdc, viewRect.left, 0, w, h, 0, 0, 0, h, white.data(), &bi, DIB_RGB_COLORS);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

int main()
{
    CreateTestWindows();
    InitLayout();
    HDC screen = GetDC(NULL);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, viewRect.right, viewRect.bottom);
    SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);

    programs[0][0] = {390000, 380000};  // a long step: every tick is a motion tick
    ResetSimulation();
    StartSimulation();
    Report("SimulationTick", Median(20000, SimulationTick));
    StopSimulation();
    ResetSimulation();

    for (int zoom = 0; zoom < 2; zoom++) {
        zoomMode = (uint8_t)zoom;
        zoomCenterX = zoomCenterY = 160;
        for (int n : {0, 1000, 5000}) {
            FillRing(n);
            char what[64];
            snprintf(what, sizeof what, "PaintSimulationView, %s, %d points", zoom ? "zoom" : "normal", n);
            Report(what, Median(2000, [&] {
                Tick();
                if (n < TRACE_SLOTS)
                    traceNext = n;  // keep n points: each paint records one more
                PaintSimulationView(dc);
            }));
        }
        // The same full picture drawn one GDI call per point or mark.
        FillRing(5000);
        Report(zoom ? "  the same with GDI calls only, zoom, 5000" : "  the same with GDI calls only, normal, 5000",
               Median(200, [&] {
                   traceNext = 5000;
                   OraclePaintSimulationView(dc);
               }));
    }
    markerBitmap = LoadBitmapA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDB_MARKER));
    endMarkers[0] = 5;
    Report("PaintProgramPanel", Median(2000, [&] { PaintProgramPanel(dc); }));
    DestroyTestWindows();
    DeleteObject(markerBitmap);

    // The whole WM_PAINT of the real main window after a tick, which marks
    // only the view: view and panel together, with a full ring (the status
    // bar repaints itself on its own message). Each round times it beside the
    // floor: a window of the same size whose paint only begins and ends, and
    // one that also sets a view-sized picture onto the device.
    CreateWeguWindows();
    endMarkers[0] = 5;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FloorWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "WeguFloor";
    RegisterClassA(&wc);
    RECT frame;
    GetWindowRect(hMainWnd, &frame);
    HWND floorWnd = CreateWindowA("WeguFloor", "floor", GetWindowLongA(hMainWnd, GWL_STYLE),
                                  frame.right + 10, frame.top, frame.right - frame.left,
                                  frame.bottom - frame.top, NULL, NULL, wc.hInstance, NULL);
    ShowWindow(floorWnd, SW_SHOW);
    PumpMessages();
    auto paint = [](HWND hwnd, bool picture) {
        return [=] {
            Tick();
            floorPicture = picture;
            InvalidateRect(hwnd, &viewRect, FALSE);
            SendMessageA(hwnd, WM_PAINT, 0, 0);
        };
    };
    const int rounds = 7;
    std::vector<double> ratios[2];
    printf("WM_PAINT after a tick, 5000 points, in turn with the floor's two paints (us):\n"
           "round  view    begin+end  + picture     view  ratio\n");
    for (int round = 0; round < rounds; round++)
        for (int zoom = 0; zoom < 2; zoom++) {
            zoomMode = (uint8_t)zoom;
            zoomCenterX = zoomCenterY = 160;
            FillRing(TRACE_SLOTS);
            std::vector<double> t =
                Medians(1000, {paint(floorWnd, false), paint(floorWnd, true), paint(hMainWnd, false)});
            ratios[zoom].push_back(t[2] / t[1]);
            printf("%5d  %-6s %10.1f %10.1f %8.1f %6.2f\n", round + 1, zoom ? "zoom" : "normal", t[0] * 1e6,
                   t[1] * 1e6, t[2] * 1e6, t[2] / t[1]);
        }
    for (int zoom = 0; zoom < 2; zoom++) {
        std::sort(ratios[zoom].begin(), ratios[zoom].end());
        printf("WM_PAINT after a tick, %s view, 5000 points: %.2f times the floor (median of %d rounds)\n",
               zoom ? "zoom" : "normal", ratios[zoom][rounds / 2], rounds);
    }
    DestroyWindow(floorWnd);
    zoomMode = 0;
    DestroyWindow(hMainWnd);
    PumpMessages();

    // The real exe: step 0 = (390, 390) with an end marker on it, 200 motion
    // ticks and one to end the run.
    Wegu w;
    if (!StartWegu(w)) {
        printf("could not start wegu.exe\n");
        return 1;
    }
    Click(w, 40, 20);
    Type(w, GetDlgItem(w.main, IDC_CELL_EDIT), "390");
    Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_TAB);
    Type(w, GetDlgItem(w.main, IDC_CELL_EDIT), "390");
    Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_RETURN);
    Click(w, 140, 20);  // end marker on step 0
    FILETIME created, ended, kernel0, user0, kernel1, user1;
    GetProcessTimes(w.process.hProcess, &created, &ended, &kernel0, &user0);
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    Command(w, IDM_START);
    WaitFor([&] { return WindowText(w.status) != "Robot Position :  x=0.000, y=0.000"; });
    WaitFor([&] { return WindowText(w.status) == "Robot Position :  x=0.000, y=0.000"; }, 30000);
    QueryPerformanceCounter(&b);
    GetProcessTimes(w.process.hProcess, &created, &ended, &kernel1, &user1);
    auto hundredNs = [](const FILETIME &f) { return ((ULONGLONG)f.dwHighDateTime << 32) | f.dwLowDateTime; };
    double wall = Seconds(b.QuadPart - a.QuadPart);
    double cpu = (hundredNs(kernel1) - hundredNs(kernel0) + hundredNs(user1) - hundredNs(user0)) * 1e-7;
    printf("Run of 201 ticks in wegu.exe: %.3f s wall (%.3f s asked for, ratio %.3f), "
           "CPU %.3f s = %.1f%% of one core\n",
           wall, 201 * 0.030, wall / (201 * 0.030), cpu, 100 * cpu / wall);
    CloseWegu(w, WM_CLOSE, 0, true);

    // wegu-trail on a class of 30, the call with the comparison against the
    // teacher's file and the page against the plain call, in turns.
    std::vector<unsigned char> samples(1600);
    FILE *f = fopen(BuildPath("samples.pps").c_str(), "rb");
    if (!f || fread(samples.data(), 1, samples.size(), f) != samples.size()) {
        printf("could not read samples.pps\n");
        return 1;
    }
    fclose(f);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "wegu_bench_class\\";
    CreateDirectoryA(folder.c_str(), NULL);
    std::string files = WriteClass(folder, samples), trail = "\"" + BuildPath("wegu-trail.exe") + "\" ";
    std::string plain = trail + "--out \"" + folder + "plain\"" + files;
    std::string full = trail + "--compare \"" + folder + "teacher.pps\" --report \"" + folder + "report\\index.html\"" + files;
    std::vector<double> t = Medians(7, {[&] { RunCommand(plain); }, [&] { RunCommand(full); }});
    printf("wegu-trail, class of 30: %.3f s, with --compare and --report %.3f s: %.2f times "
           "(medians of 7)\n", t[0], t[1], t[1] / t[0]);

    // The long class, every program compared and reported: what a file costs
    // wegu-trail (tests/web_bench.js sets the page's cost against it).
    CreateDirectoryA("long_class", NULL);
    std::string longFiles = WriteLongClass("long_class\\files\\");
    std::string all = trail + "--all --compare long_class\\files\\teacher.pps --report "
                              "long_class\\report\\index.html" + longFiles;
    double longTime = Median(5, [&] { RunCommand(all); });
    printf("wegu-trail, long class of 30 (ten programs of about 5000 ticks each, --all --compare "
           "--report): %.2f s, %.1f ms a file (median of 5)\n", longTime, longTime * 1000 / 30);
    return 0;
}
