// Arena view painter.
#include "display/view_painter.h"
#include "display/layout.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include <algorithm>
#include <math.h>
#include <vector>

static const COLORREF red = 0x0000FF;
// The same colours as canvas pixels.
static const uint32_t whitePixel = 0xFFFFFF, redPixel = 0xFF0000, greenPixel = 0x00FF00, bluePixel = 0x0000FF;

// The picture is composed in memory kept from paint to paint: memory fresh
// for each paint costs more to touch for the first time than all the drawing.
static std::vector<uint32_t> pixels;

// The outline of a Rectangle(left, top, right, bottom) with a one-pixel pen:
// the border pixels of x left to right - 1 and y top to bottom - 1, clipped
// to the picture; nothing when the rectangle has no width or height.
static void Outline(const Canvas &c, int left, int top, int right, int bottom, uint32_t pixel)
{
    if (left == right || top == bottom)
        return;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    right--;
    bottom--;
    const int x0 = std::max(left, 0), x1 = std::min(right, c.width - 1);
    if (x0 > x1)
        return;
    for (int y = std::max(top, 0); y <= std::min(bottom, c.height - 1); y++) {
        uint32_t *row = c.bits + y * c.width;
        if (y == top || y == bottom) {
            std::fill(row + x0, row + x1 + 1, pixel);
        } else {
            if (left >= 0)
                row[left] = pixel;
            if (right < c.width)
                row[right] = pixel;
        }
    }
}

static BITMAPINFO TopDown(int width, int height)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return bi;
}

// The robot's lines come from GDI: it draws them into a small picture of the
// pixels around the robot, addressed in view-local coordinates so that GDI
// gets the same integers as for the whole picture, clipped at its edges.
static void DrawRobotInto(const Canvas &c, POINT centre, float size)
{
    const int reach = (int)size + 1;  // every corner lies within size of the centre
    const int left = std::max(centre.x - reach, 0L), top = std::max(centre.y - reach, 0L);
    const int right = std::min(centre.x + reach + 1, (LONG)c.width);
    const int bottom = std::min(centre.y + reach + 1, (LONG)c.height);
    const int w = right - left;
    BITMAPINFO bi = TopDown(w, bottom - top);
    void *bits;
    HDC mem = CreateCompatibleDC(NULL);
    HBITMAP box = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ oldBox = SelectObject(mem, box);
    HGDIOBJ oldPen = SelectObject(mem, GetStockObject(BLACK_PEN));
    SetViewportOrgEx(mem, -left, -top, NULL);
    uint32_t *boxRow = (uint32_t *)bits;
    for (int y = top; y < bottom; y++, boxRow += w)
        std::copy_n(c.bits + y * c.width + left, w, boxRow);
    DrawRobot(mem, centre.x, centre.y, heading, size);
    GdiFlush();
    boxRow = (uint32_t *)bits;
    for (int y = top; y < bottom; y++, boxRow += w)
        std::copy_n(boxRow, w, c.bits + y * c.width + left);
    SelectObject(mem, oldPen);
    SelectObject(mem, oldBox);
    DeleteDC(mem);
    DeleteObject(box);
}

void PaintSimulationView(HDC hdc)
{
    const int w = viewLocalRect.right, h = viewLocalRect.bottom;
    pixels.assign(w * h, whitePixel);
    const Canvas canvas = {pixels.data(), w, h};
    RecordTracePoint(posX, posY, heading);
    Outline(canvas, viewInnerRect.left, viewInnerRect.top, viewInnerRect.right, viewInnerRect.bottom,
            bluePixel);
    POINT robot;
    float size;
    if (!zoomMode) {
        DrawTraces(canvas, 0, -61, -61, 61, 61);
        robot = ProjectNormal(posX, posY);
        size = 10.0f;
    } else {
        WorldPoint z = ZoomCenterWorld();
        DrawTraces(canvas, 1, (float)(z.x - 40.0), (float)(z.y - 40.0), (float)(z.x + 40.0),
                   (float)(z.y + 40.0));
        robot = ProjectZoom(posX, posY, z.x, z.y);
        size = 27.0f;
    }

    if (PtInRect(&viewInnerRect, robot))
        DrawRobotInto(canvas, robot, size);
    BITMAPINFO bi = TopDown(w, h);
    SetDIBitsToDevice(hdc, viewRect.left, 0, w, h, 0, 0, 0, h, canvas.bits, &bi, DIB_RGB_COLORS);
}

// 12 times the sine and cosine of each slot's heading, kept while the slot
// holds the same heading: a tick changes one slot, and the sines are most of
// the cost of drawing the wheel marks.
static struct {
    float heading;
    bool known;
    double s, c;
} marks[TRACE_SLOTS];

static void MarkOffsets(int slot, double &s, double &c)
{
    float heading = traceHeading[slot];
    if (!marks[slot].known || marks[slot].heading != heading) {
        double h = heading;  // a float would pick the single-precision sine
        marks[slot] = {heading, true, 12 * sin(h), 12 * cos(h)};
    }
    s = marks[slot].s;
    c = marks[slot].c;
}

void DrawTraces(const Canvas &canvas, uint8_t zoom, float xmin, float ymin, float xmax, float ymax)
{
    const double mx = ((double)xmin + xmax) * 0.5, my = ((double)ymin + ymax) * 0.5;
    for (int i = 0; i < TRACE_SLOTS; i++) {
        float x = traceX[i], y = traceY[i];
        if (x == 0 && y == 0)
            continue;
        if (!(xmin < x && x < xmax && ymin < y && y < ymax))
            continue;
        if (zoom) {
            POINT p = ProjectZoom(x, y, mx, my);
            if (!PtInRect(&viewInnerRect, p))
                continue;
            double s, c;
            MarkOffsets(i, s, c);
            Outline(canvas, (int)(p.x - 1 - s), (int)(p.y - 1 + c), (int)(p.x + 1 - s),
                    (int)(p.y + 1 + c), bluePixel);
            Outline(canvas, (int)(p.x - 1 + s), (int)(p.y - 1 - c), (int)(p.x + 1 + s),
                    (int)(p.y + 1 - c), greenPixel);
        } else {
            POINT p = ProjectNormal(x, y);
            if (PtInRect(&viewInnerRect, p))
                canvas.bits[p.y * canvas.width + p.x] = redPixel;
        }
    }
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
