// Arena view painter.
#include "display/view_painter.h"
#include "display/layout.h"
#include "sim/motion.h"
#include "sim/trace_store.h"
#include <algorithm>
#include <math.h>
#include <stdint.h>
#include <string.h>
#include <vector>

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

// What the picture shows besides the robot: the view it was drawn for, and
// each trace slot's marks with the values they were worked out from. A tick
// changes one slot, so a paint puts back the pixels under the robot and
// draws again only where the changed slots' marks were and are.
static View shownView;
static bool shown;  // the picture shows shownView and the marks
// The slots' values laid out as the ring's, and their marks: the blue and
// the green wheel mark, or the red pixel, each the rectangle that Rectangle
// outlines with a one-pixel pen (left < right, top < bottom), all 0 for none.
static float markedX[TRACE_SLOTS], markedY[TRACE_SLOTS], markedHeading[TRACE_SLOTS];
static RECT marks[TRACE_SLOTS][2];
// The slots are compared a block at a time first.
enum { BLOCK = 100, BLOCKS = TRACE_SLOTS / BLOCK };
// Where the marks lie: the picture in cells of CELL x CELL pixels, row by
// row, each with a bit for every slot that has a mark meeting it, so that
// drawing a small part again looks only at the slots with marks near it.
enum { CELL = 8, SLOT_WORDS = (TRACE_SLOTS + 63) / 64 };
static int cellColumns;
static std::vector<uint64_t> cellSlots;  // SLOT_WORDS words a cell
// Where the picture shows the robot (all 0 for none), and its pixels there
// without the robot.
static RECT robotBox;
static std::vector<uint32_t> underRobot;
enum { MOST_DIRTY = 4 * 8 };  // eight slots' marks; beyond, all is drawn
// What the last paint changed: the rectangles drawn again and the robot's
// old and new places, none of them meeting another.
static RECT changes[MOST_VIEW_CHANGES];
static int changeCount;

static bool SameView(const View &a, const View &b)
{
    return a.zoom == b.zoom && a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax &&
           a.ymax == b.ymax;
}

static bool Meet(const RECT &a, const RECT &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The rectangle that Rectangle(left, top, right, bottom) outlines, corners in
// order, or none when it has no width or height.
static RECT Ordered(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return RECT{0, 0, 0, 0};
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The empty-slot and bound tests come before the projection.
bool TracePointShown(float x, float y, const View &v, POINT &p)
{
    if (x == 0 && y == 0)
        return false;
    if (!(v.xmin < x && x < v.xmax && v.ymin < y && y < v.ymax))
        return false;
    if (v.zoom)
        p = ProjectZoom(x, y, ((double)v.xmin + v.xmax) * 0.5, ((double)v.ymin + v.ymax) * 0.5);
    else
        p = ProjectNormal(x, y);
    return PtInRect(&viewInnerRect, p);
}

// The marks of a slot's values in a view.
static void FindMarks(float x, float y, float heading, const View &v, RECT m[2])
{
    m[0] = m[1] = RECT{0, 0, 0, 0};
    POINT p;
    if (!TracePointShown(x, y, v, p))
        return;
    if (v.zoom) {
        const double h = heading;  // a float would pick the single-precision sine
        const double s = 12 * sin(h), c = 12 * cos(h);
        m[0] = Ordered((int)(p.x - 1 - s), (int)(p.y - 1 + c), (int)(p.x + 1 - s), (int)(p.y + 1 + c));
        m[1] = Ordered((int)(p.x - 1 + s), (int)(p.y - 1 - c), (int)(p.x + 1 + s), (int)(p.y + 1 - c));
    } else {
        m[0] = RECT{p.x, p.y, p.x + 1, p.y + 1};
    }
}

// The one-pixel outline of rectangle r (left < right, top < bottom), only
// where it lies in clip, a part of the picture.
static void Outline(const RECT &r, const RECT &clip, uint32_t pixel)
{
    const int x0 = std::max(r.left, clip.left), x1 = std::min(r.right, clip.right) - 1;
    const int y0 = std::max(r.top, clip.top), y1 = std::min(r.bottom, clip.bottom) - 1;
    for (int y = y0; y <= y1 && x0 <= x1; y++) {
        uint32_t *row = pixels + y * width;
        if (y == r.top || y == r.bottom - 1) {
            std::fill(row + x0, row + x1 + 1, pixel);
        } else {
            if (x0 == r.left)
                row[x0] = pixel;
            if (x1 == r.right - 1)
                row[x1] = pixel;
        }
    }
}

// Draws the picture again within d, a part of it: white, the frame, then
// the marks in slot order, so that a later slot's mark lies over an earlier
// one's as when the whole picture is drawn.
static void Redraw(const RECT &d)
{
    for (int y = d.top; y < d.bottom; y++)
        std::fill(pixels + y * width + d.left, pixels + y * width + d.right, whitePixel);
    Outline(viewInnerRect, d, bluePixel);
    // The slots with a mark in the cells that d meets; all of them for the
    // whole picture.
    uint64_t nearby[SLOT_WORDS] = {};
    if (d.right - d.left == width && d.bottom - d.top == height) {
        for (int i = 0; i < TRACE_SLOTS; i++)
            nearby[i / 64] |= 1ull << (i % 64);
    } else {
        for (int cy = d.top / CELL; cy <= (d.bottom - 1) / CELL; cy++)
            for (int cx = d.left / CELL; cx <= (d.right - 1) / CELL; cx++) {
                const uint64_t *cell = &cellSlots[(cy * cellColumns + cx) * SLOT_WORDS];
                for (int w = 0; w < SLOT_WORDS; w++)
                    nearby[w] |= cell[w];
            }
    }
    const uint32_t colours[2] = {shownView.zoom ? bluePixel : redPixel, greenPixel};
    for (int w = 0; w < SLOT_WORDS; w++)
        for (uint64_t bits = nearby[w]; bits; bits &= bits - 1) {
            const int i = w * 64 + __builtin_ctzll(bits);
            for (int k = 0; k < 2; k++)
                if (Meet(marks[i][k], d))
                    Outline(marks[i][k], d, colours[k]);
        }
}

// Sets or clears slot i's bit in the cells that its marks meet.
static void MarkCells(int i, bool set)
{
    const RECT picture = {0, 0, width, height};
    const uint64_t bit = 1ull << (i % 64);
    for (int k = 0; k < 2; k++) {
        RECT m;
        if (!IntersectRect(&m, &marks[i][k], &picture))
            continue;
        for (int cy = m.top / CELL; cy <= (m.bottom - 1) / CELL; cy++)
            for (int cx = m.left / CELL; cx <= (m.right - 1) / CELL; cx++) {
                uint64_t &word = cellSlots[(cy * cellColumns + cx) * SLOT_WORDS + i / 64];
                word = set ? word | bit : word & ~bit;
            }
    }
}

// Adds the part of r that lies in the picture to the n rectangles of list,
// united with those that it meets, so that no pixel is in two of them; false
// when there is no room for it.
static bool AddRect(RECT r, RECT *list, int &n, int most)
{
    const RECT picture = {0, 0, width, height};
    if (!IntersectRect(&r, &r, &picture))
        return true;
    for (int i = 0; i < n;)
        if (Meet(list[i], r)) {
            UnionRect(&r, &r, &list[i]);
            list[i] = list[--n];
            i = 0;
        } else {
            i++;
        }
    if (n == most)
        return false;
    list[n++] = r;
    return true;
}

// Whether the marks of the n slots from i were worked out from the ring's
// values there: their bits compared, eight bytes at a time where n allows.
static bool SlotsShown(int i, int n)
{
    uint64_t differ = 0;
    const int end = i + n;
    for (; i + 2 <= end; i += 2) {
        uint64_t a[3], b[3];
        memcpy(&a[0], markedX + i, 8);
        memcpy(&a[1], markedY + i, 8);
        memcpy(&a[2], markedHeading + i, 8);
        memcpy(&b[0], traceX + i, 8);
        memcpy(&b[1], traceY + i, 8);
        memcpy(&b[2], traceHeading + i, 8);
        differ |= (a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]);
    }
    for (; i < end; i++) {
        uint32_t a[3], b[3];
        memcpy(&a[0], markedX + i, 4);
        memcpy(&a[1], markedY + i, 4);
        memcpy(&a[2], markedHeading + i, 4);
        memcpy(&b[0], traceX + i, 4);
        memcpy(&b[1], traceY + i, 4);
        memcpy(&b[2], traceHeading + i, 4);
        differ |= (a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]);
    }
    return differ == 0;
}

// Brings the picture up to the ring's slots in view v, without the robot,
// and gives the rectangles it drew again in changes: all of it after a
// change of view or of many slots.
static void UpdateTraces(const View &v)
{
    RECT dirty[MOST_DIRTY];
    int n = 0;
    bool all = !shown || !SameView(v, shownView);
    shownView = v;
    shown = true;
    const uint32_t *under = underRobot.data();
    for (int y = robotBox.top; y < robotBox.bottom; y++, under += robotBox.right - robotBox.left)
        std::copy(under, under + robotBox.right - robotBox.left, pixels + y * width + robotBox.left);
    for (int b = 0; b < BLOCKS; b++) {
        const int first = b * BLOCK;
        if (!all && SlotsShown(first, BLOCK))
            continue;
        for (int i = first; i < first + BLOCK; i++) {
            if (!all && SlotsShown(i, 1))
                continue;
            RECT *m = marks[i];
            markedX[i] = traceX[i];
            markedY[i] = traceY[i];
            markedHeading[i] = traceHeading[i];
            const RECT old[2] = {m[0], m[1]};
            MarkCells(i, false);
            FindMarks(markedX[i], markedY[i], markedHeading[i], v, m);
            MarkCells(i, true);
            for (int k = 0; k < 2 && !all; k++)
                all = !AddRect(old[k], dirty, n, MOST_DIRTY) || !AddRect(m[k], dirty, n, MOST_DIRTY);
        }
    }
    if (all) {
        changes[0] = RECT{0, 0, width, height};
        changeCount = 1;
    } else {
        std::copy(dirty, dirty + n, changes);
        changeCount = n;
    }
    for (int d = 0; d < changeCount; d++)
        Redraw(changes[d]);
}

// The robot's corners from the back left, clockwise, and the first again.
static const double robotCorners[5] = {2.621605, 0.524321, -0.524321, -2.621605, 2.621605};

// Corner i of the robot around view pixel (cx, cy).
static POINT RobotCorner(int cx, int cy, float heading, float size, int i)
{
    const double a = heading + robotCorners[i];
    return POINT{(int)(cx + size * cos(a)), (int)(cy + size * sin(a))};
}

BITMAPINFO TopDownBitmapInfo(int width, int height)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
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
    cellColumns = (width + CELL - 1) / CELL;
    cellSlots.assign((size_t)cellColumns * ((height + CELL - 1) / CELL) * SLOT_WORDS, 0);
    BITMAPINFO bi = TopDownBitmapInfo(width, height);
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
    changeCount = 0;
    if (!MakePicture())
        return;
    View v;
    POINT robot;
    float size;
    if (!zoomMode) {
        v = normalView;
        robot = ProjectNormal(posX, posY);
        size = 10.0f;
    } else {
        WorldPoint z = ZoomCenterWorld();
        v = View{1, (float)(z.x - 40.0), (float)(z.y - 40.0), (float)(z.x + 40.0), (float)(z.y + 40.0)};
        robot = ProjectZoom(posX, posY, z.x, z.y);
        size = 27.0f;
    }
    UpdateTraces(v);
    AddRect(robotBox, changes, changeCount, MOST_VIEW_CHANGES);
    robotBox = RECT{0, 0, 0, 0};
    if (PtInRect(&viewInnerRect, robot)) {
        // GDI draws the robot's lines, cut at the picture's edges, between
        // its corners; the red pixels lie inside them.
        RECT box = {robot.x, robot.y, robot.x + 1, robot.y + 1};
        for (int i = 0; i < 4; i++) {
            const POINT c = RobotCorner(robot.x, robot.y, heading, size, i);
            const RECT corner = {c.x, c.y, c.x + 1, c.y + 1};
            UnionRect(&box, &box, &corner);
        }
        const RECT picture = {0, 0, width, height};
        IntersectRect(&robotBox, &box, &picture);
        underRobot.clear();
        for (int y = robotBox.top; y < robotBox.bottom; y++)
            underRobot.insert(underRobot.end(), pixels + y * width + robotBox.left,
                              pixels + y * width + robotBox.right);
        DrawRobot(pictureDC, robot.x, robot.y, heading, size);
        AddRect(robotBox, changes, changeCount, MOST_VIEW_CHANGES);
    }
    GdiFlush();
    BITMAPINFO bi = TopDownBitmapInfo(width, height);
    SetDIBitsToDevice(hdc, viewRect.left, 0, width, height, 0, 0, 0, height, pixels, &bi, DIB_RGB_COLORS);
}

int ViewChanges(RECT *rects)
{
    std::copy(changes, changes + changeCount, rects);
    return changeCount;
}

void DrawRobot(HDC hdc, int cx, int cy, float heading, float size)
{
    for (int i = 0; i < 5; i++) {
        const POINT c = RobotCorner(cx, cy, heading, size, i);
        if (i == 0)
            MoveToEx(hdc, c.x, c.y, NULL);
        else
            LineTo(hdc, c.x, c.y);
    }
    for (int i = 1; i <= 2; i++) {
        double a = heading + robotCorners[i];
        SetPixel(hdc, (int)(cx + 0.6 * (size * cos(a))), (int)(cy + 0.6 * (size * sin(a))), red);
    }
}
