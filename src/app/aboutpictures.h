#pragma once

#include <QImage>

// The pictures of the splash and about window, 574 x 290, 24-bit with blue
// in the first byte. ABOUT is the card with its title band; ABOUTMASK says
// where it shows: black where the card is solid, white where the screen
// behind shows through, grey for the soft edge and the shadow.
namespace AboutPictures {
constexpr int width = 574;
constexpr int height = 290;

const QImage &about();
const QImage &aboutMask();
} // namespace AboutPictures
