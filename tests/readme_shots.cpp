// Drives the real exe through a run and takes the README's pictures of it:
// the normal view with a curved trail and the zoom view with the two wheel
// tracks. Writes shot-run.bmp and shot-zoom.bmp into the given folder.
#include "res/resource.h"
#include "wegu_process.h"
#include <stdio.h>
#include <string>

static void SaveWindow(HWND hwnd, const std::string &path)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void *bits;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    DWORD size = ((width * 3 + 3) & ~3) * height;
    BITMAPFILEHEADER fh = {0x4D42, (DWORD)(sizeof fh + sizeof bi.bmiHeader + size), 0, 0,
                           (DWORD)(sizeof fh + sizeof bi.bmiHeader)};
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
    fwrite(bits, size, 1, f);
    fclose(f);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(NULL, screen);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: readme_shots OUTPUT_FOLDER\n");
        return 2;
    }
    std::string out = std::string(argv[1]) + "\\";
    Wegu w;
    if (!StartWegu(w))
        return 1;
    // A ring: eight right-hand curves.
    for (int row = 0; row < 8; row++) {
        Click(w, 40, 20 + 16 * row);
        Type(w, GetDlgItem(w.main, IDC_CELL_EDIT), "39");
        Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_TAB);
        Type(w, GetDlgItem(w.main, IDC_CELL_EDIT), "20");
        Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_RETURN);
    }
    Command(w, IDM_START);
    Sleep(3300);  // most of the way round
    Command(w, IDM_STOP);
    SaveWindow(w.main, out + "shot-run.bmp");
    Click(w, 309 + 14, 160 + 10, WM_RBUTTONDOWN);  // zoom in on the trail near (6, 4)
    Sleep(300);
    SaveWindow(w.main, out + "shot-zoom.bmp");
    return CloseWegu(w, WM_CLOSE, 0, true) == 0 ? 0 : 1;
}
