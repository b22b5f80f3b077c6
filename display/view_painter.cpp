// Arena view painter.
#include "display/view_painter.h"
#include "display/layout.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include <algorithm>
#include <math.h>
#include <stdint.h>
#include <string.h>

static const COLORREF red = 0x0000FF;
// The same colours as pixels of the picture.
static const uint32_t whitePixel = 0xFFFFFF, redPixel = 0xFF0000, greenPixel = 0x00FF00, bluePixel = 0x0000FF;

// The picture is kept from paint to paint, a bitmap in a memory context so
// that GDI can draw the robot's lines into it: memory fresh for each paint
// costs more to touch for the first time than all the drawing. Its pixels
// are written directly, 32 bits each (0x00RRGGBB), top row first: the trace
// points are far too many to draw one GDI call at a time.
static HDC pictureDC;
static uint32_t *pixels;
static int width, height;

// The marks of each trace slot, kept with the values and the view they were
// worked out for: a tick changes one slot, and projecting the points and
// taking the sines of their headings is most of the cost of the picture.
struct View {
    uint8_t zoom;
    float xmin, ymin, xmax, ymax;  // trace bounds, both ends excluded
};
// A mark as Rectangle(left, top, right, bottom) with a one-pixel pen outlines
// it, left < right and top < bottom; all 0 for none.
struct Mark {
    int16_t left, top, right, bottom;
};
static View marksView;
static bool marksKnown;
// The slots' values that the marks were worked out from, laid out as the
// ring's, and the marks: the blue and the green wheel mark, or the red pixel.
static float markedX[TRACE_SLOTS], markedY[TRACE_SLOTS], markedHeading[TRACE_SLOTS];
static Mark marks[TRACE_SLOTS][2];

static bool SameView(const View &a, const View &b)
{
    return a.zoom == b.zoom && a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax &&
           a.ymax == b.ymax;
}

// The mark that Rectangle(left, top, right, bottom) outlines, or none when
// it has no width or height.
static Mark Ordered(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return Mark{0, 0, 0, 0};
    return Mark{(int16_t)std::min(left, right), (int16_t)std::min(top, bottom), (int16_t)std::max(left, right),
                (int16_t)std::max(top, bottom)};
}

// The marks of a slot's values in a view. The empty-slot and bound tests
// come before the projection, and the test against the frame before any mark.
static void FindMarks(float x, float y, float heading, const View &v, Mark m[2])
{
    m[0] = m[1] = Mark{0, 0, 0, 0};
    if (x == 0 && y == 0)
        return;
    if (!(v.xmin < x && x < v.xmax && v.ymin < y && y < v.ymax))
        return;
    if (v.zoom) {
        const double mx = ((double)v.xmin + v.xmax) * 0.5, my = ((double)v.ymin + v.ymax) * 0.5;
        POINT p = ProjectZoom(x, y, mx, my);
        if (!PtInRect(&viewInnerRect, p))
            return;
        const double h = heading;  // a float would pick the single-precision sine
        const double s = 12 * sin(h), c = 12 * cos(h);
        m[0] = Ordered((int)(p.x - 1 - s), (int)(p.y - 1 + c), (int)(p.x + 1 - s), (int)(p.y + 1 + c));
        m[1] = Ordered((int)(p.x - 1 + s), (int)(p.y - 1 - c), (int)(p.x + 1 + s), (int)(p.y + 1 - c));
    } else {
        POINT p = ProjectNormal(x, y);
        if (PtInRect(&viewInnerRect, p))
            m[0] = Mark{(int16_t)p.x, (int16_t)p.y, (int16_t)(p.x + 1), (int16_t)(p.y + 1)};
    }
}

// Works the marks out again where a slot or the view has changed. The slots
// are compared in blocks first: a tick changes one.
static void UpdateMarks(const View &v)
{
    const bool all = !marksKnown || !SameView(v, marksView);
    marksView = v;
    marksKnown = true;
    const int block = 100;
    for (int b = 0; b < TRACE_SLOTS; b += block) {
        const size_t bytes = block * sizeof(float);
        if (!all && !memcmp(markedX + b, traceX + b, bytes) && !memcmp(markedY + b, traceY + b, bytes) &&
            !memcmp(markedHeading + b, traceHeading + b, bytes))
            continue;
        for (int i = b; i < b + block; i++) {
            if (!all && markedX[i] == traceX[i] && markedY[i] == traceY[i] && markedHeading[i] == traceHeading[i])
                continue;
            markedX[i] = traceX[i];
            markedY[i] = traceY[i];
            markedHeading[i] = traceHeading[i];
            FindMarks(markedX[i], markedY[i], markedHeading[i], v, marks[i]);
        }
    }
}

// The one-pixel outline of a rectangle (left < right, top < bottom), cut to
// the picture.
static void Outline(int left, int top, int right, int bottom, uint32_t pixel)
{
    const int x0 = std::max(left, 0), x1 = std::min(right, width) - 1;
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height) - 1;
    for (int y = y0; y <= y1 && x0 <= x1; y++) {
        uint32_t *row = pixels + y * width;
        if (y == top || y == bottom - 1) {
            std::fill(row + x0, row + x1 + 1, pixel);
        } else {
            if (x0 == left)
                row[x0] = pixel;
            if (x1 == right - 1)
                row[x1] = pixel;
        }
    }
}

// White, the frame, and every slot's marks in slot order, so that a later
// slot's mark lies over an earlier one's.
static void DrawTraces(const View &v)
{
    UpdateMarks(v);
    std::fill(pixels, pixels + width * height, whitePixel);
    const RECT &f = viewInnerRect;
    Outline(f.left, f.top, f.right, f.bottom, bluePixel);
    const uint32_t colours[2] = {v.zoom ? bluePixel : redPixel, greenPixel};
    for (int i = 0; i < TRACE_SLOTS; i++)
        for (int k = 0; k < 2; k++) {
            const Mark &r = marks[i][k];
            if (!r.right)
                continue;
            if (r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height &&
                r.right - r.left <= 2 && r.bottom - r.top <= 2) {
                // At most 2 x 2 pixels, all of them outline: nearly every mark.
                uint32_t *top = pixels + r.top * width, *bottom = pixels + (r.bottom - 1) * width;
                top[r.left] = top[r.right - 1] = bottom[r.left] = bottom[r.right - 1] = colours[k];
            } else {
                Outline(r.left, r.top, r.right, r.bottom, colours[k]);
            }
        }
}

static BITMAPINFO TopDown(int w, int h)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return bi;
}

// Makes the picture on the first paint, to be kept for the program's life;
// false while it cannot be made.
static bool MakePicture()
{
    if (pixels)
        return true;
    width = viewLocalRect.right;
    height = viewLocalRect.bottom;
    BITMAPINFO bi = TopDown(width, height);
    if (!pictureDC)
        pictureDC = CreateCompatibleDC(NULL);
    HBITMAP picture = CreateDIBSection(pictureDC, &bi, DIB_RGB_COLORS, (void **)&pixels, NULL, 0);
    if (!picture)
        return false;
    SelectObject(pictureDC, picture);
    SelectObject(pictureDC, GetStockObject(BLACK_PEN));
    return true;
}

void PaintSimulationView(HDC hdc)
{
    RecordTracePoint(posX, posY, heading);
    if (!MakePicture())
        return;
    View v;
    POINT robot;
    float size;
    if (!zoomMode) {
        v = View{0, -61, -61, 61, 61};
        robot = ProjectNormal(posX, posY);
        size = 10.0f;
    } else {
        WorldPoint z = ZoomCenterWorld();
        v = View{1, (float)(z.x - 40.0), (float)(z.y - 40.0), (float)(z.x + 40.0), (float)(z.y + 40.0)};
        robot = ProjectZoom(posX, posY, z.x, z.y);
        size = 27.0f;
    }
    DrawTraces(v);
    if (PtInRect(&viewInnerRect, robot))
        DrawRobot(pictureDC, robot.x, robot.y, heading, size);  // cut at the picture's edges
    GdiFlush();
    BITMAPINFO bi = TopDown(width, height);
    SetDIBitsToDevice(hdc, viewRect.left, 0, width, height, 0, 0, 0, height, pixels, &bi, DIB_RGB_COLORS);
}

void DrawRobot(HDC hdc, int cx, int cy, float heading, float size)
{
    static const double corners[5] = {2.621605, 0.524321, -0.524321, -2.621605, 2.621605};
    for (int i = 0; i < 5; i++) {
        double a = heading + corners[i];
        int x = (int)(cx + size * cos(a)), y = (int)(cy + size * sin(a));
        if (i == 0)
            MoveToEx(hdc, x, y, NULL);
        else
            LineTo(hdc, x, y);
    }
    for (int i = 1; i <= 2; i++) {
        double a = heading + corners[i];
        SetPixel(hdc, (int)(cx + 0.6 * (size * cos(a))), (int)(cy + 0.6 * (size * sin(a))), red);
    }
}
