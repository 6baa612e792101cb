#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/color.h"

// How a pixel is stored: 0xFFRRGGBB in one 32-bit word, so that rows are filled a word at
// a time and the display can wrap the rows without converting them. Each channel keeps
// its 8 bits; the top byte is constant and carries no information.
using Pixel = std::uint32_t;

constexpr Pixel ToPixel(TColor c) {
  return 0xFF000000u | Pixel{RedOf(c)} << 16 | Pixel{GreenOf(c)} << 8 | Pixel{BlueOf(c)};
}
constexpr TColor FromPixel(Pixel p) {
  return MakeColor(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                   static_cast<std::uint8_t>(p));
}

// The drawing surface of a new picture: 376 x 307, orange (red 255, green 127, blue 39).
constexpr int kSurfaceWidth = 376;
constexpr int kSurfaceHeight = 307;
constexpr TColor kSurfaceColor = MakeColor(255, 127, 39);

// A picture's size in pixels. Each side lies from 1 to kMaxPictureSide: the largest raster
// (64 MiB) stays a few times what a 4K screen shows, and every coordinate sum stays far
// inside 32 bits.
constexpr std::int32_t kMaxPictureSide = 4096;
struct TPictureSize {
  std::int32_t Width = kSurfaceWidth;
  std::int32_t Height = kSurfaceHeight;

  bool Valid() const {
    return Width >= 1 && Width <= kMaxPictureSide && Height >= 1 && Height <= kMaxPictureSide;
  }
  friend bool operator==(const TPictureSize&, const TPictureSize&) = default;
};

// A raster of RGB pixels, row after row with no padding.
class TBitmap {
 public:
  TBitmap(int width, int height, TColor fill = clBlack);

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }

  // Reads one pixel; (x, y) must lie in the raster.
  TColor PixelAt(int x, int y) const { return FromPixel(fPixels[Index(x, y)]); }
  void SetPixelAt(int x, int y, TColor c) { fPixels[Index(x, y)] = ToPixel(c); }
  void Fill(TColor c);

  Pixel* Row(int y) { return fPixels.data() + Index(0, y); }
  const Pixel* Row(int y) const { return fPixels.data() + Index(0, y); }
  const Pixel* Bits() const { return fPixels.data(); }
  Pixel* Bits() { return fPixels.data(); }
  std::size_t ByteCount() const { return fPixels.size() * sizeof(Pixel); }
  TPictureSize Size() const { return {fWidth, fHeight}; }

  bool operator==(const TBitmap& other) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(fWidth) +
           static_cast<std::size_t>(x);
  }

  int fWidth;
  int fHeight;
  std::vector<Pixel> fPixels;
};

inline TBitmap MakeSurfaceRaster() { return TBitmap(kSurfaceWidth, kSurfaceHeight, kSurfaceColor); }
// The raster of a new picture of `size`: all surface colour.
inline TBitmap MakeSurfaceRaster(TPictureSize size) {
  return TBitmap(size.Width, size.Height, kSurfaceColor);
}
