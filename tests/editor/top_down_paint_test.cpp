// A repaint, whichever way it takes (in list order, or from the topmost shape down), must
// leave exactly the raster of the plain repaint that fills the damage with the surface colour
// and paints every shape in list order, through the damage as clip, and touch nothing outside
// the damage.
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
        // Coordinates wrap as the editor's do, so a corner at the end of the range stays valid.
        const auto near = [this](std::int32_t v) {
          return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) +
                                           static_cast<std::uint32_t>(Below(9)) - 4u);
        };
        x2 = near(x1);
        y2 = near(y1);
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

// Each way on its own, and the repaint that chooses between them, over the same lists: short
// ones, which it paints in list order, and long ones, which it paints from the top down.
TEST(TopDownPaint, EqualsPaintingEveryShapeInListOrder) {
  constexpr int kLists = 3000;
  TLists lists(20261215);
  std::mt19937 noise(7);
  TImage reference;
  TImage chosen;
  TImage inListOrder;
  TImage topDown;
  TCoverage coverage;
  int smallOverdraw = 0;
  for (int i = 0; i < kLists; ++i) {
    std::string description;
    const std::uint32_t seed = lists.Below(1u << 30);
    const auto copies = TLists(seed).Next(reference, description);
    const TRect damage = lists.Damage();
    FillNoise(reference.Picture(), noise);
    const TBitmap before = reference.Picture();
    PaintInOrder(reference, copies, damage);
    const bool small = OverdrawIsSmall(copies, damage, kSurfaceWidth, kSurfaceHeight);
    smallOverdraw += small;
    const auto check = [&](const char* way, TImage& image, auto paint) {
      // The same list on an image of its own, as shapes paint on their own.
      const auto shapes = TLists(seed).Next(image, description);
      image.Picture() = before;
      paint(image, shapes);
      const std::string difference = FirstDifference(reference.Picture(), image.Picture());
      ASSERT_EQ(difference, "") << way << ", list " << i << (small ? " (small" : " (large")
                                << " overdraw), damage (" << damage.Left << ", " << damage.Top
                                << ", " << damage.Right << ", " << damage.Bottom
                                << "), shapes bottom to top:" << description;
    };
    check("chosen", chosen, [&](TImage& image, const auto& shapes) {
      PaintTopDown(image, shapes, damage, coverage);
    });
    check("in list order", inListOrder, [&](TImage& image, const auto& shapes) {
      PaintInListOrder(image, shapes, damage);
    });
    check("from the top down", topDown, [&](TImage& image, const auto& shapes) {
      PaintFromTheTopDown(image, shapes, damage, coverage);
    });
    if (HasFatalFailure()) return;
  }
  // Both ways were chosen, many times each.
  EXPECT_GT(smallOverdraw, kLists / 20);
  EXPECT_GT(kLists - smallOverdraw, kLists / 20);
}

// The choice at its threshold: filled rectangles that each cover the whole damage, and one
// beside it that reaches nothing of it. Up to kSmallOverdraw of them are painted in list
// order, every one that reaches the damage drawn; one more, and only the topmost is drawn.
TEST(TopDownPaint, PaintsInListOrderUpToTheThresholdAndFromTheTopDownPastIt) {
  const TRect damage{50, 40, 150, 140};
  const TColor colours[] = {clRed, clBlue, clLime};
  for (const std::int64_t count : {std::int64_t{1}, kSmallOverdraw, kSmallOverdraw + 1}) {
    SCOPED_TRACE(count);
    TImage image;
    TImage reference;
    int drawn = 0;
    image.OnPictureChanged = [&](const TRect&) { ++drawn; };
    std::vector<std::unique_ptr<TMeta>> shapes;
    std::vector<std::unique_ptr<TMeta>> copies;
    for (TImage* on : {&image, &reference}) {
      auto& list = on == &image ? shapes : copies;
      auto beside = std::make_unique<TMetaRect>(on, false);
      beside->SelStart(200, 200);
      beside->SelEnd(300, 280);
      list.push_back(std::move(beside));
      for (std::int64_t i = 0; i < count; ++i) {
        auto cover = std::make_unique<TMetaRect>(on, false);
        cover->SelStart(damage.Left, damage.Top);
        cover->SelEnd(damage.Right, damage.Bottom);
        cover->Colors(clBlack, colours[i % 3]);
        list.push_back(std::move(cover));
      }
    }
    const bool small = count <= kSmallOverdraw;
    EXPECT_EQ(OverdrawIsSmall(shapes, damage, kSurfaceWidth, kSurfaceHeight), small);
    PaintInOrder(reference, copies, damage);
    TCoverage coverage;
    PaintTopDown(image, shapes, damage, coverage);
    EXPECT_EQ(drawn, small ? count : 1);
    EXPECT_EQ(FirstDifference(reference.Picture(), image.Picture()), "");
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
  PaintFromTheTopDown(image, shapes, {0, 0, kSurfaceWidth, kSurfaceHeight}, coverage);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(coverage.Full());
}

}  // namespace
