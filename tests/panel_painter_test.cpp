// The program panel painted into a real memory device context.
#include "case_trace.h"
#include "display/handles.h"
#include "display/layout.h"
#include "display/panel_painter.h"
#include "memory_dc.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "sim/motion.h"
#include "start_state.h"
#include <gtest/gtest.h>
#include <windows.h>

namespace {

const COLORREF white = 0xFFFFFF, black = 0, cyan = 0xFFFF00;

class PanelPainter : public ::testing::Test {
protected:
    MemoryDc client;
    HDC dc;
    COLORREF marker[14][14];  // the marker picture's own pixels
    // Taller than the window's regions, to see what is drawn below them.
    const int height = 345;
    void SetUp() override
    {
        SetStartUpState();
        markerBitmap = LoadBitmapA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDB_MARKER));
        ASSERT_TRUE(markerBitmap);
        client = CreateMemoryDc(viewRect.right, height);
        dc = client.dc;
        HDC markerDc = CreateCompatibleDC(dc);
        HGDIOBJ oldMarker = SelectObject(markerDc, markerBitmap);
        for (int y = 0; y < 14; y++)
            for (int x = 0; x < 14; x++)
                marker[y][x] = GetPixel(markerDc, x, y);
        SelectObject(markerDc, oldMarker);
        DeleteDC(markerDc);
    }
    void TearDown() override
    {
        DeleteMemoryDc(client);
        DeleteObject(markerBitmap);
    }
    void Paint()
    {
        RECT all = {0, 0, viewRect.right, height};
        FillRect(dc, &all, (HBRUSH)GetStockObject(GRAY_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        PaintProgramPanel(dc);
    }
    // Dark pixels, as text draws them whatever its smoothing.
    int CountInk(int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                n += GetRValue(GetPixel(dc, x, y)) < 128;
        return n;
    }
    int CountIn(COLORREF colour, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                n += GetPixel(dc, x, y) == colour;
        return n;
    }
    // A spot inside row r's box that no value text reaches.
    COLORREF RowFill(int r) { return GetPixel(dc, 29 + 95, 16 + 16 * r + 8); }
};

TEST_F(PanelPainter, HighlightFollowsTheExecutingStep)
{
    for (int step : {0, 7, 18, 19}) {
        CASE_TRACE(step);
        currentStep = step;
        Paint();
        for (int r = 0; r < 19; r++)
            EXPECT_EQ(RowFill(r), r == step ? cyan : white) << "row " << r;
        EXPECT_EQ(GetPixel(dc, 29 + 95, 8), white);  // header
    }
    // The twentieth box starts on the regions' last line.
    EXPECT_EQ(GetPixel(dc, 29 + 95, 320), black);
    EXPECT_EQ(GetPixel(dc, 29 + 95, 321), cyan);
}

TEST_F(PanelPainter, BoxesSeparatorTitlesAndValues)
{
    programs[0][3] = {-25, 7};
    programs[0][19] = {-999999999, -999999999};
    programs[1][3] = {111, 111};
    Paint();
    for (int y = 0; y < 320; y++)
        EXPECT_EQ(GetPixel(dc, 29 + 50, y), black) << y;  // the separator
    for (int r = 0; r <= 20; r++)
        EXPECT_EQ(GetPixel(dc, 29 + 95, 16 * r), black) << "border " << r;
    EXPECT_EQ(GetPixel(dc, 29, 100), black);
    EXPECT_EQ(GetPixel(dc, 129, 100), black);
    EXPECT_GT(CountInk(31, 2, 77, 14), 10);   // "Dep. G"
    EXPECT_GT(CountInk(81, 2, 127, 14), 10);  // "Dep. D"
    // Row 3 holds wider text on the left than row 4's "0".
    int left3 = CountInk(31, 65, 77, 79), left4 = CountInk(31, 81, 77, 95);
    EXPECT_GT(left3, left4);
    EXPECT_GT(left4, 0);
    // Each column shows its own wheel: row 5 holds row 3's values swapped,
    // so each cell of one equals the other cell of the other, 50 px across.
    programs[0][5] = {7, -25};
    Paint();
    int differ = 0;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 47; x++) {
            differ += GetPixel(dc, 31 + x, 65 + y) != GetPixel(dc, 81 + x, 97 + y);
            differ += GetPixel(dc, 81 + x, 65 + y) != GetPixel(dc, 31 + x, 97 + y);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(CountInk(81, 65, 127, 79), 0);
    // Step 19's box is drawn below the regions, without its values.
    EXPECT_EQ(CountInk(31, 322, 77, 335) + CountInk(81, 322, 127, 335), 0);
    EXPECT_EQ(GetPixel(dc, 29 + 95, 336), black);
    EXPECT_EQ(GetPixel(dc, 5, 100), RGB(128, 128, 128));  // selector untouched
}

TEST_F(PanelPainter, MarkerColumnShowsThePictureBesideTheMarkedRow)
{
    Paint();
    EXPECT_EQ(CountIn(white, 133, 1, 146, 319), 14 * 319);
    EXPECT_EQ(GetPixel(dc, 132, 50), black);
    EXPECT_EQ(GetPixel(dc, 147, 50), black);

    for (int m : {0, 5, 18}) {
        CASE_TRACE(m);
        endMarkers[0] = m;
        Paint();
        for (int y = 0; y < 14; y++)
            for (int x = 0; x < 14; x++)
                ASSERT_EQ(GetPixel(dc, 133 + x, 17 + 16 * m + y), marker[y][x])
                    << x << "," << y;
        EXPECT_EQ(CountIn(white, 133, 1, 146, 319), 14 * 319 - 14 * 14 + CountIn(white, 133, 17 + 16 * m, 146, 30 + 16 * m));
        EXPECT_EQ(GetPixel(dc, 140, 17 + 16 * m + 14), white);
    }
}

TEST_F(PanelPainter, RestoresTheDeviceContextsObjects)
{
    currentStep = 2;
    endMarkers[0] = 2;
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT), pen = GetCurrentObject(dc, OBJ_PEN),
            brush = GetCurrentObject(dc, OBJ_BRUSH);
    Paint();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
}

}  // namespace
