// A repaint paints again only what changed since the last one. Its raster must be exactly that
// of a repaint of everything, after thousands of random edits of every kind through the
// handlers; the boxes it limits itself to must hold every pixel a shape writes; and it must
// find the part that changed, not just paint everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/form1.h"
#include "editor/repaint/paint_record.h"
#include "shapes/kind.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

// Rectangles print as their four edges.
void PrintTo(const TRect& r, std::ostream* out) {
  *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Random edits, weighted towards those that change what is painted: creations (often several
// moves long, sometimes with a tool change or a second press on the way), handle and interior
// drags of the current shape, selections, Delete, "Up", "Dn" and colours. Points mostly lie on
// and near the raster, on the current shape's handles and inside listed shapes, and now and
// then far away or at the ends of the 32-bit range.
class TEdits final {
 public:
  TEdits(TForm1& form, std::uint32_t seed) : fForm(form), fRng(seed) {}

  // Carries out one edit and says what it was.
  std::string Next() {
    std::ostringstream what;
    const std::uint32_t roll = Below(100);
    if (roll < 22) {
      TSpeedButton* const tools[] = {&fForm.SpeedButton2, &fForm.SpeedButton3, &fForm.SpeedButton4,
                                     &fForm.SpeedButton5, &fForm.SpeedButton6};
      const std::uint32_t tool = Below(5);
      tools[tool]->Click();
      what << "tool " << tool + 1 << "; ";
      Press(what);
    } else if (roll < 40) {
      fForm.SpeedButton1.Click();
      what << "select tool; ";
      Press(what);
    } else if (roll < 62) {
      const int moves = 1 + static_cast<int>(Below(3));
      for (int i = 0; i < moves; ++i) Move(what);
    } else if (roll < 72) {
      std::int32_t x = 0, y = 0;
      Point(x, y);
      what << "release " << x << ", " << y;
      driver::Release(fForm, x, y);
    } else if (roll < 77) {
      what << "Delete";
      driver::Key(fForm, VK_DELETE);
    } else if (roll < 82) {
      what << "Up";
      fForm.SpeedButton7.Click();
    } else if (roll < 87) {
      what << "Dn";
      fForm.SpeedButton8.Click();
    } else if (roll < 94) {
      const TMouseButton button = Below(2) ? mbLeft : mbRight;
      const int cell = static_cast<int>(Below(16));
      what << "colour cell " << cell << (button == mbLeft ? " left" : " right");
      driver::PickColor(fForm, button, cell);
    } else {
      TSpeedButton* const tools[] = {&fForm.SpeedButton1, &fForm.SpeedButton2, &fForm.SpeedButton3,
                                     &fForm.SpeedButton4, &fForm.SpeedButton5, &fForm.SpeedButton6};
      const std::uint32_t tool = Below(6);
      what << "tool " << tool << " alone";
      tools[tool]->Click();
    }
    return what.str();
  }

 private:
  std::uint32_t Below(std::uint32_t n) { return fRng() % n; }

  void Press(std::ostringstream& what) {
    std::int32_t x = 0, y = 0;
    Point(x, y);
    what << "press " << x << ", " << y;
    driver::Press(fForm, x, y);
  }
  void Move(std::ostringstream& what) {
    std::int32_t x = 0, y = 0;
    Point(x, y);
    what << "move " << x << ", " << y << "; ";
    driver::Move(fForm, x, y);
  }

  void Point(std::int32_t& x, std::int32_t& y) {
    const std::uint32_t roll = Below(100);
    if (roll < 35 && fForm.Meta()) {
      const TMeta& m = *fForm.Meta();
      const std::int32_t xs[3] = {m.fLeft, Mid(m.fLeft, m.fRight), m.fRight};
      const std::int32_t ys[3] = {m.fTop, Mid(m.fTop, m.fBottom), m.fBottom};
      x = Offset(xs[Below(3)]);
      y = Offset(ys[Below(3)]);
    } else if (roll < 45 && !fForm.Metas().empty()) {
      const TMeta& m = *fForm.Metas()[Below(static_cast<std::uint32_t>(fForm.Metas().size()))];
      x = Offset(Mid(m.fLeft, m.fRight));
      y = Offset(Mid(m.fTop, m.fBottom));
    } else if (roll < 90) {
      x = static_cast<std::int32_t>(Below(kSurfaceWidth + 40)) - 20;
      y = static_cast<std::int32_t>(Below(kSurfaceHeight + 40)) - 20;
    } else if (roll < 95) {
      x = static_cast<std::int32_t>(Below(4001)) - 2000;
      y = static_cast<std::int32_t>(Below(4001)) - 2000;
    } else {
      const std::int32_t values[] = {kMin,     kMin + 2, -3,
                                     kMax - 2, kMax,     static_cast<std::int32_t>(fRng())};
      x = values[Below(6)];
      y = values[Below(6)];
    }
  }
  static std::int32_t Mid(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(a + (std::int64_t{b} - a) / 2);
  }
  std::int32_t Offset(std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + Below(9) - 4u);
  }

  TForm1& fForm;
  std::mt19937 fRng;
};

class DamageRepaint : public testing::TestWithParam<std::uint32_t> {};

TEST_P(DamageRepaint, EveryRepaintEqualsARepaintOfEverything) {
  constexpr int kEdits = 4000;
  const std::uint32_t seed = GetParam();
  TForm1 form;
  TEdits edits(form, seed);
  std::mt19937 when(seed + 1);
  TImage scratch;
  std::deque<std::string> recent;
  int repaints = 0;
  std::size_t mostShapes = 0;
  for (int i = 0; i < kEdits; ++i) {
    recent.push_back(std::to_string(i) + ": " + edits.Next());
    if (recent.size() > 6) recent.pop_front();
    mostShapes = std::max(mostShapes, form.Metas().size());
    // Edits often pile up before a repaint, and the system sometimes asks for one unrequested.
    // An edit that requests no repaint may leave the raster behind the list until one comes.
    const std::uint32_t roll = when() % 4;
    if (roll == 3) {
      form.Repaint();
    } else if (roll == 0 || !form.RepaintPending()) {
      continue;
    } else {
      form.RunPendingRepaint();
    }
    ++repaints;
    PaintReference(form, scratch);
    const std::string difference = FirstDifference(scratch.Picture(), form.Image1.Picture());
    if (!difference.empty()) {
      std::string events;
      for (const std::string& line : recent) events += "\n  " + line;
      FAIL() << difference << "\nseed " << seed << ", edit " << i << "; the last edits:" << events;
    }
  }
  EXPECT_GT(repaints, kEdits / 3);
  EXPECT_GT(mostShapes, 10u);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, DamageRepaint, testing::Values(1u, 20261215u, 99u, 5150u));

// Every pixel that a shape of any class, selected or not, writes when painted lies in its box.
TEST(PaintRecordBox, HoldsEveryPixelAShapeWrites) {
  std::mt19937 rng(77);
  const auto coordinate = [&](int extent) {
    const std::uint32_t roll = rng() % 10;
    if (roll < 7) return static_cast<std::int32_t>(rng() % (extent + 20)) - 10;
    if (roll < 9) return static_cast<std::int32_t>(rng() % 2000) - 1000;
    const std::int32_t ends[] = {kMin, kMin + 3, kMax - 3, kMax};
    return ends[rng() % 4];
  };
  TImage image;
  for (int i = 0; i < 3000; ++i) {
    std::unique_ptr<TMeta> shape;
    switch (rng() % 5) {
      case 0:
        shape = std::make_unique<TMetaLine>(&image);
        break;
      case 1:
      case 2:
        shape = std::make_unique<TMetaElps>(&image, rng() % 2 == 0);
        break;
      default:
        shape = std::make_unique<TMetaRect>(&image, rng() % 2 == 0);
        break;
    }
    shape->SelStart(coordinate(kSurfaceWidth), coordinate(kSurfaceHeight));
    shape->SelEnd(coordinate(kSurfaceWidth), coordinate(kSurfaceHeight));
    shape->Colors(clRed, clBlue);
    shape->fSelected = rng() % 2 == 0;
    image.WritablePicture().Fill(kSurfaceColor);
    shape->Draw(false);
    const TRect box = BoxOf(*shape, kSurfaceWidth, kSurfaceHeight);
    for (int y = 0; y < kSurfaceHeight; ++y) {
      for (int x = 0; x < kSurfaceWidth; ++x) {
        const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
        ASSERT_TRUE(inside || image.Picture().PixelAt(x, y) == kSurfaceColor)
            << "shape " << i << " (" << shape->fLeft << ", " << shape->fTop << ", " << shape->fRight
            << ", " << shape->fBottom << ") selected " << shape->fSelected << " wrote (" << x
            << ", " << y << ") outside its box (" << box.Left << ", " << box.Top << ", "
            << box.Right << ", " << box.Bottom << ")";
      }
    }
  }
}

// The part found to need painting: nothing when nothing changed, and for each kind of edit
// the boxes it touched, as the form's repaint reports it. Two rectangles and a selected line
// make the scene.
class PaintRecordDamage : public testing::Test {
 protected:
  void SetUp() override {
    driver::Create(form, form.SpeedButton5, 10, 10, 40, 30);      // 0
    driver::Create(form, form.SpeedButton6, 100, 100, 150, 140);  // 1
    driver::Create(form, form.SpeedButton2, 300, 200, 320, 250);  // 2, selected
    form.Image1.OnPictureChanged = [this](const TRect& r) { painted = r; };
  }
  // The part the next repaint paints; empty when it paints nothing.
  TRect Damage() {
    painted = {};
    form.Repaint();
    return painted;
  }

  TForm1 form;
  TRect painted;
};

TEST_F(PaintRecordDamage, FindsTheBoxesOfWhatChanged) {
  const TRect whole{0, 0, kSurfaceWidth, kSurfaceHeight};
  EXPECT_EQ(Damage(), whole) << "the first repaint paints everything";
  EXPECT_EQ(Damage(), TRect{}) << "nothing changed";

  driver::Press(form, 320, 250);  // the line's end handle, dragged by (5, 7)
  driver::Move(form, 325, 257);
  EXPECT_EQ(Damage(), (TRect{297, 197, 328, 260}));

  // The line goes below rectangle 1: the rectangle is taken out and put back above it, and only
  // where both reach can a pixel change.
  form.SpeedButton8.Click();
  EXPECT_EQ(Damage(), (TRect{97, 97, 153, 143}));

  form.Image1.WritablePicture().SetPixelAt(200, 5, clLime);  // a write the list does not explain
  EXPECT_EQ(Damage(), (TRect{200, 5, 201, 6}));
  // The same drawn on the canvas outside any handler: found where the canvas says it wrote.
  TCanvas& canvas = form.Image1.Canvas();
  canvas.Pen.Color = clLime;
  canvas.MoveTo(200, 5);
  canvas.LineTo(201, 5);
  EXPECT_EQ(Damage(), (TRect{200, 5, 201, 6}));
  EXPECT_EQ(form.Image1.Picture().PixelAt(200, 5), kSurfaceColor);
  // A figure XORed on and off again leaves the raster as it was: nothing to paint.
  canvas.Pen.Mode = pmXor;
  canvas.Rectangle(50, 50, 90, 80);
  canvas.Rectangle(50, 50, 90, 80);
  canvas.Pen.Mode = pmCopy;
  EXPECT_EQ(Damage(), TRect{});

  driver::Release(form, 325, 257);
  driver::Click(form, 20, 20);  // selects rectangle 0 and deselects the line
  EXPECT_EQ(Damage(), (TRect{7, 7, 328, 260}));

  driver::Key(form, VK_DELETE);  // removes rectangle 0; the others keep their order
  EXPECT_EQ(Damage(), (TRect{7, 7, 43, 33}));

  form.Undo();  // puts it back, selected
  EXPECT_EQ(Damage(), (TRect{7, 7, 43, 33}));
  form.Redo();
  EXPECT_EQ(Damage(), (TRect{7, 7, 43, 33}));
  EXPECT_EQ(Damage(), TRect{}) << "nothing changed";

  // A picture put in place of the list is painted whole.
  std::vector<std::unique_ptr<TMeta>> metas;
  metas.push_back(std::make_unique<TMetaRect>(&form.Image1, false));
  form.ReplaceMetas(std::move(metas));
  EXPECT_EQ(Damage(), whole);
}

// A filled rectangle that covers the whole damage hides every shape below it there, so the
// repaint stops at it; the shapes below still count wherever it does not cover.
TEST(TopDownRepaint, ShapesBelowAFilledRectangleShowOnlyWhereItDoesNotCover) {
  TForm1 form;
  driver::Create(form, form.SpeedButton6, 50, 50, 90, 90);     // 0, small, filled
  driver::Create(form, form.SpeedButton5, 0, 0, 300, 250);     // 1, hollow: covers nothing
  driver::Create(form, form.SpeedButton6, 20, 20, 200, 200);   // 2, filled, around 0
  driver::Create(form, form.SpeedButton2, 10, 100, 250, 120);  // 3, a line across them all
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");

  // Shape 0 moved under shape 2 and then out from under it: each repaint equals the reference.
  driver::Click(form, 70, 70);  // selects shape 2, the topmost filled one there
  driver::Press(form, 200, 200);
  driver::Move(form, 100, 100);  // shrinks 2 to (20, 20, 100, 100)
  driver::Release(form, 100, 100);
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  form.SpeedButton8.Click();  // 2 goes below the hollow frame
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  driver::Key(form, VK_DELETE);
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

}  // namespace

// Past a few thousand changed shapes the repaint files every shape afresh instead of one by
// one, and a place in the order with no key left renumbers the index; the shapes' records must
// still follow each shape through both, so that every later repaint is exact.
TEST(ManyShapesRepaint, StaysExactThroughWholeRefilesAndRenumbering) {
  constexpr int kShapes = 6000;
  TForm1 form;
  std::mt19937 rng(7);
  std::vector<std::unique_ptr<TMeta>> metas;
  for (int i = 0; i < kShapes; ++i) {
    auto shape = MakeShape(static_cast<TShapeKind>(rng() % 5), &form.Image1);
    const auto x = static_cast<std::int32_t>(rng() % 380) - 2;
    const auto y = static_cast<std::int32_t>(rng() % 310) - 2;
    shape->Colors(static_cast<TColor>(rng() & 0xFFFFFF), static_cast<TColor>(rng() & 0xFFFFFF));
    shape->SelStart(x, y);
    shape->SelEnd(x + static_cast<std::int32_t>(rng() % 13),
                  y + static_cast<std::int32_t>(rng() % 9));
    metas.push_back(std::move(shape));
  }
  form.ReplaceMetas(std::move(metas));
  TImage scratch;
  std::string step;
  const auto expectExact = [&](const std::string& what) {
    step = what;
    form.RunPendingRepaint();
    PaintReference(form, scratch);
    const std::string difference = FirstDifference(scratch.Picture(), form.Image1.Picture());
    EXPECT_TRUE(difference.empty()) << "after " << what << ": " << difference;
    return difference.empty();
  };
  const auto key = [&](std::uint16_t k, TShiftState shift = 0) {
    form.FormKeyDown(&form, k, shift);
  };
  ASSERT_TRUE(expectExact("the first repaint"));
  form.SelectAll();
  ASSERT_TRUE(expectExact("Select All"));
  key(VK_RIGHT);
  ASSERT_TRUE(expectExact("a move of every shape"));
  // Far enough that the shapes leave the tiles they were filed in.
  for (int i = 0; i < 5; ++i) key(VK_DOWN, ssShift);
  ASSERT_TRUE(expectExact("a second move of every shape"));
  form.SelectNone();
  for (std::size_t place = 0; place < kShapes; place += 199) {
    form.SelectPlaces({place});
    key(VK_UP);
    if (!expectExact("a move of shape " + std::to_string(place) + " after a whole refile")) return;
  }
  form.SelectAll();
  form.SelectNone();
  ASSERT_TRUE(expectExact("Deselect"));
  form.Undo();
  ASSERT_TRUE(expectExact("undo of the moves"));
  // Shapes taken out one by one at the same place, then put back by undo: each goes back
  // between the bottom shape and the last put back, halving that gap until no key is left.
  for (int i = 0; i < 40; ++i) {
    form.SelectPlaces({1});
    key(VK_DELETE);
    if (!expectExact("delete " + std::to_string(i))) return;
  }
  for (int i = 0; i < 40; ++i) {
    form.Undo();
    if (!expectExact("undo of delete " + std::to_string(i))) return;
  }
  // Shapes the renumbering kept and one it filed: each moved alone, then all of them.
  for (const std::size_t place :
       {std::size_t{0}, std::size_t{1}, std::size_t{20}, std::size_t{kShapes - 1}}) {
    form.SelectPlaces({place});
    key(VK_LEFT, ssShift);
    if (!expectExact("a move of shape " + std::to_string(place))) return;
  }
  form.SelectAll();
  key(VK_UP);
  ASSERT_TRUE(expectExact("a move of every shape after the renumbering"));
  form.Undo();
  form.SelectPlaces({3});
  key(VK_UP);
  EXPECT_TRUE(expectExact("a move of one shape after a whole refile"));
}
