// A repaint from the topmost shape down must leave exactly the raster of the plain repaint
// that fills the damage with the surface colour and paints every shape in list order, through
// the damage as clip, and touch nothing outside the damage.
#include "editor/top_down_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/raster_diff.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Random shape lists: every kind, hollow and filled, selected or not; boxes of every size
// from none to beyond the raster, in either corner order, and corners at the ends of the
// 32-bit range.
class TLists final {
 public:
  explicit TLists(std::uint32_t seed) : fRng(seed) {}

  std::vector<std::unique_ptr<TMeta>> Next(TImage& image, std::string& description) {
    std::vector<std::unique_ptr<TMeta>> shapes;
    std::ostringstream what;
    const int count = static_cast<int>(Below(3) == 0 ? Below(200) : Below(25));
    for (int i = 0; i < count; ++i) {
      const std::uint32_t kind = Below(5);
      std::unique_ptr<TMeta> shape;
      if (kind == 0) {
        shape = std::make_unique<TMetaLine>(&image);
      } else if (kind <= 2) {
        shape = std::make_unique<TMetaElps>(&image, kind == 1);
      } else {
        shape = std::make_unique<TMetaRect>(&image, kind == 3);
      }
      const std::int32_t x1 = Coordinate(kSurfaceWidth);
      const std::int32_t y1 = Coordinate(kSurfaceHeight);
      std::int32_t x2 = Coordinate(kSurfaceWidth);
      std::int32_t y2 = Coordinate(kSurfaceHeight);
      if (Below(10) == 0) x2 = x1;  // no width
      if (Below(10) == 0) y2 = y1;  // no height
      if (Below(6) == 0) {          // small, as handle squares overlap on small shapes
        x2 = x1 + static_cast<std::int32_t>(Below(9)) - 4;
        y2 = y1 + static_cast<std::int32_t>(Below(9)) - 4;
      }
      shape->SelStart(x1, y1);
      shape->SelEnd(x2, y2);
      shape->Colors(Colour(), Colour());
      shape->fSelected = Below(5) == 0;
      what << "\n  " << kind << ": (" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")"
           << (shape->fSelected ? " selected" : "") << " fore 0x" << std::hex << shape->fForeColor
           << " back 0x" << shape->fBackColor << std::dec;
      shapes.push_back(std::move(shape));
    }
    description = what.str();
    return shapes;
  }

  TRect Damage() {
    if (Below(3) == 0) return {0, 0, kSurfaceWidth, kSurfaceHeight};
    const std::int32_t a = static_cast<std::int32_t>(Below(kSurfaceWidth + 1));
    const std::int32_t b = static_cast<std::int32_t>(Below(kSurfaceWidth + 1));
    const std::int32_t c = static_cast<std::int32_t>(Below(kSurfaceHeight + 1));
    const std::int32_t d = static_cast<std::int32_t>(Below(kSurfaceHeight + 1));
    return {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
  }

  std::uint32_t Below(std::uint32_t n) { return fRng() % n; }

 private:
  std::int32_t Coordinate(int extent) {
    const std::uint32_t roll = Below(100);
    if (roll < 80) return static_cast<std::int32_t>(Below(extent + 40)) - 20;
    if (roll < 92) return static_cast<std::int32_t>(Below(4001)) - 2000;
    const std::int32_t ends[] = {kMin, kMin + 3, -3, extent + 2, kMax - 3, kMax};
    return ends[Below(6)];
  }
  TColor Colour() {
    return Below(2) ? kGridColors[Below(16)] : static_cast<TColor>(fRng() & 0xFFFFFF);
  }

  std::mt19937 fRng;
};

// Random pixels, so that a write outside the damage, or one left out, shows.
void FillNoise(TBitmap& raster, std::mt19937& rng) {
  for (int y = 0; y < raster.Height(); ++y)
    for (int x = 0; x < raster.Width(); ++x) raster.SetPixelAt(x, y, rng() & 0xFFFFFF);
}

// The plain repaint: the damage filled, then every shape in list order, clipped to it.
void PaintInOrder(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                  const TRect& damage) {
  TBitmap& raster = image.Picture();
  for (int y = damage.Top; y < damage.Bottom; ++y)
    for (int x = damage.Left; x < damage.Right; ++x) raster.SetPixelAt(x, y, kSurfaceColor);
  image.Canvas().SetClipRect(damage);
  for (const auto& shape : shapes) shape->Draw(false);
  image.Canvas().ResetClip();
}

TEST(TopDownPaint, EqualsPaintingEveryShapeInListOrder) {
  constexpr int kLists = 3000;
  TLists lists(20261215);
  std::mt19937 noise(7);
  TImage topDown;
  TImage inOrder;
  TCoverage coverage;
  for (int i = 0; i < kLists; ++i) {
    std::string description;
    // The same list painted by both, each on its own image, as shapes paint on their own.
    const std::uint32_t seed = lists.Below(1u << 30);
    TLists again(seed);
    const auto shapes = again.Next(topDown, description);
    const auto copies = TLists(seed).Next(inOrder, description);
    const TRect damage = lists.Damage();
    FillNoise(topDown.Picture(), noise);
    inOrder.Picture() = topDown.Picture();
    PaintInOrder(inOrder, copies, damage);
    PaintTopDown(topDown, shapes, damage, coverage);
    const std::string difference = FirstDifference(inOrder.Picture(), topDown.Picture());
    ASSERT_EQ(difference, "") << "list " << i << ", damage (" << damage.Left << ", " << damage.Top
                              << ", " << damage.Right << ", " << damage.Bottom
                              << "), shapes bottom to top:" << description;
  }
}

// Once the topmost shapes cover the damage, the shapes below are not painted at all.
TEST(TopDownPaint, StopsOnceTheDamageIsCovered) {
  TImage image;
  std::vector<std::unique_ptr<TMeta>> shapes;
  int drawn = 0;
  image.OnPictureChanged = [&](const TRect&) { ++drawn; };
  for (int i = 0; i < 50; ++i) {
    auto below = std::make_unique<TMetaElps>(&image, false);
    below->SelStart(10 + i, 10);
    below->SelEnd(200, 200);
    shapes.push_back(std::move(below));
  }
  auto cover = std::make_unique<TMetaRect>(&image, false);
  cover->SelStart(-5, -5);
  cover->SelEnd(kSurfaceWidth + 5, kSurfaceHeight + 5);
  shapes.push_back(std::move(cover));
  TCoverage coverage;
  PaintTopDown(image, shapes, {0, 0, kSurfaceWidth, kSurfaceHeight}, coverage);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(coverage.Full());
}

}  // namespace
