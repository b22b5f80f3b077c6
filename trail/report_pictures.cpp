// Pictures of the report page beside those the window draws.
#include "trail/report_pictures.h"
#include "display/view_painter.h"
#include "sim/trace_store.h"
#include <algorithm>

void DrawReferenceUnder(std::vector<uint32_t> &picture, int width, const Trail &reference)
{
    // With more points than TRACE_SLOTS the oldest are skipped.
    size_t first = reference.size() > TRACE_SLOTS ? reference.size() - TRACE_SLOTS : 0;
    for (size_t i = first; i < reference.size(); i++) {
        POINT p;
        // p is used only after TracePointShown has accepted the point. Only white pixels change,
        // so the run's own drawing stays on top.
        if (TracePointShown(reference[i].x, reference[i].y, normalView, p) &&
            picture[p.y * width + p.x] == 0xFFFFFF)
            picture[p.y * width + p.x] = referencePixel;
    }
}

// Higher for the pixels that say more: the run's trail, the robot, the
// reference, the wheel marks and frame, then the white ground.
static int Rank(uint32_t pixel)
{
    // The place in this list is the rank, from 0 for white to 5 for red.
    static const uint32_t order[] = {0xFFFFFF, 0x00FF00, 0x0000FF, referencePixel, 0x000000,
                                     0xFF0000};
    const uint32_t *at = std::find(order, order + 6, pixel);
    // A colour not in the list ranks 3, level with the reference: above the ground and the marks,
    // below black and red.
    return at == order + 6 ? 3 : (int)(at - order);
}

std::vector<uint32_t> SmallPicture(const std::vector<uint32_t> &picture, int width, int height,
                                   int &smallWidth, int &smallHeight)
{
    // Odd sizes round up, so that the last column or row is kept: a width of 5 gives 3, and the
    // third small pixel stands for column 4 alone.
    smallWidth = (width + 1) / 2;
    smallHeight = (height + 1) / 2;
    std::vector<uint32_t> small(smallWidth * smallHeight);
    for (int y = 0; y < smallHeight; y++)
        for (int x = 0; x < smallWidth; x++) {
            uint32_t best = picture[2 * y * width + 2 * x];
            // The bounds cut the block of four short at an odd right or lower edge.
            for (int dy = 0; dy < 2 && 2 * y + dy < height; dy++)
                for (int dx = 0; dx < 2 && 2 * x + dx < width; dx++) {
                    uint32_t pixel = picture[(2 * y + dy) * width + 2 * x + dx];
                    // On equal rank the earlier pixel stays. A block of white, black, red and
                    // white becomes red, as 5 beats 4 and 0.
                    if (Rank(pixel) > Rank(best))
                        best = pixel;
                }
            small[y * smallWidth + x] = best;
        }
    return small;
}
