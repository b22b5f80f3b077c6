// The report's own pictures: the reference's trail under a run's picture,
// and the small pictures of the page's overview.
#pragma once
#include "trail/trail_compare.h"
#include <stdint.h>
#include <vector>

// Light orange: none of the colours of Wegu's own pictures.
const uint32_t referencePixel = 0xFFC080;

// Sets every white pixel of a normal-view picture on which a point of the
// reference lies (of its last points, as many as the view keeps) to
// referencePixel, so that the run's picture stands over the reference.
void DrawReferenceUnder(std::vector<uint32_t> &picture, int width, const Trail &reference);

// The picture at half its width and height. Each pixel takes the most telling
// of the four it stands for (the run's trail first, white last), so that a
// trail one pixel wide stays whole.
std::vector<uint32_t> SmallPicture(const std::vector<uint32_t> &picture, int width, int height,
                                   int &smallWidth, int &smallHeight);
