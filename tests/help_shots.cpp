// Takes the help's pictures of Wegu from the real exe, driven from outside as
// a student drives it (clicks, typed keys, F5, menu commands), and writes
// them as PNG files into the given folder. Every picture is cropped to what
// Wegu draws: a window's client area or a part of it, never a frame.
// The runs are paused by a click that the probe hook times to a tick, and
// pictures of a box with a blinking caret are taken with the caret off, so
// that every call gives the same pixels.
#include "res/resource.h"
#include "trail/image_file.h"
#include "wegu_process.h"
#include <algorithm>
#include <objbase.h>
#include <stdio.h>
#include <string>

static std::string out;
static bool failed;

static void Check(bool ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "help_shots: %s\n", what);
        failed = true;
    }
}

static void Save(const char *name, const Capture &c)
{
    std::vector<uint32_t> rgb(c.pixels.size());
    for (size_t i = 0; i < rgb.size(); i++)
        rgb[i] = RGB(GetBValue(c.pixels[i]), GetGValue(c.pixels[i]), GetRValue(c.pixels[i]));
    Check(SavePicture((out + name).c_str(), rgb, c.width, c.height, true), name);
}

static Capture Crop(const Capture &c, const RECT &r)
{
    Capture part;
    part.width = r.right - r.left;
    part.height = r.bottom - r.top;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            part.pixels.push_back(c.At(x, y));
    return part;
}

static const RECT panel = {0, 0, 149, 321};  // selector, table and end-marker column
static const RECT view = {149, 0, 469, 321};

// Where a child window lies in its parent's client area.
static RECT ChildRect(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(NULL, GetParent(child), (POINT *)&r, 2);
    return r;
}

static RECT StatusRect(const Wegu &w) { return ChildRect(w.status); }

// The Info window's picture, without the rest of the window.
static Capture InfoPicture(const Wegu &w)
{
    return Crop(CaptureClient(w.info), ChildRect(GetDlgItem(w.info, IDC_INFO_PICTURE)));
}

// The window taken again and again until the caret has blinked: of two
// captures that differ, the one with fewer black pixels has the caret off.
static Capture CaretOff(HWND hwnd)
{
    auto black = [](const Capture &c) { return std::count(c.pixels.begin(), c.pixels.end(), (COLORREF)0); };
    Capture first = CaptureClient(hwnd), other;
    WaitFor([&] {
        other = CaptureClient(hwnd);
        return black(other) != black(first);
    });
    return black(other) < black(first) ? other : first;
}

static bool Shows(const Wegu &w, const Capture &picture)
{
    Capture c = CaptureClient(w.info);
    if (c.width < picture.width || c.height < picture.height)
        return false;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++)
            if (c.At(x, y) != picture.At(x, y))
                return false;
    return true;
}

// Waits for a run to show in the Info window and then to end (or pause).
static void WaitRunEnd(const Wegu &w)
{
    Capture stopped = LoadPicture("stopped.bmp");
    Check(WaitFor([&] { return !Shows(w, stopped); }), "the run did not start");
    Check(WaitFor([&] { return Shows(w, stopped); }, 60000), "the run did not end");
}

// Types one row after another into the open cell box, each value followed by Tab.
static void TypeSteps(const Wegu &w, const char *const *values, int count)
{
    for (int i = 0; i < count; i++) {
        Type(w, GetDlgItem(w.main, IDC_CELL_EDIT), values[i]);
        if (i + 1 < count)
            Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_TAB);
    }
}

// The window picture with the names of its parts in a band above it and the
// status bar's name below, in the help's heading colour.
static Capture NameParts(const Capture &window, const RECT &status)
{
    const int top = 34, bottom = 20;
    int width = window.width, height = window.height + top + bottom;
    HDC screen = GetDC(NULL);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(NULL, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    for (int y = 0; y < window.height; y++)
        for (int x = 0; x < width; x++)
            SetPixelV(dc, x, y + top, window.At(x, y));
    const COLORREF ink = RGB(0x1f, 0x3f, 0x8f);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Tahoma");
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ oldFont = SelectObject(dc, font);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    struct Part {
        const char *name;
        RECT r;
        int row;   // 0: upper line of names, with a leader down to the part
        int textX; // -1: centred over the part
    } parts[] = {
        {"Program selector", {0, 0, 29, 0}, 0, 2},
        {"Step table", {29, 0, 130, 0}, 1, -1},
        {"End-marker column", {132, 0, 148, 0}, 0, 112},
        {"Arena view", {149, 0, 469, 0}, 1, -1},
    };
    for (const Part &part : parts) {
        int left = part.r.left + 1, right = part.r.right - 2, y = top - 4;
        MoveToEx(dc, left, y + 3, NULL);
        LineTo(dc, left, y);
        LineTo(dc, right, y);
        LineTo(dc, right, y + 4);
        SIZE size;
        GetTextExtentPoint32A(dc, part.name, lstrlenA(part.name), &size);
        int x = part.textX >= 0 ? part.textX : (left + right - size.cx) / 2;
        TextOutA(dc, x, part.row ? 15 : 1, part.name, lstrlenA(part.name));
        if (part.row == 0) {
            int middle = (left + right) / 2;
            MoveToEx(dc, middle, 14, NULL);
            LineTo(dc, middle, y);
        }
    }
    int y = top + status.bottom + 3;
    MoveToEx(dc, status.left + 1, y - 3, NULL);
    LineTo(dc, status.left + 1, y);
    LineTo(dc, status.right - 2, y);
    LineTo(dc, status.right - 2, y - 4);
    TextOutA(dc, 4, y + 2, "Status bar", 10);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(font);
    Capture named = CaptureDC(dc, width, height);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return named;
}

// "Your first program": a square typed, run, paused, zoomed into and saved,
// with the pictures of the window, the editing, markers and zoom pages.
static void FirstProgram()
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string programs = std::string(folder) + "My programs";
    CreateDirectoryA(programs.c_str(), NULL);
    DeleteFileA((programs + "\\square.pps").c_str());
    // The file dialogs open in the folder that wegu.exe saved into last, if
    // any; without that memory the Save As dialog opens in Wegu's current
    // folder, as for a student who saves for the first time.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU");
    Wegu w;
    Check(StartWegu(w, programs.c_str()), "Wegu did not start");
    Capture start = CaptureClient(w.main);
    Save("first-start.png", start);
    Save("status-welcome.png", Crop(start, StatusRect(w)));

    // Step 0 drives a side, step 1 turns right on the spot.
    const char *side[] = {"78", "78", "12", "-12"};
    Click(w, 40, 20);
    TypeSteps(w, side, 4);
    Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_RETURN);
    Save("first-two-steps.png", Crop(CaptureClient(w.main), panel));

    // Three sides more, then the end marker beside step 7.
    const char *sides[] = {"78", "78", "12", "-12", "78", "78", "12", "-12", "78", "78", "12", "-12"};
    Click(w, 40, 20 + 16 * 2);
    TypeSteps(w, sides, 12);
    Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_RETURN);
    Click(w, 140, 16 + 16 * 7 + 8);
    Save("first-all-steps.png", Crop(CaptureClient(w.main), panel));

    // F5, and a click in the arena halfway along the third side.
    PostMessageA(w.main, WM_KEYDOWN, VK_F5, 1);
    PostMessageA(w.main, WM_KEYUP, VK_F5, 0xC0000001);
    ClickAfterTicks(w, 116, 400, 280);
    WaitRunEnd(w);
    Capture paused = CaptureClient(w.main);
    std::string at = WindowText(w.status);
    Check(at == "Robot Position :  x=10.451, y=20.901", ("the run paused elsewhere: " + at).c_str());
    Save("first-paused.png", paused);
    Save("status-position.png", Crop(paused, StatusRect(w)));

    // Another click goes on to the end of the square.
    PostMessageA(w.main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 280));
    PostMessageA(w.main, WM_LBUTTONUP, 0, MAKELPARAM(400, 280));
    WaitRunEnd(w);
    Capture done = CaptureClient(w.main);
    Save("window-parts.png", NameParts(done, StatusRect(w)));
    Save("square-normal.png", Crop(done, view));

    // A right click in the middle of the square.
    Click(w, 309 + 25, 160 + 25, WM_RBUTTONDOWN);
    Save("square-zoom.png", Crop(CaptureClient(w.main), view));

    // File, Save As, "square", Enter.
    PostMessageA(w.main, WM_COMMAND, IDM_SAVE_AS, 0);
    HWND dialog = FindWeguWindow(w, "Save As");
    Check(dialog != NULL, "no Save As dialog");
    if (!dialog)
        return;
    HWND combo = FindWindowExA(GetDlgItem(dialog, 0x47c), NULL, "ComboBox", NULL);  // the file name
    HWND name = FindWindowExA(combo, NULL, "Edit", NULL);
    Type(w, name, "square");
    Save("first-save.png", CaretOff(dialog));
    Key(w, name, VK_RETURN);
    std::string saved = programs + "\\square.pps";
    Check(WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA a;
        return GetFileAttributesExA(saved.c_str(), GetFileExInfoStandard, &a) && a.nFileSizeLow == 1600;
    }), "square.pps was not saved");
    Check(CloseWegu(w) == 0, "Wegu did not close");
    DeleteFileA(saved.c_str());
}

// The Info window's four pictures and the status bar at the wall, from a run
// into the wall, first in the normal view and then in the zoom view; and
// the About box.
static void InfoPictures()
{
    Wegu w;
    Check(StartWegu(w), "Wegu did not start");
    const char *wall[] = {"390", "390"};
    Click(w, 40, 20);
    TypeSteps(w, wall, 2);
    Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_RETURN);
    Click(w, 140, 24);  // end marker beside step 0
    Click(w, 40, 20);
    const RECT topRows = {0, 0, 149, 16 + 16 * 6};  // the header and steps 0 to 5
    Save("edit-box.png", Crop(CaretOff(w.main), topRows));
    Key(w, GetDlgItem(w.main, IDC_CELL_EDIT), VK_RETURN);
    Save("info-stopped.png", InfoPicture(w));

    auto atWall = [&] { return WindowText(w.status).find("COLLISION") != std::string::npos; };
    Command(w, IDM_START);
    Check(WaitFor([&] { return WindowText(w.status).find("x=0.000") == std::string::npos; }), "no run");
    Capture running = InfoPicture(w);
    Check(!atWall(), "the robot reached the wall too soon");
    Save("info-running.png", running);
    Check(WaitFor(atWall), "the robot did not reach the wall");
    Capture atTheWall = CaptureClient(w.main);
    Save("info-collision.png", InfoPicture(w));
    Check(atWall(), "the robot left the wall too soon");
    Save("status-collision.png", Crop(atTheWall, StatusRect(w)));
    WaitRunEnd(w);

    Click(w, 309 + 40, 160, WM_RBUTTONDOWN);
    Command(w, IDM_START);
    Check(WaitFor([&] { return WindowText(w.status).find("x=0.000") == std::string::npos; }), "no run");
    Capture zoom = InfoPicture(w);
    Check(!atWall(), "the robot reached the wall too soon");
    Save("info-zoom.png", zoom);
    Command(w, IDM_STOP);

    PostMessageA(w.main, WM_COMMAND, IDM_ABOUT, 0);
    HWND about = FindWeguWindow(w, "About Wegu !");
    Check(about != NULL, "no About box");
    if (about) {
        Save("about.png", CaptureClient(about));
        PostMessageA(about, WM_COMMAND, IDOK, 0);
    }
    Check(CloseWegu(w, WM_CLOSE, 0, true) == 0, "Wegu did not close");
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: help_shots OUTPUT_FOLDER\n");
        return 2;
    }
    out = std::string(argv[1]) + "\\";
    CoInitialize(NULL);
    FirstProgram();
    InfoPictures();
    return failed ? 1 : 0;
}
