// The arena view painted into a real memory device context.
#include "case_trace.h"
#include "gdi_count.h"
#include "gdi_view_oracle.h"
#include "memory_dc.h"
#include "display/layout.h"
#include "display/view_painter.h"
#include "sim/motion.h"
#include "sim/trace_store.h"
#include "start_state.h"
#include "turning_figures.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <functional>
#include <math.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

const COLORREF white = 0xFFFFFF, black = 0, red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;

// A client-sized picture standing in for the main window's paint context,
// and another for the GDI reference painter.
class ViewPainter : public ::testing::Test {
protected:
    MemoryDc client, oracle;
    HDC dc, oracleDc;
    void SetUp() override
    {
        SetStartUpState();
        client = CreateMemoryDc(viewRect.right, viewRect.bottom);
        oracle = CreateMemoryDc(viewRect.right, viewRect.bottom);
        dc = client.dc;
        oracleDc = oracle.dc;
    }
    void TearDown() override
    {
        DeleteMemoryDc(oracle);
        DeleteMemoryDc(client);
    }
    // Pixel of the view picture at view-local (x, y).
    COLORREF At(int x, int y) { return GetPixel(dc, viewRect.left + x, y); }
    void ExpectOnly(COLORREF colour, int left, int top, int right, int bottom)
    {
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                EXPECT_EQ(At(x, y), colour) << x << "," << y;
    }
    // A ring full of points within a few zoom pixels of each other around
    // (-20, 10), seen in the zoom view around them.
    static void ZoomIntoACrowd(std::mt19937 &random)
    {
        auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
        for (int i = 0; i < TRACE_SLOTS; i++)
            RecordTracePoint((float)uniform(-26, -14), (float)uniform(4, 16), (float)uniform(-7, 7));
        zoomMode = 1;
        zoomCenterX = 112;  // world (-20, 10) at the centre pixel
        zoomCenterY = 184;
    }
    int Count(COLORREF colour)
    {
        int n = 0;
        for (int y = 0; y < 321; y++)
            for (int x = 0; x < 320; x++)
                n += At(x, y) == colour;
        return n;
    }
};

TEST_F(ViewPainter, EmptyRingShowsFrameAndRobot)
{
    PaintSimulationView(dc);
    EXPECT_EQ(traceNext, 1);  // the paint recorded the pose
    for (int i = 10; i <= 310; i++) {
        if (i <= 309) {
            EXPECT_EQ(At(i, 10), blue) << i;
            EXPECT_EQ(At(i, 310), blue) << i;
        }
        EXPECT_EQ(At(10, i), blue) << i;
        EXPECT_EQ(At(309, i), blue) << i;
    }
    EXPECT_EQ(At(0, 0), white);
    EXPECT_EQ(At(319, 320), white);
    EXPECT_EQ(At(310, 311), white);
    const POINT corners[] = {{151, 164}, {168, 165}, {168, 154}, {151, 155}};
    for (POINT c : corners)
        EXPECT_EQ(At(c.x, c.y), black) << c.x << "," << c.y;
    EXPECT_EQ(At(165, 163), red);
    EXPECT_EQ(At(165, 156), red);
    EXPECT_EQ(Count(red), 2);
    EXPECT_EQ(At(160, 160), white);
    EXPECT_EQ(Count(blue), 300 * 2 + 301 * 2 - 4);
}

TEST_F(ViewPainter, NormalTracesAreRedPixelsExceptAtTheOrigin)
{
    RecordTracePoint(0, 5, 0);
    RecordTracePoint(5, 0, 0);
    RecordTracePoint(-60, 60, 0);
    RecordTracePoint(0, 0, 1);
    posX = 30;  // keep the robot away from the points
    PaintSimulationView(dc);
    EXPECT_EQ(At(160, 172), red);
    EXPECT_EQ(At(172, 160), red);
    EXPECT_EQ(At(16, 304), red);
    EXPECT_EQ(At(160, 160), white);
    // The pose (30, 0) was recorded and drawn under the robot's centre.
    EXPECT_EQ(At(232, 160), red);
    EXPECT_EQ(traceNext, 5);
}

TEST_F(ViewPainter, ZoomShowsTwoWheelMarksPerPoint)
{
    zoomMode = 1;
    zoomCenterX = zoomCenterY = 160;  // world origin at the centre pixel
    RecordTracePoint(-10, -10, 0);     // pixel (100, 100)
    PaintSimulationView(dc);
    ExpectOnly(blue, 99, 111, 100, 112);
    ExpectOnly(green, 99, 87, 100, 88);
    EXPECT_EQ(At(98, 111), white);
    EXPECT_EQ(At(101, 113), white);
    EXPECT_EQ(At(100, 100), white);
    EXPECT_EQ(Count(green), 4);
    // The robot stands at the centre, drawn at 27 px.
    EXPECT_GT(Count(black), 80);
}

// The painter and the GDI reference of the differential test below, against
// the mark pixels of the formula.
TEST_F(ViewPainter, WheelMarksTakeTheSineInDoublePrecision)
{
    const WheelMarkCase &m = wheelMarkCase;
    float h;
    memcpy(&h, &m.heading, sizeof h);
    zoomMode = 1;
    zoomCenterX = zoomCenterY = 160;  // world origin at the centre pixel
    void (*const painters[])(HDC) = {PaintSimulationView, OraclePaintSimulationView};
    for (auto paint : painters) {
        CASE_TRACE(paint == PaintSimulationView ? "painter" : "GDI reference");
        ClearTraces();
        RecordTracePoint((m.x - 160) / 6.0f, (m.y - 160) / 6.0f, h);
        paint(dc);
        const struct {
            RECT formula, single;
            COLORREF colour;
        } marks[] = {{m.blue, m.singleBlue, blue}, {m.green, m.singleGreen, green}};
        for (const auto &k : marks) {
            ExpectOnly(k.colour, k.formula.left, k.formula.top, k.formula.right - 1,
                       k.formula.bottom - 1);
            // The pixels that single-precision sines would colour instead.
            for (int y = k.single.top; y < k.single.bottom; y++)
                for (int x = k.single.left; x < k.single.right; x++) {
                    POINT p = {x, y};
                    if (!PtInRect(&k.formula, p)) {
                        EXPECT_EQ(At(x, y), white) << x << "," << y;
                    }
                }
        }
    }
}

TEST_F(ViewPainter, ZoomRobotOutsideTheFrameIsNotDrawnButMarksAre)
{
    zoomMode = 1;  // centre pixel (0, 0): the arena's top-left corner region
    RecordTracePoint(-60, -60, 0);  // pixel (199, 199)
    PaintSimulationView(dc);
    ExpectOnly(blue, 198, 210, 199, 211);
    ExpectOnly(green, 198, 186, 199, 187);
    EXPECT_EQ(Count(black), 0);
}

TEST_F(ViewPainter, ZoomMarksOfPointsOutsideTheFrameAreNotDrawn)
{
    zoomMode = 1;
    zoomCenterX = zoomCenterY = 160;
    // Pixel (160, 9), just above the frame: its blue mark would fall inside.
    RecordTracePoint(0, -25.2f, 0);
    PaintSimulationView(dc);
    EXPECT_EQ(Count(green), 0);
    EXPECT_EQ(At(160, 20), white);
    EXPECT_EQ(At(160, 21), white);
}

TEST_F(ViewPainter, DrawsNothingOutsideTheView)
{
    // A device wider and taller than the view, in a colour the view never shows.
    const int width = viewRect.right + 30, height = viewRect.bottom + 30;
    MemoryDc device = CreateMemoryDc(width, height);
    HDC big = device.dc;
    const COLORREF magenta = RGB(255, 0, 255);
    zoomMode = 1;
    zoomCenterX = zoomCenterY = 160;
    // The zoomed robot on each corner of the frame reaches 17 px beyond the view.
    for (float x : {-24.9f, 24.9f})
        for (float y : {-24.9f, 24.9f}) {
            CASE_TRACE(testing::Message() << x << "," << y);
            HBRUSH brush = CreateSolidBrush(magenta);
            const RECT all = {0, 0, width, height};
            FillRect(big, &all, brush);
            DeleteObject(brush);
            posX = x;
            posY = y;
            heading = 0.4f;
            PaintSimulationView(big);
            int robot = 0, outside = 0;
            for (int py = 0; py < height; py++)
                for (int px = 0; px < width; px++) {
                    POINT p = {px, py};
                    if (PtInRect(&viewRect, p))
                        robot += GetPixel(big, px, py) == black;
                    else
                        outside += GetPixel(big, px, py) != magenta;
                }
            EXPECT_GT(robot, 40);
            EXPECT_EQ(outside, 0);
        }
    DeleteMemoryDc(device);
}

TEST_F(ViewPainter, PaintsLeakNoGdiObjects)
{
    for (int i = 0; i < TRACE_SLOTS; i++)
        RecordTracePoint((float)(i % 100) - 50, (float)(i / 100) - 25, (float)i);
    int before = CountGdiObjects();
    ASSERT_GT(before, 0);
    // The count sees objects come and go.
    HPEN pens[10];
    for (HPEN &p : pens)
        p = CreatePen(PS_SOLID, 0, red);
    EXPECT_EQ(CountGdiObjects(), before + 10);
    for (HPEN p : pens)
        DeleteObject(p);
    ASSERT_EQ(CountGdiObjects(), before);

    // The first paint of the program makes the picture that every paint
    // draws into, a memory context and its bitmap, and keeps it.
    PaintSimulationView(dc);
    EXPECT_LE(CountGdiObjects(), before + 2);
    before = CountGdiObjects();
    for (int i = 0; i < 10000; i++) {
        zoomMode = (uint8_t)(i & 1);
        PaintSimulationView(dc);
    }
    int after = CountGdiObjects();
    printf("GDI objects: %d before, %d after 10000 paints\n", before, after);
    EXPECT_EQ(after, before);
}

// The view's pixels of a client-sized device context.
std::vector<uint32_t> ViewPixels(HDC hdc)
{
    const int w = viewLocalRect.right, h = viewLocalRect.bottom;
    BITMAPINFO bi = TopDownBitmapInfo(w, h);
    void *bits;
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, hdc, viewRect.left, viewRect.top, SRCCOPY);
    GdiFlush();
    std::vector<uint32_t> pixels((uint32_t *)bits, (uint32_t *)bits + w * h);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return pixels;
}

// How many pixels of the view differ between two device contexts.
int DifferingPixels(HDC a, HDC b)
{
    std::vector<uint32_t> pa = ViewPixels(a), pb = ViewPixels(b);
    int differ = 0;
    for (size_t k = 0; k < pa.size(); k++)
        differ += pa[k] != pb[k];
    return differ;
}

// A world coordinate that the view's projection puts on pixel p, where the
// centre pixel c shows the world's 0 at scale px per unit.
float WorldAt(int p, int c, double scale)
{
    const int k = p - c;
    return (float)((k + (k < 0 ? -0.5 : 0.5)) / scale);
}

// The robot's centre on, and 1 to 3 pixels inside and outside, each edge and
// each corner of the frame, in both views, at several headings: every pixel
// of the view as the reference draws it. Outside the frame the robot is not
// drawn; across the view's left edge its corners lie at negative view-local
// x, where truncation must happen in the view's own coordinates.
TEST_F(ViewPainter, RobotAroundTheFrameIsDrawnAsTheReferenceDrawsIt)
{
    const RECT &f = viewInnerRect;
    // Left or top edge, middle, right or bottom edge (the frame's outline
    // runs along 10 and 309, 10 and 310), and which way is inward.
    const int xs[] = {(int)f.left, (int)(f.left + f.right) / 2, (int)f.right - 1};
    const int ys[] = {(int)f.top, (int)(f.top + f.bottom) / 2, (int)f.bottom - 1};
    const int inward[] = {1, 0, -1};
    const float headings[] = {0, 0.35f, 1.5707964f, 2.3f, 3.1415927f, -0.8f, 4.4f};
    int poses = 0, differing = 0, drawn = 0;
    for (int zoom = 0; zoom < 2; zoom++) {
        zoomMode = (uint8_t)zoom;
        zoomCenterX = zoomCenterY = 160;  // the world's origin at the centre pixel
        const double scale = zoom ? 6.0 : 2.4;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                if (i == 1 && j == 1)
                    continue;
                for (int d = -3; d <= 3; d++) {
                    const POINT centre = {xs[i] + d * inward[i], ys[j] + d * inward[j]};
                    posX = WorldAt(centre.x, 160, scale);
                    posY = WorldAt(centre.y, 160, scale);
                    POINT p = zoom ? ProjectZoom(posX, posY, 0, 0) : ProjectNormal(posX, posY);
                    ASSERT_TRUE(p.x == centre.x && p.y == centre.y) << p.x << "," << p.y;
                    for (float h : headings) {
                        heading = h;
                        ClearTraces();
                        traceNext = 0;
                        PaintSimulationView(dc);
                        ClearTraces();
                        traceNext = 0;
                        OraclePaintSimulationView(oracleDc);
                        const int differ = DifferingPixels(dc, oracleDc);
                        const std::vector<uint32_t> reference = ViewPixels(oracleDc);
                        const bool black = std::count(reference.begin(), reference.end(), 0u) > 0;
                        if (differ)
                            ADD_FAILURE() << (zoom ? "zoom" : "normal") << " view, centre " << centre.x
                                          << "," << centre.y << ", heading " << h << ": " << differ
                                          << " pixels differ";
                        differing += differ != 0;
                        drawn += black;
                        poses++;
                    }
                }
            }
    }
    EXPECT_EQ(differing, 0) << "of " << poses << " poses";
    // Inside the frame or on it the robot is drawn, in the margin it is not.
    EXPECT_EQ(drawn, poses * 4 / 7);
}

// Paint after paint as in a run, each recording one point over an old one,
// with marks lying over each other, the robot moving and the view changing
// now and then: after every paint the whole view as the reference draws it.
TEST_F(ViewPainter, EveryPaintOfARunIsTheReferencesPicture)
{
    std::mt19937 random(1512);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    ZoomIntoACrowd(random);
    int differing = 0;
    for (int paint = 0; paint < 400; paint++) {
        CASE_TRACE(testing::Message() << "paint " << paint);
        posX = (float)uniform(-27, -13);
        posY = (float)uniform(3, 17);
        heading = (float)uniform(-7, 7);
        switch (paint) {
        case 100:  // the menu's zoom: the normal view
            zoomMode = 0;
            break;
        case 150:  // the menu's zoom again
            zoomMode = 1;
            break;
        case 175:  // two right clicks: the zoom view around another pixel
            zoomCenterX = 100;
            break;
        case 200:  // the robot in the margin, and slots written elsewhere
            posX = -45;
            traceX[7] = 0;
            traceY[7] = 0;
            traceHeading[9] += 0.5f;
            traceX[4999] = -22;
            break;
        case 250:  // more slots changed at once than are drawn again one by one
            for (int i = 1000; i < 1040; i++)
                traceHeading[i] = -traceHeading[i];
            break;
        case 300:
            ClearTraces();
            break;
        }
        const int next = traceNext % TRACE_SLOTS;
        const float x = traceX[next], y = traceY[next], h = traceHeading[next];
        PaintSimulationView(dc);
        const int recorded = traceNext;
        traceNext = next;
        traceX[next] = x;
        traceY[next] = y;
        traceHeading[next] = h;
        OraclePaintSimulationView(oracleDc);
        ASSERT_EQ(traceNext, recorded);
        const int differ = DifferingPixels(dc, oracleDc);
        if (differ)
            ADD_FAILURE() << differ << " pixels differ";
        differing += differ != 0;
    }
    EXPECT_EQ(differing, 0);
}

// A screen that takes, after each paint, only the parts that the painter
// says it changed: over a walk in both views, with marks over each other,
// the robot leaving the frame and coming back, views and many slots
// changing, it always shows the whole picture.
TEST_F(ViewPainter, ThePartsItSaysItChangedHoldEveryChangedPixel)
{
    std::mt19937 random(3011);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    ZoomIntoACrowd(random);
    posX = -20;
    posY = 10;
    const int w = viewLocalRect.right, h = viewLocalRect.bottom;
    PaintSimulationView(dc);
    std::vector<uint32_t> screen = ViewPixels(dc);
    int differing = 0;
    for (int paint = 0; paint < 1200; paint++) {
        CASE_TRACE(testing::Message() << "paint " << paint);
        // A walk with a turn at each step, and now and then a jump.
        heading += (float)uniform(-0.3, 0.3);
        const double step = paint % 50 == 0 ? 6 : 0.4;
        posX = (float)std::max(-59.0, std::min(59.0, posX + step * cos(heading)));
        posY = (float)std::max(-59.0, std::min(59.0, posY + step * sin(heading)));
        switch (paint) {
        case 300:  // two right clicks: the zoom view around another pixel
            zoomCenterX = 130;
            break;
        case 400:  // the robot in the margin for a while
            posX = -45;
            break;
        case 500:  // more slots changed at once than are drawn again one by one
            for (int i = 1000; i < 1040; i++)
                traceHeading[i] = -traceHeading[i];
            break;
        case 600:  // the menu's zoom: the normal view
            zoomMode = 0;
            break;
        case 900:
            ClearTraces();
            break;
        }
        PaintSimulationView(dc);
        const std::vector<uint32_t> picture = ViewPixels(dc);
        RECT parts[MOST_VIEW_CHANGES];
        const int n = ViewChanges(parts);
        ASSERT_LE(n, (int)MOST_VIEW_CHANGES);
        for (int k = 0; k < n; k++) {
            const RECT &r = parts[k];
            ASSERT_TRUE(0 <= r.left && r.left < r.right && r.right <= w && 0 <= r.top && r.top < r.bottom &&
                        r.bottom <= h)
                << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            for (int y = r.top; y < r.bottom; y++)
                std::copy(&picture[y * w + r.left], &picture[y * w + r.right], &screen[y * w + r.left]);
        }
        const int differ = (int)std::inner_product(screen.begin(), screen.end(), picture.begin(), 0,
                                                   std::plus<int>(), std::not_equal_to<uint32_t>());
        if (differ)
            ADD_FAILURE() << differ << " pixels not in the parts said to have changed";
        differing += differ != 0;
        screen = picture;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(ViewPainter, DrawsExactlyWhatGdiDrawsForTheSameInputs)
{
    std::mt19937 random(20261222);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const float specialHeadings[] = {0, 1.5707964f, 3.1415927f, -1.5707964f, 0.5235988f, 0.0416f,
                                     1e-8f, 100.0f};
    int scenes = 0, mismatches = 0;
    for (int scene = 0; scene < 60; scene++) {
        zoomMode = (uint8_t)(scene % 3 != 0);
        // Centres all over the view, its corners and edges included.
        zoomCenterX = scene % 5 == 0 ? 0 : scene % 5 == 1 ? 319 : (int)uniform(0, 320);
        zoomCenterY = scene % 7 == 0 ? 320 : scene % 7 == 1 ? 0 : (int)uniform(0, 321);
        WorldPoint z = ZoomCenterWorld();
        for (int i = 0; i < TRACE_SLOTS; i++) {
            double x, y;
            switch (i % 5) {
            case 0:  // anywhere in the arena
                x = uniform(-60, 60);
                y = uniform(-60, 60);
                break;
            case 1:  // around the zoom centre, out to where its bounds cut
                x = z.x + uniform(-41, 41);
                y = z.y + uniform(-41, 41);
                break;
            case 2:  // on whole and half zoom pixels, where truncation makes thin marks
                x = z.x + (int)uniform(-160, 160) / 6.0 + (i % 2) / 12.0;
                y = z.y + (int)uniform(-160, 160) / 6.0;
                break;
            case 3:  // on an axis, or empty
                x = i % 3 ? 0 : uniform(-60, 60);
                y = i % 3 == 1 ? uniform(-60, 60) : 0;
                break;
            default:  // near the view's edges in the normal view
                x = (i % 2 ? -1 : 1) * uniform(55, 61);
                y = uniform(-61, 61);
            }
            traceX[i] = (float)std::max(-60.0, std::min(60.0, x));
            traceY[i] = (float)std::max(-60.0, std::min(60.0, y));
            traceHeading[i] = i % 11 == 0 ? specialHeadings[i % 8] : (float)uniform(-20, 20);
        }
        traceNext = (int)uniform(0, 5000);
        posX = (float)uniform(-60, 60);
        posY = (float)uniform(-60, 60);
        heading = (float)uniform(-10, 10);

        int next = traceNext;
        float savedX = traceX[next % TRACE_SLOTS], savedY = traceY[next % TRACE_SLOTS],
              savedH = traceHeading[next % TRACE_SLOTS];
        PaintSimulationView(dc);
        traceNext = next;
        traceX[next % TRACE_SLOTS] = savedX;
        traceY[next % TRACE_SLOTS] = savedY;
        traceHeading[next % TRACE_SLOTS] = savedH;
        OraclePaintSimulationView(oracleDc);

        int differ = 0;
        for (int y = 0; y < viewRect.bottom; y++)
            for (int x = viewRect.left; x < viewRect.right; x++)
                if (GetPixel(dc, x, y) != GetPixel(oracleDc, x, y) && differ++ == 0)
                    ADD_FAILURE() << "scene " << scene << ": first difference at view pixel "
                                  << x - viewRect.left << "," << y;
        mismatches += differ;
        scenes++;
    }
    EXPECT_EQ(mismatches, 0) << "in " << scenes << " scenes";
}

}  // namespace
