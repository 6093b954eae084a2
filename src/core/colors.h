// Colours: 24-bit RGB values, the fixed colour tables of the pictures and the 512-entry
// palettes of the Mandelbrot and Julia pictures.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

using Rgb = std::uint32_t;  // 0xRRGGBB
constexpr Rgb RGB(int r, int g, int b) {
  return Rgb((r << 16) | (g << 8) | b);
}

// The swatch of the colour selection window that shows the row's grey level instead of a
// fixed colour.
inline constexpr int kGreyA = -1, kGreyB = -2;

// The swatches of the colour selection rows (0xRRGGBB or a grey marker): the four slope
// colours of the bifurcation diagram and the orbit-diagram colour.
inline constexpr std::array<int, 8> kLM1Swatches = {0x000000, 0x808080, 0xFF0000, 0xFFFF00,
                                                    0x8080FF, 0x0000FF, kGreyA,   0xFF0096};
inline constexpr std::array<int, 8> kM1to0Swatches = {0x000000, 0x000000, 0xFF0000, 0xFFFF00,
                                                      0x8080FF, 0xFFE100, kGreyA,   0x0000C0};
inline constexpr std::array<int, 8> kZeroToP1Swatches = {0x000000, 0x404040, 0xFF0000, 0xFFFF00,
                                                         0x008000, 0xFFC000, kGreyA,   0x6496FF};
inline constexpr std::array<int, 8> kGP1Swatches = {0x000000, 0xE0E0E0, 0xFF0000, 0xFFFF00,
                                                    0x8080FF, 0xFF0096, kGreyA,   0x00FF00};
inline constexpr std::array<int, 12> kODSwatches = {0x000000, 0xFF0000, 0xFF8000, 0xFFFF00,
                                                    0x00C000, 0x00C8DC, kGreyB,   0x6400FF,
                                                    0x0000C8, 0x800080, 0xC000C0, 0xFF0096};

// The colour of a period (or N) 1..9 and 16; any other the brown of the rest.
Rgb PeriodColor(int p);
// Fixed colours of the bifurcation pictures.
inline constexpr Rgb kAsymptoteGrey = RGB(200, 200, 200);
inline constexpr Rgb kDotLabelGrey = RGB(160, 160, 160);  // the transient dots of a dots label
inline constexpr Rgb kReturnMarker = RGB(0, 0, 200);      // the column marker of return distance
// The dots of a graph of f^N by colour scheme 0..3: black, the orbit-diagram colour, a colour
// for each N (1..9 and 16; other N brown), red. Other schemes are black.
Rgb GraphDotColor(int scheme, int N, Rgb odColor);
// The diagonal y = x of a graph by choice 0..3: blue, grey, black, the orbit-diagram colour.
Rgb DiagonalColor(int choice, Rgb odColor);

// A palette of the complex-plane pictures: entries 0..511.
inline constexpr int kPaletteSize = 512;
using Palette = std::array<Rgb, kPaletteSize>;

// Channel 1 red, 2 green, 3 blue of entries i0..i1 (0 <= i0 < i1 <= 511) on the line from c0
// to c1 (0..255): floor((i - i0)(c1 - c0) / (i1 - i0)) + c0. The other channels stay.
void Ramp(Palette& p, int channel, int i0, int i1, int c0, int c1);
// The escape palette of scheme 0 "Reds and Yellows", 1 "Spectrumish", 2 "Gray Scale"; any
// other number gives an all-black palette.
Palette EscapePalette(int scheme);
// The trapped palette of scheme 0 "Blues and Magentas", 1 "Spectrumish"; others all black.
Palette TrappedPalette(int scheme);

}  // namespace kx
