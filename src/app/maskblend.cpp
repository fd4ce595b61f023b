/*
 * Blends a picture over the background already in target, row by row, taking each pixel's weight
 * from the mask's first byte and changing only the three colour bytes.
 */
#include "app/maskblend.h"

void blendThroughMask(PixelRows target, ConstPixelRows picture, ConstPixelRows mask, int width, int height,
                      int bytesPerPixel)
{
    constexpr int colourBytes = 3;
    for (int y = 0; y < height; ++y) {
        uchar *out = target.bits + qptrdiff(y) * target.bytesPerLine;
        const uchar *over = picture.bits + qptrdiff(y) * picture.bytesPerLine;
        const uchar *through = mask.bits + qptrdiff(y) * mask.bytesPerLine;
        for (int x = 0; x < width; ++x) {
            const int offset = x * bytesPerPixel;
            // With m = 128, background 200 and picture 100: 200*128/255 = 100 and 100*127/255 =
            // 49, so the byte becomes 149.
            const int m = through[offset];
            for (int byte = offset; byte < offset + colourBytes; ++byte)
                out[byte] = uchar(out[byte] * m / 255 + over[byte] * (255 - m) / 255);
        }
    }
}
