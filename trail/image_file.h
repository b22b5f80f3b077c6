// Writes a picture as a PNG or BMP file through the platform's image encoder (WIC).
#pragma once
#include <stdint.h>
#include <vector>

// pixels: 0x00RRGGBB, top row first. False, with the reason's code in
// GetLastError, when the file cannot be written.
bool SavePicture(const char *path, const std::vector<uint32_t> &pixels, int width, int height,
                 bool png);
