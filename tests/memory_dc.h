// A memory device context with a screen-compatible picture of its own
// selected, standing in for a window's paint context.
#pragma once
#include <windows.h>

struct MemoryDc {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

inline MemoryDc CreateMemoryDc(int width, int height)
{
    HDC screen = GetDC(NULL);
    MemoryDc m;
    m.dc = CreateCompatibleDC(screen);
    m.bitmap = CreateCompatibleBitmap(screen, width, height);
    m.old = SelectObject(m.dc, m.bitmap);
    ReleaseDC(NULL, screen);
    return m;
}

inline void DeleteMemoryDc(const MemoryDc &m)
{
    SelectObject(m.dc, m.old);
    DeleteObject(m.bitmap);
    DeleteDC(m.dc);
}
