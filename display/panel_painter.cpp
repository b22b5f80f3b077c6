// Program panel painter.
#include "display/panel_painter.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/motion.h"
#include <stdlib.h>
#include <string.h>

// Paints the current program's step table and end-marker column. The row boxes come first, because
// their filled rectangles would cover the header, values and divider drawn after them.
static void DrawValue(HDC hdc, int x, int y, int32_t value)
{
    // Room for the longest value, -2147483648, and its terminating zero.
    char text[12];
    itoa(value, text, 10);
    TextOutA(hdc, x, y, text, (int)strlen(text));
}

void PaintProgramPanel(HDC hdc)
{
    const int l = tableRect.left;
    // After a tick only the view is to be painted: every GDI call here would
    // be clipped away, at a cost above the view's own. Step 19's box reaches
    // below the regions.
    const RECT drawn = {l, 0, markerRect.right, 16 + 16 * 20 + 1};
    if (!RectVisible(hdc, &drawn))
        return;
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));

    for (int i = 0; i < 20; i++) {
        int top = 16 + 16 * i;
        if (i == currentStep) {
            // A COLORREF holds blue in its high byte, so this is full blue and green.
            HBRUSH cyan = CreateSolidBrush(0xFFFF00);
            HGDIOBJ old = SelectObject(hdc, cyan);
            // Rectangle leaves out its bottom edge, so row 0 ends on y = 32, where row 1 starts,
            // and the two share one border line.
            Rectangle(hdc, l, top, l + 101, top + 17);
            // A brush must be out of the context before it is deleted.
            SelectObject(hdc, old);
            DeleteObject(cyan);
        } else {
            HGDIOBJ old = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
            Rectangle(hdc, l, top, l + 101, top + 17);
            SelectObject(hdc, old);
        }
    }
    Rectangle(hdc, l, 0, l + 101, 17);
    TextOutA(hdc, l + 2, 2, "Dep. G", 6);
    TextOutA(hdc, l + 52, 2, "Dep. D", 6);
    // One fewer than the boxes: the last row shows no values.
    for (int i = 0; i < 19; i++) {
        const ProgramStep &step = programs[currentProgram][i];
        DrawValue(hdc, l + 3, 17 + 16 * i, step.left);
        DrawValue(hdc, l + 53, 17 + 16 * i, step.right);
    }
    MoveToEx(hdc, l + 50, 0, NULL);
    LineTo(hdc, l + 50, 320);

    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldPen);

    Rectangle(hdc, markerRect.left, markerRect.top, markerRect.right, markerRect.bottom);
    int m = endMarkers[currentProgram];
    if (m != -1) {
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, markerBitmap);
        // For m = 3 the sign starts at y = 65, one pixel below the row's top line at 64.
        BitBlt(hdc, markerRect.left + 1, 16 * m + 17, 14, 14, mem, 0, 0, SRCCOPY);
        // Releases markerBitmap, which is kept for later paints, before its context goes.
        SelectObject(mem, old);
        DeleteDC(mem);
    }
}
