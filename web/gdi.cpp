// The stand-in Win32 calls of windows.h.
#include "windows.h"
#include "canvas_dc.h"
#include <algorithm>
#include <stdlib.h>
#include <string.h>

struct WebBitmap {
    uint32_t *bits;  // 0x00RRGGBB, top row first
    int width, height;
};
struct WebDC {
    WebBitmap *bitmap;
    POINT position;  // of the lines
    POINT origin;    // the client point at the device's corner
    bool canvas;     // a device of the page's canvas: pixels in bytes R, G, B, A
    // A canvas takes the picture last set onto it only where told that it
    // changed: the picture's pixels, its row length, where it lies (device
    // pixel = picture pixel + shift) and the device's pixels that it covers.
    const uint32_t *source;
    int pitch;
    POINT shift;
    RECT covered;
};
static int blackPen;  // the only pen: its address is its handle

BOOL SetRect(RECT *r, int left, int top, int right, int bottom)
{
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL PtInRect(const RECT *r, POINT p)
{
    return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

static bool IsEmpty(const RECT &r) { return r.left >= r.right || r.top >= r.bottom; }

BOOL IntersectRect(RECT *out, const RECT *a, const RECT *b)
{
    RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    *out = IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
    return !IsEmpty(r);
}

BOOL UnionRect(RECT *out, const RECT *a, const RECT *b)
{
    RECT r = IsEmpty(*a) ? *b
             : IsEmpty(*b) ? *a
                           : RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                                  std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    *out = IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
    return !IsEmpty(r);
}

HDC CreateCompatibleDC(HDC) { return new WebDC{NULL, {0, 0}, {0, 0}, false, NULL, 0, {0, 0}, {0, 0, 0, 0}}; }

BOOL DeleteDC(HDC dc)
{
    delete dc;
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO *bi, UINT, void **bits, HANDLE, DWORD)
{
    const BITMAPINFOHEADER &h = bi->bmiHeader;
    if (h.biBitCount != 32 || h.biHeight >= 0 || h.biWidth <= 0)
        return NULL;
    WebBitmap *b = new WebBitmap{(uint32_t *)calloc((size_t)h.biWidth * -h.biHeight, 4), h.biWidth,
                                 -h.biHeight};
    *bits = b->bits;
    return b;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (object == &blackPen)
        return &blackPen;
    HGDIOBJ old = dc->bitmap;
    dc->bitmap = (WebBitmap *)object;
    return old;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (object != &blackPen && object) {
        free(((WebBitmap *)object)->bits);
        delete (WebBitmap *)object;
    }
    return TRUE;
}

HGDIOBJ GetStockObject(int) { return &blackPen; }

BOOL GdiFlush() { return TRUE; }

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT,
                      UINT lines, const void *bits, const BITMAPINFO *bi, UINT)
{
    WebBitmap *to = dc->bitmap;
    x -= dc->origin.x;
    y -= dc->origin.y;
    const int x0 = std::max(x, 0), x1 = std::min(x + (int)width, to->width);
    const int y0 = std::max(y, 0), y1 = std::min(y + (int)height, to->height);
    const int pitch = bi->bmiHeader.biWidth;
    if (dc->canvas) {
        dc->source = (const uint32_t *)bits;
        dc->pitch = pitch;
        dc->shift = POINT{x - xSrc, y - ySrc};
        dc->covered = RECT{x0, y0, x1, y1};
        return (int)lines;
    }
    for (int ty = y0; ty < y1; ty++) {
        const uint32_t *from = (const uint32_t *)bits + (ySrc + ty - y) * pitch + xSrc - x;
        std::copy(from + x0, from + x1, to->bits + ty * to->width + x0);
    }
    return (int)lines;
}

HDC CreateCanvasDC(uint32_t *pixels, int x, int y, int width, int height)
{
    return new WebDC{new WebBitmap{pixels, width, height}, {0, 0}, {x, y}, true, NULL, 0, {0, 0}, {0, 0, 0, 0}};
}

int PutCanvasChanges(HDC canvas, const RECT *changes, int n, RECT *put)
{
    int count = 0;
    WebBitmap *to = canvas->bitmap;
    for (int i = 0; i < n; i++) {
        RECT r = changes[i];
        r = RECT{r.left + canvas->shift.x, r.top + canvas->shift.y, r.right + canvas->shift.x,
                 r.bottom + canvas->shift.y};
        if (!IntersectRect(&r, &r, &canvas->covered))
            continue;
        for (int ty = r.top; ty < r.bottom; ty++) {
            const uint32_t *from = canvas->source + (ty - canvas->shift.y) * canvas->pitch - canvas->shift.x;
            uint32_t *row = to->bits + ty * to->width;
            for (int tx = r.left; tx < r.right; tx++) {
                const uint32_t p = from[tx];
                row[tx] = 0xFF000000 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
            }
        }
        put[count++] = r;
    }
    return count;
}

static void Plot(HDC dc, int x, int y, uint32_t pixel)
{
    const WebBitmap *b = dc->bitmap;
    if (b && x >= 0 && y >= 0 && x < b->width && y < b->height)
        b->bits[y * b->width + x] = pixel;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT *old)
{
    if (old)
        *old = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

// Rounds n / d (d > 0) to the nearest whole number, a tie to the smaller.
static long long Nearest(long long n, long long d)
{
    const long long a = 2 * n + d - 1, b = 2 * d;
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One pixel per step along the longer axis, from the start point drawn to
// the end point left out; on the other axis the pixel nearest the exact
// line, a tie going to the smaller coordinate whatever the direction.
BOOL LineTo(HDC dc, int x, int y)
{
    const long long x0 = dc->position.x, y0 = dc->position.y, dx = x - x0, dy = y - y0;
    const long long steps = std::max(llabs(dx), llabs(dy));
    for (long long i = 0; i < steps; i++) {
        if (llabs(dx) >= llabs(dy))
            Plot(dc, (int)(x0 + (dx > 0 ? i : -i)), (int)(y0 + Nearest(dy * i, steps)), 0);
        else
            Plot(dc, (int)(x0 + Nearest(dx * i, steps)), (int)(y0 + (dy > 0 ? i : -i)), 0);
    }
    dc->position = POINT{x, y};
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    // COLORREF is 0x00BBGGRR.
    Plot(dc, x, y, (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
    return colour;
}
