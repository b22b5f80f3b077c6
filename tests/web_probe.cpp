// The same program for Windows and for the browser edition (built against
// web/windows.h), so that the two outputs can be compared byte for byte:
//   web_probe lines     the pixels of lines that LineTo draws, clipped or not
//   web_probe figures   every pose of the runs read from standard input
//   web_probe pictures  the trail pictures of those runs, normal and zoomed
// A run is one line: "marker maxTicks left0 right0 ... left19 right19".
#include "display/layout.h"
#include "display/view_painter.h"
#include "program/program_table.h"
#include "sim/motion.h"
#include "sim/status_text.h"
#include "trail/trail_run.h"
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static unsigned long long Hash(unsigned long long h, const void *data, size_t size)
{
    for (size_t i = 0; i < size; i++)
        h = (h ^ ((const unsigned char *)data)[i]) * 0x100000001B3ull;
    return h;
}
static const unsigned long long start = 0xCBF29CE484222325ull;

static unsigned Bits(float f)
{
    unsigned u;
    memcpy(&u, &f, 4);
    return u;
}

// Lines from a picture's inside, edges and far outside to every pixel of a
// wider square, in a 40 x 30 picture: every direction and slope up to 1:35,
// and about a third cut at the picture's edges.
static void Lines()
{
    const int width = 40, height = 30;
    HDC dc = CreateCompatibleDC(NULL);
    BITMAPINFO bi = TopDownBitmapInfo(width, height);
    uint32_t *pixels;
    HBITMAP picture = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void **)&pixels, NULL, 0);
    HGDIOBJ oldPicture = SelectObject(dc, picture);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const int starts[][2] = {{20, 15}, {0, 0}, {39, 29}, {-7, 12}, {45, 3}, {13, -9}};
    for (const auto &s : starts)
        for (int y = -12; y <= 42; y++)
            for (int x = -15; x <= 55; x++) {
                memset(pixels, 0xFF, width * height * 4);
                MoveToEx(dc, s[0], s[1], NULL);
                LineTo(dc, x, y);
                GdiFlush();
                printf("%d %d %d %d %016llx\n", s[0], s[1], x, y, Hash(start, pixels, width * height * 4));
            }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldPicture);
    DeleteObject(picture);
    DeleteDC(dc);
}

static bool ReadRun(int &marker, long long &maxTicks)
{
    if (scanf("%d %lld", &marker, &maxTicks) != 2)
        return false;
    for (int s = 0; s < 20; s++)
        if (scanf("%d %d", &programs[0][s].left, &programs[0][s].right) != 2)
            return false;
    return true;
}

// Each tick's pose, place and status text go into one hash per run.
static void Figures()
{
    int marker;
    long long maxTicks;
    for (int n = 0; ReadRun(marker, maxTicks); n++) {
        SelectProgram(0);
        endMarkers[0] = marker;
        ResetMotion();
        unsigned long long h = start;
        long long tick = 0;
        for (; tick < maxTicks; tick++) {
            TickResult result = MotionTick();
            if (result == TICK_ENDED)
                break;
            if (result != TICK_NEXT_STEP)
                FormatStatusText(result == TICK_HIT_WALL);
            const unsigned state[5] = {Bits(posX), Bits(posY), Bits(heading), (unsigned)currentStep,
                                       (unsigned)subStepsDone};
            h = Hash(Hash(h, state, sizeof state), statusText, strlen(statusText));
        }
        printf("run %d: %lld ticks, x %08x y %08x heading %08x, %016llx\n", n, tick, Bits(posX),
               Bits(posY), Bits(heading), h);
    }
}

// The normal view, and zooms around the end of the trail and a point that
// the run decides.
static void Pictures()
{
    InitTrail();
    int marker;
    long long maxTicks;
    for (int n = 0; ReadRun(marker, maxTicks); n++) {
        TrailRun run = RunTrail(0, marker, maxTicks, nullptr);
        const float zooms[3][3] = {{0, 0, 0}, {1, run.x, run.y}, {1, -run.y / 2, run.x / 3}};
        printf("run %d:", n);
        for (const auto &z : zooms) {
            int width, height;
            std::vector<uint32_t> picture = TrailPicture(z[0] != 0, z[1], z[2], width, height);
            printf(" %016llx", Hash(start, picture.data(), picture.size() * 4));
        }
        printf("\n");
    }
}

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (!strcmp(mode, "lines"))
        Lines();
    else if (!strcmp(mode, "figures"))
        Figures();
    else if (!strcmp(mode, "pictures"))
        Pictures();
    else {
        fprintf(stderr, "usage: web_probe lines|figures|pictures\n");
        return 2;
    }
    return 0;
}
