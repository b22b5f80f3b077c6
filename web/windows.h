// The few Win32 types and calls that the model and the arena painter use,
// for the browser edition: rectangles, and a device context that draws into
// a 32-bit top-down picture in memory (web/gdi.cpp).
#pragma once
#include <stddef.h>
#include <stdint.h>

typedef int BOOL;
typedef int32_t LONG;
typedef uint32_t DWORD, UINT, COLORREF;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef void *HANDLE, *HGDIOBJ;
#define FALSE 0
#define TRUE 1

struct RECT { LONG left, top, right, bottom; };
struct POINT { LONG x, y; };
BOOL SetRect(RECT *r, int left, int top, int right, int bottom);
BOOL PtInRect(const RECT *r, POINT p);
BOOL IntersectRect(RECT *out, const RECT *a, const RECT *b);
BOOL UnionRect(RECT *out, const RECT *a, const RECT *b);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth, biHeight;
    WORD biPlanes, biBitCount;
    DWORD biCompression, biSizeImage;
    LONG biXPelsPerMeter, biYPelsPerMeter;
    DWORD biClrUsed, biClrImportant;
};
struct RGBQUAD { BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved; };
struct BITMAPINFO { BITMAPINFOHEADER bmiHeader; RGBQUAD bmiColors[1]; };
#define DIB_RGB_COLORS 0
#define BLACK_PEN 7

typedef struct WebDC *HDC;
typedef struct WebBitmap *HBITMAP;
HDC CreateCompatibleDC(HDC);
BOOL DeleteDC(HDC dc);
// Only top-down 32-bit pictures.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO *bi, UINT, void **bits, HANDLE, DWORD);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int);
BOOL GdiFlush();
// Copies the picture bits (whose header bi gives) from (xSrc, ySrc) into the
// context's picture at (x, y); only with startScan 0 and lines = height.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void *bits, const BITMAPINFO *bi, UINT);
// Lines and pixels as GDI draws them with a one-pixel black pen: see gdi.cpp.
BOOL MoveToEx(HDC dc, int x, int y, POINT *old);
BOOL LineTo(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
