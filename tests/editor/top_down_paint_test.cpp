// A repaint, whichever way it takes (in list order, or from the topmost shape down), must
// leave exactly the raster of the plain repaint that fills the damage with the surface colour
// and paints every shape in list order, through the damage as clip, and touch nothing outside
// the damage.
#include "editor/repaint/top_down_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/repaint/paint_record.h"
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
    const std::uint32_t mode = Below(12);
    if (mode == 0) return SmallScattered(image, description);
    if (mode == 1) return Diagram(image, description);
    // Now and then enough shapes for the top-down pass to close nearly every tile early and
    // go on with the shapes that the index finds under the few left open.
    const int count = static_cast<int>(mode == 2       ? 300 + Below(1200)
                                       : Below(3) == 0 ? Below(200)
                                                       : Below(25));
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
  // Up to 3,000 shapes of 2 to 24 pixels anywhere on the raster and a little past it: enough
  // for the top-down pass to close most tiles and go on through the index.
  std::vector<std::unique_ptr<TMeta>> SmallScattered(TImage& image, std::string& description) {
    std::vector<std::unique_ptr<TMeta>> shapes;
    const int count = 300 + static_cast<int>(Below(2700));
    for (int i = 0; i < count; ++i) {
      const std::int32_t x = static_cast<std::int32_t>(Below(kSurfaceWidth + 40)) - 20;
      const std::int32_t y = static_cast<std::int32_t>(Below(kSurfaceHeight + 40)) - 20;
      shapes.push_back(Make(image, Below(5), x, y, x + 2 + static_cast<std::int32_t>(Below(23)),
                            y + 2 + static_cast<std::int32_t>(Below(23))));
    }
    description = "\n  " + std::to_string(count) + " small scattered shapes";
    return shapes;
  }
  // Boxes of 30 to 60 pixels in a grid, lines joining them below.
  std::vector<std::unique_ptr<TMeta>> Diagram(TImage& image, std::string& description) {
    std::vector<std::unique_ptr<TMeta>> shapes;
    const int cols = 2 + static_cast<int>(Below(10));
    const int rows = 2 + static_cast<int>(Below(10));
    const auto centre = [&](int c, int r, std::int32_t& x, std::int32_t& y) {
      x = c * kSurfaceWidth / cols + kSurfaceWidth / cols / 2;
      y = r * kSurfaceHeight / rows + kSurfaceHeight / rows / 2;
    };
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        std::int32_t x1, y1, x2, y2;
        centre(c, r, x1, y1);
        centre(c + 1, r, x2, y2);
        shapes.push_back(Make(image, 0, x1, y1, x2, y2));
      }
    }
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        std::int32_t x, y;
        centre(c, r, x, y);
        const std::int32_t w = 30 + static_cast<std::int32_t>(Below(31));
        const std::int32_t h = 30 + static_cast<std::int32_t>(Below(31));
        shapes.push_back(Make(image, 1 + Below(4), x - w / 2, y - h / 2, x + w / 2, y + h / 2));
      }
    }
    description = "\n  a diagram of " + std::to_string(cols) + " x " + std::to_string(rows);
    return shapes;
  }
  std::unique_ptr<TMeta> Make(TImage& image, std::uint32_t kind, std::int32_t x1, std::int32_t y1,
                              std::int32_t x2, std::int32_t y2) {
    std::unique_ptr<TMeta> shape;
    if (kind == 0) {
      shape = std::make_unique<TMetaLine>(&image);
    } else if (kind <= 2) {
      shape = std::make_unique<TMetaElps>(&image, kind == 1);
    } else {
      shape = std::make_unique<TMetaRect>(&image, kind == 3);
    }
    shape->SelStart(x1, y1);
    shape->SelEnd(x2, y2);
    shape->Colors(Colour(), Colour());
    shape->fSelected = Below(50) == 0;
    return shape;
  }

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
  TBitmap& raster = image.WritablePicture();
  for (int y = damage.Top; y < damage.Bottom; ++y)
    for (int x = damage.Left; x < damage.Right; ++x) raster.SetPixelAt(x, y, kSurfaceColor);
  image.Canvas().SetClipRect(damage);
  for (const auto& shape : shapes) shape->Draw(false);
  image.Canvas().ResetClip();
}

// The index of `shapes`, made in one of two ways: filed at once, or built up as edits do,
// the shapes put into the list in a random order, some taken out and put back, some moved
// away and back (files again after each change).
TShapeIndex IndexOf(const std::vector<std::unique_ptr<TMeta>>& shapes, std::mt19937& rng) {
  TShapeIndex index;
  if (rng() % 2 == 0) {
    index.Reset(shapes, kSurfaceWidth, kSurfaceHeight);
    return index;
  }
  // The list as the index sees it: the same shapes, put in one by one at their places.
  std::vector<std::unique_ptr<TMeta>> built;
  index.Reset(built, kSurfaceWidth, kSurfaceHeight);
  std::vector<std::size_t> order(shapes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<std::size_t> placed;  // the original places of built's shapes, in order
  for (const std::size_t i : order) {
    const auto at = std::lower_bound(placed.begin(), placed.end(), i);
    const auto place = static_cast<std::size_t>(at - placed.begin());
    placed.insert(at, i);
    // Unowned: the shape stays owned by `shapes`.
    built.insert(built.begin() + static_cast<std::ptrdiff_t>(place),
                 std::unique_ptr<TMeta>(shapes[i].get()));
    index.Inserted(built, place);
    if (rng() % 4 == 0) {
      // Taken out and put back, as a delete and its undo do.
      const std::size_t back = rng() % built.size();
      TMeta* shape = built[back].release();
      built.erase(built.begin() + static_cast<std::ptrdiff_t>(back));
      index.Removed(shape);
      built.insert(built.begin() + static_cast<std::ptrdiff_t>(back),
                   std::unique_ptr<TMeta>(shape));
      index.Inserted(built, back);
    }
    if (rng() % 4 == 0) {
      // Moved far away and back, as a drag and its undo do.
      TMeta& shape = *built[rng() % built.size()];
      shape.MoveBy(1000, -700);
      index.Update(shape, BoxOf(shape, index.Width(), index.Height()));
      shape.MoveBy(-1000, 700);
      index.Update(shape, BoxOf(shape, index.Width(), index.Height()));
    }
  }
  for (auto& shape : built) static_cast<void>(shape.release());
  EXPECT_EQ(index.Size(), shapes.size());
  return index;
}

// The filled area the repaint's choice asks for follows every edit of the list: shapes put
// in anywhere, taken out, reshaped (also off the raster and back), and the list filed again.
TEST(ShapeIndex, FilledAreaIsTheSumOfTheFilledShapesBoxesAfterEveryEdit) {
  TImage image;
  std::mt19937 rng(20261216);
  const auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(rng() % n); };
  std::vector<std::unique_ptr<TMeta>> shapes;
  const auto make = [&] {
    std::unique_ptr<TMeta> shape;
    switch (below(3)) {
      case 0:
        shape = std::make_unique<TMetaLine>(&image);
        break;
      case 1:
        shape = std::make_unique<TMetaElps>(&image, below(2) == 0);
        break;
      default:
        shape = std::make_unique<TMetaRect>(&image, below(2) == 0);
        break;
    }
    shape->SelStart(below(500) - 60, below(400) - 50);
    shape->SelEnd(below(500) - 60, below(400) - 50);
    return shape;
  };
  const auto expected = [&] {
    std::int64_t sum = 0;
    for (const auto& shape : shapes) {
      const TRect box = BoxOf(*shape, kSurfaceWidth, kSurfaceHeight);
      if (FillsItsBox(*shape) && box.Left < box.Right && box.Top < box.Bottom)
        sum += std::int64_t{box.Right - box.Left} * (box.Bottom - box.Top);
    }
    return sum;
  };
  TShapeIndex index;
  for (int i = 0; i < 50; ++i) shapes.push_back(make());
  index.Reset(shapes, kSurfaceWidth, kSurfaceHeight);
  EXPECT_EQ(index.FilledArea(), expected());
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE(step);
    const int what = below(3);
    if (what == 0 || shapes.empty()) {
      const auto at = static_cast<std::size_t>(rng() % (shapes.size() + 1));
      shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(at), make());
      index.Inserted(shapes, at);
    } else if (what == 1) {
      const auto at = static_cast<std::size_t>(rng() % shapes.size());
      index.Removed(shapes[at].get());
      shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      TMeta& shape = *shapes[rng() % shapes.size()];
      shape.SelEnd(below(500) - 60, below(400) - 50);
      index.Update(shape, BoxOf(shape, index.Width(), index.Height()));
    }
    ASSERT_EQ(index.FilledArea(), expected());
  }
}

// The index finds, from the topmost down, exactly the shapes whose boxes meet the area and
// that lie below the given place, each once, stopping when asked; with few shapes and with
// many (long tile lists merged), for one area and several.
TEST(ShapeIndex, FromTheTopFindsEveryShapeMeetingTheAreasTopDownAndOnce) {
  TImage image;
  std::mt19937 rng(20261215);
  const auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(rng() % n); };
  for (const int count : {60, 20000}) {
    SCOPED_TRACE(count);
    std::vector<std::unique_ptr<TMeta>> shapes;
    for (int i = 0; i < count; ++i) {
      auto shape = std::make_unique<TMetaRect>(&image, i % 2 == 0);
      shape->fLeft = below(kSurfaceWidth + 40) - 20;
      shape->fTop = below(kSurfaceHeight + 40) - 20;
      shape->fRight = shape->fLeft + (i % 50 == 0 ? 200 : below(30));
      shape->fBottom = shape->fTop + (i % 50 == 0 ? 150 : below(30));
      shapes.push_back(std::move(shape));
    }
    TShapeIndex index;
    index.Reset(shapes, kSurfaceWidth, kSurfaceHeight);
    for (int round = 0; round < 200; ++round) {
      std::vector<TRect> areas;
      for (int a = 0, n = 1 + (round % 3 == 0 ? below(3) : 0); a < n; ++a) {
        const std::int32_t left = below(kSurfaceWidth + 20) - 10;
        const std::int32_t top = below(kSurfaceHeight + 20) - 10;
        const std::int32_t size = round % 4 == 0 ? 1 + below(8) : 1 + below(150);
        areas.push_back({left, top, left + size, top + 1 + below(120)});
      }
      const std::uint64_t under =
          round % 2 == 0 ? UINT64_MAX : index.KeyOf(shapes[rng() % shapes.size()].get());
      const std::size_t stopAfter = round % 5 == 0 ? 1 + rng() % 20 : SIZE_MAX;
      std::vector<const TMeta*> expected;
      for (std::size_t i = shapes.size(); i-- > 0 && expected.size() < stopAfter;) {
        const TRect box = BoxOf(*shapes[i], kSurfaceWidth, kSurfaceHeight);
        const bool meets = std::any_of(areas.begin(), areas.end(), [&](const TRect& a) {
          return box.Left < std::min(a.Right, kSurfaceWidth) && std::max(a.Left, 0) < box.Right &&
                 box.Top < std::min(a.Bottom, kSurfaceHeight) && std::max(a.Top, 0) < box.Bottom;
        });
        if (meets && index.KeyOf(shapes[i].get()) < under) expected.push_back(shapes[i].get());
      }
      std::vector<const TMeta*> found;
      index.FromTheTop(
          areas,
          [&](const TShapeIndex::TFound& f) {
            found.push_back(f.Shape);
            return found.size() < stopAfter;
          },
          under);
      const std::string where =
          "round " + std::to_string(round) + ", " + std::to_string(areas.size()) + " area(s)";
      if (areas.size() == 1) {
        ASSERT_EQ(found, expected) << where;
        continue;
      }
      // Several areas: every shape meeting one of them, and maybe a few more around them, each
      // once and from the top down.
      if (stopAfter != SIZE_MAX) continue;
      std::vector<std::size_t> places;
      for (const TMeta* shape : found) {
        const auto at = std::find_if(shapes.begin(), shapes.end(),
                                     [&](const auto& s) { return s.get() == shape; });
        places.push_back(static_cast<std::size_t>(at - shapes.begin()));
      }
      ASSERT_TRUE(std::is_sorted(places.rbegin(), places.rend()) &&
                  std::adjacent_find(places.begin(), places.end()) == places.end())
          << where << ": out of order or twice";
      for (const TMeta* shape : expected)
        ASSERT_NE(std::find(found.begin(), found.end(), shape), found.end()) << where;
      ASSERT_LE(found.size(), expected.size() + expected.size() / 2 + 8) << where;
    }
  }
}

// The index finds exactly the shapes whose boxes lie wholly within the area, each once, as a
// walk over every shape does: on a small raster and on the largest, with few shapes and with
// many (long lists of starts in the tiles the area's edges cut), while the list is edited
// (shapes put in, taken out and moved, which leave the tiles' starts out of order) and after
// it is filed afresh; areas of every size, also partly or wholly off the raster. A raster too
// large for the starts kept in the tiles is answered all the same.
TEST(ShapeIndex, InsideFindsExactlyTheShapesWhoseBoxesLieWithinTheArea) {
  TImage image;
  struct Raster {
    std::int32_t width, height;
    int count;
  };
  for (const Raster raster :
       {Raster{kSurfaceWidth, kSurfaceHeight, 60}, Raster{kSurfaceWidth, kSurfaceHeight, 20000},
        Raster{4096, 4096, 30000}, Raster{70000, 60, 3000}}) {
    SCOPED_TRACE(testing::Message()
                 << raster.width << "x" << raster.height << ", " << raster.count << " shapes");
    std::mt19937 rng(20270105);
    const auto below = [&](std::int32_t n) {
      return static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(n));
    };
    const auto place = [&](TMeta& shape) {
      shape.fLeft = below(raster.width + 40) - 20;
      shape.fTop = below(raster.height + 40) - 20;
      const bool big = below(50) == 0;
      shape.fRight = shape.fLeft + (big ? below(raster.width / 2 + 1) : below(30));
      shape.fBottom = shape.fTop + (big ? below(raster.height / 2 + 1) : below(30));
      if (below(2) == 0) std::swap(shape.fLeft, shape.fRight);
    };
    std::vector<std::unique_ptr<TMeta>> shapes;
    const auto make = [&] {
      auto shape = std::make_unique<TMetaRect>(&image, below(2) == 0);
      place(*shape);
      return shape;
    };
    for (int i = 0; i < raster.count; ++i) shapes.push_back(make());
    TShapeIndex index;
    index.Reset(shapes, raster.width, raster.height);
    for (int round = 0; round < 120; ++round) {
      SCOPED_TRACE(round);
      // Edits between the queries; now and then every shape moves and all is filed afresh.
      for (int edit = 0, edits = below(30); edit < edits; ++edit) {
        const int what = below(3);
        if (what == 0) {
          const auto at = static_cast<std::size_t>(below(static_cast<int>(shapes.size()) + 1));
          shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(at), make());
          index.Inserted(shapes, at);
        } else if (what == 1 && shapes.size() > 1) {
          const auto at = static_cast<std::size_t>(below(static_cast<int>(shapes.size())));
          index.Removed(shapes[at].get());
          shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
          TMeta& shape = *shapes[static_cast<std::size_t>(below(static_cast<int>(shapes.size())))];
          place(shape);
          index.Update(shape, BoxOf(shape, raster.width, raster.height));
        }
      }
      if (round % 40 == 39) {
        for (auto& shape : shapes) place(*shape);
        index.RefileAll(shapes);
      }
      const std::int32_t left = below(raster.width + 40) - 20;
      const std::int32_t top = below(raster.height + 40) - 20;
      const bool small = round % 3 == 0;
      const TRect area{left, top, left + (small ? below(40) : below(raster.width + 1)),
                       top + (small ? below(40) : below(raster.height + 1))};
      std::vector<const TMeta*> expected;
      for (const auto& shape : shapes) {
        const TRect box = BoxOf(*shape, raster.width, raster.height);
        if (!box.Empty() && box.Left >= area.Left && box.Top >= area.Top &&
            box.Right <= area.Right && box.Bottom <= area.Bottom)
          expected.push_back(shape.get());
      }
      std::vector<TShapeIndex::TFound> found;
      index.Inside(area, found);
      std::vector<const TMeta*> got;
      for (const TShapeIndex::TFound& f : found) {
        ASSERT_EQ(f.Key, index.KeyOf(f.Shape));
        ASSERT_EQ(f.Box, BoxOf(*f.Shape, raster.width, raster.height));
        got.push_back(f.Shape);
      }
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expected) << "area " << area.Left << "," << area.Top << " .. " << area.Right
                               << "," << area.Bottom;
    }
  }
}

// Each way on its own, and the repaint that chooses between them, over the same lists: short
// ones, which it paints in list order, long ones, which it paints from the top down, and small
// scattered shapes and diagrams, each with an index made at once or by edits.
TEST(TopDownPaint, EqualsPaintingEveryShapeInListOrder) {
  constexpr int kLists = 3000;
  TLists lists(20261215);
  std::mt19937 noise(7);
  TImage reference;
  TImage chosen;
  TImage inListOrder;
  TImage topDown;
  TCoverage coverage;
  std::mt19937 indexing(11);
  int smallOverdraw = 0;
  for (int i = 0; i < kLists; ++i) {
    std::string description;
    const std::uint32_t seed = lists.Below(1u << 30);
    const auto copies = TLists(seed).Next(reference, description);
    const TRect damage = lists.Damage();
    FillNoise(reference.WritablePicture(), noise);
    const TBitmap before = reference.Picture();
    PaintInOrder(reference, copies, damage);
    const TShapeIndex copiesIndex = IndexOf(copies, indexing);
    const bool small = ListOrderIsCheaper(copies, copiesIndex, damage);
    smallOverdraw += small;
    const auto check = [&](const char* way, TImage& image, auto paint) {
      // The same list on an image of its own, as shapes paint on their own.
      const auto shapes = TLists(seed).Next(image, description);
      const TShapeIndex index = IndexOf(shapes, indexing);
      image.WritablePicture() = before;
      paint(image, shapes, index);
      const std::string difference = FirstDifference(reference.Picture(), image.Picture());
      ASSERT_EQ(difference, "") << way << ", list " << i << (small ? " (small" : " (large")
                                << " overdraw), damage (" << damage.Left << ", " << damage.Top
                                << ", " << damage.Right << ", " << damage.Bottom
                                << "), shapes bottom to top:" << description;
    };
    check("chosen", chosen, [&](TImage& image, const auto& shapes, const TShapeIndex& index) {
      PaintTheCheaperWay(image, shapes, index, damage, coverage);
    });
    check("in list order", inListOrder,
          [&](TImage& image, const auto& shapes, const TShapeIndex& index) {
            PaintInListOrder(image, shapes, index, damage);
          });
    check("from the top down", topDown,
          [&](TImage& image, const auto& shapes, const TShapeIndex& index) {
            PaintFromTheTopDown(image, shapes, index, damage, coverage);
          });
    // Starting with the shapes the choice looked at, whichever way it chose, then going on
    // below them.
    check("from the top down after the choice", topDown,
          [&](TImage& image, const auto& shapes, const TShapeIndex& index) {
            std::vector<TShapeIndex::TFound> seen;
            ListOrderIsCheaper(shapes, index, damage, &seen);
            PaintFromTheTopDown(image, shapes, index, damage, coverage, &seen);
          });
    // In list order with the shapes the choice found, when it found them all.
    check("in list order after the choice", inListOrder,
          [&](TImage& image, const auto& shapes, const TShapeIndex& index) {
            std::vector<TShapeIndex::TFound> seen;
            const TRect inRaster{std::max(damage.Left, 0), std::max(damage.Top, 0),
                                 std::min(damage.Right, kSurfaceWidth),
                                 std::min(damage.Bottom, kSurfaceHeight)};
            const bool all =
                ListOrderIsCheaper(shapes, index, inRaster, &seen) && IndexServes(index, inRaster);
            PaintInListOrder(image, shapes, index, damage, all ? &seen : nullptr);
          });
    if (HasFatalFailure()) return;
  }
  // Both ways were chosen, many times each.
  EXPECT_GT(smallOverdraw, kLists / 20);
  EXPECT_GT(kLists - smallOverdraw, kLists / 50);
}

// A list drawn on `image`, which counts the figures it reports, and a copy of it on
// `reference`, made by the same steps.
struct TListAndCopy {
  TListAndCopy() {
    image.OnPictureChanged = [this](const TRect&) { ++drawn; };
  }
  TListAndCopy(const TListAndCopy&) = delete;
  TListAndCopy& operator=(const TListAndCopy&) = delete;

  // make(on, list) for the list and for its copy.
  template <class Make>
  void Build(Make make) {
    make(&image, shapes);
    make(&reference, copies);
  }

  TImage image;
  TImage reference;
  int drawn = 0;
  std::vector<std::unique_ptr<TMeta>> shapes;
  std::vector<std::unique_ptr<TMeta>> copies;
};

// The choice at its threshold: filled rectangles that each cover the whole damage of 100 x 100
// pixels, and one beside it that reaches nothing of it. Painting from the top down pays once
// the filled shapes cover the damage ln(10,000) + 1 = 10.2 times over, at the 11th: up to 10
// of them are painted in list order, every one drawn; from 11 on from the top down (which
// alone uses the coverage), only the topmost drawn.
TEST(TopDownPaint, PaintsInListOrderUpToTheThresholdAndFromTheTopDownPastIt) {
  const TRect damage{50, 40, 150, 140};
  const TColor colours[] = {clRed, clBlue, clLime};
  for (const int count : {1, 10, 11, 40}) {
    SCOPED_TRACE(count);
    TListAndCopy t;
    t.Build([&](TImage* on, std::vector<std::unique_ptr<TMeta>>& list) {
      auto beside = std::make_unique<TMetaRect>(on, false);
      beside->SelStart(200, 200);
      beside->SelEnd(300, 280);
      list.push_back(std::move(beside));
      for (int i = 0; i < count; ++i) {
        auto cover = std::make_unique<TMetaRect>(on, false);
        cover->SelStart(damage.Left, damage.Top);
        cover->SelEnd(damage.Right, damage.Bottom);
        cover->Colors(clBlack, colours[i % 3]);
        list.push_back(std::move(cover));
      }
    });
    TShapeIndex index;
    index.Reset(t.shapes, kSurfaceWidth, kSurfaceHeight);
    const bool inListOrder = count <= 10;
    EXPECT_EQ(ListOrderIsCheaper(t.shapes, index, damage), inListOrder);
    PaintInOrder(t.reference, t.copies, damage);
    TCoverage coverage;
    coverage.Reset(kSurfaceWidth, kSurfaceHeight, TRect{0, 0, 10, 10});
    PaintTheCheaperWay(t.image, t.shapes, index, damage, coverage);
    EXPECT_EQ(coverage.OpenCount(), inListOrder ? 100 : 0);
    EXPECT_EQ(t.drawn, inListOrder ? count : 1);
    EXPECT_EQ(FirstDifference(t.reference.Picture(), t.image.Picture()), "");
  }
}

// Beyond what the caches hold, shapes that write the damage over several times are painted
// from the top down even when no filled one covers it: twelve hollow ellipses over a damage
// of 1,500 x 1,000 pixels. On today's surface the same twelve over all of it, which the caches
// hold, are painted in list order; either way gives the list order's raster.
TEST(TopDownPaint, BeyondTheCachesPaintsOverdrawnDamageFromTheTopDown) {
  struct TCase {
    TPictureSize Size;
    bool InListOrder;
  };
  for (const TCase c : {TCase{{1500, 1000}, false}, TCase{{kSurfaceWidth, kSurfaceHeight}, true}}) {
    SCOPED_TRACE(c.Size.Width);
    TListAndCopy t;
    t.image.SetPictureSize(c.Size);
    t.reference.SetPictureSize(c.Size);
    t.Build([&](TImage* on, std::vector<std::unique_ptr<TMeta>>& list) {
      for (int i = 0; i < 12; ++i) {
        auto ring = std::make_unique<TMetaElps>(on, false);
        ring->SelStart(i, 2 * i);
        ring->SelEnd(c.Size.Width - i, c.Size.Height - 3 * i);
        list.push_back(std::move(ring));
      }
    });
    const TRect damage{0, 0, c.Size.Width, c.Size.Height};
    TShapeIndex index;
    index.Reset(t.shapes, c.Size.Width, c.Size.Height);
    EXPECT_EQ(ListOrderIsCheaper(t.shapes, index, damage), c.InListOrder);
    PaintInOrder(t.reference, t.copies, damage);
    TCoverage coverage;
    PaintTheCheaperWay(t.image, t.shapes, index, damage, coverage);
    EXPECT_EQ(FirstDifference(t.reference.Picture(), t.image.Picture()), "");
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
  TShapeIndex index;
  index.Reset(shapes, kSurfaceWidth, kSurfaceHeight);
  PaintFromTheTopDown(image, shapes, index, {0, 0, kSurfaceWidth, kSurfaceHeight}, coverage);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(coverage.Full());
}

// In list order over the whole raster, a filled rectangle leaves out the shapes below it whose
// boxes (handles included) lie within its own, of every kind; one pixel further out a shape is
// drawn. Covers with reversed corners or reaching past the raster count too.
TEST(TopDownPaint, InListOrderAFilledRectangleLeavesOutOnlyTheShapesWhollyWithinIt) {
  const TRect whole{0, 0, kSurfaceWidth, kSurfaceHeight};
  struct TCoverCase {
    std::int32_t Left, Top, Right, Bottom;
  };
  // Each cover's box starts at column 100 and row 80 of the raster and holds 100 .. 199 and
  // 80 .. 179.
  for (const TCoverCase c : {TCoverCase{100, 80, 200, 180}, TCoverCase{200, 180, 100, 80},
                             TCoverCase{100, 80, INT32_MAX, INT32_MAX}}) {
    SCOPED_TRACE(std::to_string(c.Left) + "," + std::to_string(c.Top));
    TListAndCopy t;
    t.Build([&](TImage* on, std::vector<std::unique_ptr<TMeta>>& list) {
      // Within: corners 103 .. 196, so the box with its handles' 3 pixels is 100 .. 199. Out:
      // the same one pixel to the left.
      for (const std::int32_t shift : {0, -1}) {
        std::vector<std::unique_ptr<TMeta>> kinds;
        kinds.push_back(std::make_unique<TMetaLine>(on));
        kinds.push_back(std::make_unique<TMetaElps>(on, true));
        kinds.push_back(std::make_unique<TMetaElps>(on, false));
        kinds.push_back(std::make_unique<TMetaRect>(on, true));
        kinds.push_back(std::make_unique<TMetaRect>(on, false));
        for (auto& shape : kinds) {
          shape->SelStart(103 + shift, 83);
          shape->SelEnd(197 + shift, 177);
          shape->Colors(clBlue, clLime);
          list.push_back(std::move(shape));
        }
      }
      auto cover = std::make_unique<TMetaRect>(on, false);
      cover->SelStart(c.Left, c.Top);
      cover->SelEnd(c.Right, c.Bottom);
      cover->Colors(clRed, clYellow);
      list.push_back(std::move(cover));
    });
    TShapeIndex index;
    index.Reset(t.shapes, kSurfaceWidth, kSurfaceHeight);
    PaintInOrder(t.reference, t.copies, whole);
    PaintInListOrder(t.image, t.shapes, index, whole);
    EXPECT_EQ(t.drawn, 6);  // the five one pixel out, and the cover
    EXPECT_EQ(FirstDifference(t.reference.Picture(), t.image.Picture()), "");
  }
}

}  // namespace
