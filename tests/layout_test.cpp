// Window regions, projections, zoom state and click mappings.
#include "display/layout.h"
#include <gtest/gtest.h>

// Pins the window geometry to exact pixels: the regions, both projections from world to view, the
// zoom state and the mapping of clicks to rows and programs. The zoom state is global and outlives
// a test, so the fixture sets it back before each one. Expected values sit on either side of
// rounding and region edges, where a small change in the arithmetic shows first.
class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitLayout();
        zoomMode = 0;
        zoomCenterX = zoomCenterY = 0;
    }
};

static void ExpectRect(const RECT &r, int l, int t, int ri, int b)
{
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, ri);
    EXPECT_EQ(r.bottom, b);
}

TEST_F(Layout, Regions)
{
    ExpectRect(selectorRect, 0, 0, 29, 321);
    ExpectRect(tableRect, 29, 0, 130, 321);
    ExpectRect(markerRect, 132, 0, 148, 321);
    ExpectRect(viewRect, 149, 0, 469, 321);
    ExpectRect(viewLocalRect, 0, 0, 320, 321);
    ExpectRect(viewInnerRect, 10, 10, 310, 311);
}

TEST_F(Layout, ProjectNormal)
{
    // The scale is 2.4 pixels per unit around pixel 160, with the offset cut toward zero: 0.41
    // gives 0.984 and stays at 160, -0.41 stays there too, and 0.42 gives 1.008 and moves to 161.
    const struct {
        float x, y;
        int sx, sy;
    } cases[] = {{0, 0, 160, 160},        {60, 60, 304, 304},     {-60, -60, 16, 16},
                 {0.41f, -0.41f, 160, 160}, {12.5f, -12.5f, 190, 130}, {0.42f, -0.42f, 161, 159},
                 // Either side of n / 2.4, where only the single-precision
                 // factor (-2.4000001) crosses the pixel edge.
                 {0.41666663f, -0.41666663f, 160, 160}, {0.41666666f, -0.41666666f, 161, 159},
                 {2.083333f, -2.083333f, 164, 156},     {2.0833333f, -2.0833333f, 165, 155}};
    for (const auto &c : cases) {
        POINT p = ProjectNormal(c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.x;
        EXPECT_EQ(p.y, c.sy) << c.y;
    }
}

TEST_F(Layout, ZoomCentreAndProjection)
{
    // A view pixel maps back as (pixel - 160) / 2.4, so 319 gives 159 / 2.4 = 66.25. The
    // comparison is exact, without tolerance.
    const struct {
        int px, py;
        float x, y;
    } cases[] = {{0, 0, -66.666664f, -66.666664f}, {160, 160, 0, 0}, {319, 320, 66.25f, 66.666664f}};
    for (const auto &c : cases) {
        zoomCenterX = c.px;
        zoomCenterY = c.py;
        WorldPoint w = ZoomCenterWorld();
        EXPECT_EQ(w.x, c.x) << c.px;
        EXPECT_EQ(w.y, c.y) << c.py;
    }
    zoomCenterX = zoomCenterY = 0;
    WorldPoint z = ZoomCenterWorld();
    // Zoom uses 6 pixels per unit: -60 lies 6.666664 units from the centre, just under 40 pixels,
    // which is cut to 39 and gives 199.
    POINT corner = ProjectZoom(-60, -60, z.x, z.y);
    POINT origin = ProjectZoom(0, 0, z.x, z.y);
    EXPECT_EQ(corner.x, 199);
    EXPECT_EQ(corner.y, 199);
    EXPECT_EQ(origin.x, 559);
    EXPECT_EQ(origin.y, 559);
}

TEST_F(Layout, RightClicksToggleZoomOnlyInsideTheView)
{
    // Right and bottom edges are exclusive, so x 469 and y 321 are already outside, as is x 148,
    // one pixel left of the view.
    const POINT outside[] = {{20, 100}, {100, 100}, {130, 5}, {131, 5}, {148, 5}, {200, 321},
                             {469, 10}};
    for (POINT p : outside) {
        EXPECT_FALSE(ToggleZoomAt(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_EQ(zoomMode, 0);
        EXPECT_EQ(zoomCenterX, 0);
        EXPECT_EQ(zoomCenterY, 0);
    }
    EXPECT_TRUE(ToggleZoomAt(309, 160));
    EXPECT_EQ(zoomMode, 1);
    EXPECT_EQ(zoomCenterX, 160);
    EXPECT_EQ(zoomCenterY, 160);
    // Switching zoom off by click stores the centre as well; window x 309 is view x 309 - 149 =
    // 160.
    EXPECT_TRUE(ToggleZoomAt(309, 160));
    EXPECT_EQ(zoomMode, 0);
    EXPECT_EQ(zoomCenterX, 160);
    EXPECT_TRUE(ToggleZoomAt(149, 0));
    EXPECT_EQ(zoomCenterX, 0);
    EXPECT_EQ(zoomCenterY, 0);
    EXPECT_EQ(ToggleZoomMode(), 0);
    EXPECT_EQ(ToggleZoomMode(), 1);
    EXPECT_EQ(zoomCenterX, 0);
}

TEST_F(Layout, RowsAndPrograms)
{
    // The first 16 pixels are the header and give -1; below it, (y - 16) / 16 is the row, so 319
    // gives 18.
    const int rows[][2] = {{0, -1}, {15, -1}, {16, 0}, {31, 0}, {32, 1}, {319, 18}, {320, 19}};
    for (auto r : rows)
        EXPECT_EQ(RowFromY(r[0]), r[1]) << r[0];
    // Programs are 32 pixels high with no header. The result is not clamped: y 320 gives 10.
    const int programs[][2] = {{0, 0}, {31, 0}, {32, 1}, {319, 9}, {320, 10}};
    for (auto p : programs)
        EXPECT_EQ(ProgramFromY(p[0]), p[1]) << p[0];
}
