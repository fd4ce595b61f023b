#pragma once

#include <QtGlobal>

// Pixel rows as the screen and the pictures hand them over: 24- or 32-bit
// pixels with blue in the first byte (B, G, R[, X]), rows bytesPerLine apart.
struct PixelRows
{
    uchar *bits;
    int bytesPerLine;
};

struct ConstPixelRows
{
    const uchar *bits;
    int bytesPerLine;
};

// Lays picture over the background held in target, through mask: for every
// pixel, m is the mask's blue byte (0 = picture, 255 = background) and each
// colour byte becomes background * m / 255 + picture * (255 - m) / 255, each
// quotient truncated on its own. A 32-bit pixel's fourth byte keeps the
// background's value. All three buffers share size and pixel format.
void blendThroughMask(PixelRows target, ConstPixelRows picture, ConstPixelRows mask, int width, int height,
                      int bytesPerPixel);
