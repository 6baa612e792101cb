/*
 * Packs three 8-bit channels into one integer and takes them apart again, all usable at compile
 * time. Sixteen named constants are built through the same packing and then gathered in a table.
 */
#pragma once

#include <cstdint>

// A colour as red + 256 * green + 65536 * blue; the top byte is always 0.
using TColor = std::uint32_t;

// Each channel is widened to 32 bits before its shift, so no bit is lost and the fields cannot
// overlap. MakeColor(128, 128, 0) gives 128 + 32768 = 32896.
constexpr TColor MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}
// The narrowing cast drops the higher channels, so no mask is needed here.
constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>(c >> 16); }

// The 16 colours of the colour grid, left to right.
constexpr TColor clBlack = MakeColor(0, 0, 0);
constexpr TColor clMaroon = MakeColor(128, 0, 0);
constexpr TColor clGreen = MakeColor(0, 128, 0);
constexpr TColor clOlive = MakeColor(128, 128, 0);
constexpr TColor clNavy = MakeColor(0, 0, 128);
constexpr TColor clPurple = MakeColor(128, 0, 128);
constexpr TColor clTeal = MakeColor(0, 128, 128);
constexpr TColor clSilver = MakeColor(192, 192, 192);
constexpr TColor clGray = MakeColor(128, 128, 128);
constexpr TColor clRed = MakeColor(255, 0, 0);
constexpr TColor clLime = MakeColor(0, 255, 0);
constexpr TColor clYellow = MakeColor(255, 255, 0);
constexpr TColor clBlue = MakeColor(0, 0, 255);
constexpr TColor clFuchsia = MakeColor(255, 0, 255);
constexpr TColor clAqua = MakeColor(0, 255, 255);
constexpr TColor clWhite = MakeColor(255, 255, 255);

// The position in the table is the grid column: index 0 is clBlack, index 9 clRed.
constexpr TColor kGridColors[16] = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                    clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                    clBlue,  clFuchsia, clAqua,  clWhite};
