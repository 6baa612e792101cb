// The picture's size: a new picture's, a change of it as one undo step, and the repaint,
// the pointer and the paste at other sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/editor/form1_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

class PictureSizeTest : public EditorTest {
 protected:
  // The raster after the pending repaint is that of painting every shape in order.
  void ExpectPaintedRight(const std::string& when) {
    Settle();
    EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "") << when;
  }
  void ExpectSize(std::int32_t width, std::int32_t height) {
    EXPECT_EQ(form.PictureSize(), (TPictureSize{width, height}));
    EXPECT_EQ(form.Image1.Picture().Width(), width);
    EXPECT_EQ(form.Image1.Picture().Height(), height);
  }
};

TEST_F(PictureSizeTest, ANewPictureIsTheClassicOrangeSurface) {
  ExpectSize(376, 307);
  EXPECT_EQ(form.Image1.Picture(), MakeSurfaceRaster());
  Settle();
  EXPECT_EQ(form.Image1.Picture(), MakeSurfaceRaster());
}

// Shapes keep their coordinates; a grown picture shows them where they were and the new area
// in the surface colour, a smaller one cuts them at the right and bottom.
TEST_F(PictureSizeTest, ResizingKeepsTheShapesAndIsOneStep) {
  driver::Create(form, form.SpeedButton6, 300, 250, 370, 300);  // filled, reaches the corner
  driver::Create(form, form.SpeedButton2, 5, 5, 200, 100);
  Settle();
  const std::vector<Corners> before = {CornersOf(Listed(0)), CornersOf(Listed(1))};
  const std::size_t steps = form.History().UndoCount();

  const struct {
    std::int32_t width, height;
  } sizes[] = {{1000, 700}, {320, 260}, {1, 1}, {4096, 4096}, {376, 1}, {2, 3000}};
  for (const auto& size : sizes) {
    const std::string when = std::to_string(size.width) + " x " + std::to_string(size.height);
    ASSERT_TRUE(form.SetPictureSize({size.width, size.height})) << when;
    ExpectSize(size.width, size.height);
    EXPECT_EQ(form.History().UndoName(), TStepName::kPictureSize) << when;
    EXPECT_EQ((std::vector<Corners>{CornersOf(Listed(0)), CornersOf(Listed(1))}), before) << when;
    ExpectPaintedRight(when);
  }
  EXPECT_EQ(form.History().UndoCount(), steps + std::size(sizes));
  // The grown picture holds the rectangle whole and orange beyond it.
  form.Undo();
  form.Undo();
  form.Undo();
  form.Undo();
  form.Undo();
  ExpectSize(1000, 700);
  ExpectPaintedRight("undone to 1000 x 700");
  EXPECT_EQ(form.Image1.Picture().PixelAt(999, 699), kSurfaceColor);
  EXPECT_EQ(form.Image1.Picture().PixelAt(500, 500), kSurfaceColor);
  EXPECT_NE(form.Image1.Picture().PixelAt(368, 298), kSurfaceColor);
  form.Undo();
  ExpectSize(376, 307);
  EXPECT_EQ(form.History().UndoCount(), steps);
  ExpectPaintedRight("back at the first size");
  form.Redo();
  ExpectSize(1000, 700);
  ExpectPaintedRight("redone");
}

TEST_F(PictureSizeTest, ASizeOutOfRangeOrUnchangedIsNoStep) {
  const TPictureSize refused[] = {{0, 100},    {100, 0}, {4097, 100},
                                  {100, 4097}, {-5, -5}, {376, 307}};
  for (const TPictureSize size : refused) {
    EXPECT_FALSE(form.SetPictureSize(size)) << size.Width << " x " << size.Height;
    ExpectSize(376, 307);
    EXPECT_FALSE(form.History().CanUndo());
  }
  // Nor during a creation drag: the drag's band stays on the raster it was drawn on.
  form.SpeedButton5.Click();
  driver::Press(form, 10, 10);
  driver::Move(form, 50, 50);
  EXPECT_FALSE(form.SetPictureSize({500, 500}));
  ExpectSize(376, 307);
  driver::Release(form, 50, 50);
  EXPECT_TRUE(form.SetPictureSize({500, 500}));
}

// The repaint of only what changed, the index and the drag's kept raster work at any size:
// shapes drawn, dragged and deleted far beyond 376 x 307 paint as a repaint of everything.
TEST_F(PictureSizeTest, EditingALargePictureRepaintsRight) {
  ASSERT_TRUE(form.SetPictureSize({1500, 900}));
  Settle();
  driver::Create(form, form.SpeedButton6, 1000, 600, 1400, 880);
  ExpectPaintedRight("created far out");
  driver::Create(form, form.SpeedButton4, 1200, 100, 1490, 890);
  ExpectPaintedRight("an ellipse over it");
  // Drag the rectangle's interior in several moves, repainting each frame.
  form.SpeedButton1.Click();
  driver::Click(form, 1010, 610);
  Settle();
  ASSERT_EQ(form.Meta(), Listed(0));
  driver::Press(form, 1010, 610);
  for (int i = 1; i <= 6; ++i) {
    driver::Move(form, 1010 + 40 * i, 610 - 30 * i);
    ExpectPaintedRight("drag frame " + std::to_string(i));
  }
  driver::Release(form, 1250, 430);
  ExpectPaintedRight("dropped");
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{1240, 420, 1640, 700}));
  std::uint16_t del = VK_DELETE;
  form.FormKeyDown(&form, del, 0);
  ExpectPaintedRight("deleted");
  ASSERT_TRUE(form.SetPictureSize({376, 307}));
  ExpectPaintedRight("back to the small size");
  form.Undo();
  ExpectPaintedRight("large again");
}

// Opening a picture of another size gives a clean history at that size.
TEST_F(PictureSizeTest, ReplacingThePictureTakesItsSize) {
  ASSERT_TRUE(form.SetPictureSize({800, 600}));
  std::vector<std::unique_ptr<TMeta>> metas;
  metas.push_back(std::make_unique<TMetaRect>(&form.Image1, false));
  metas.back()->SelStart(1500, 10);
  metas.back()->SelEnd(1990, 40);
  form.ReplaceMetas(std::move(metas), {2000, 50});
  ExpectSize(2000, 50);
  EXPECT_FALSE(form.History().CanUndo());
  EXPECT_FALSE(form.History().IsModified());
  ExpectPaintedRight("opened");
  EXPECT_NE(form.Image1.Picture().PixelAt(1600, 20), kSurfaceColor);
  form.ReplaceMetas({});
  ExpectSize(376, 307);
  ExpectPaintedRight("a new picture");
}

// A paste that would lie wholly outside is moved into the picture as it is now.
TEST_F(PictureSizeTest, APasteOutsideIsMovedIntoThePictureOfItsSize) {
  ASSERT_TRUE(form.SetPictureSize({2000, 1500}));
  std::vector<std::unique_ptr<TMeta>> shapes;
  shapes.push_back(std::make_unique<TMetaRect>(&form.Image1, false));
  shapes.back()->SelStart(1000, 1000);
  shapes.back()->SelEnd(1100, 1050);
  ASSERT_TRUE(form.Paste(std::move(shapes)));
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{1000, 1000, 1100, 1050})) << "it shows: stays";
  shapes.clear();
  shapes.push_back(std::make_unique<TMetaRect>(&form.Image1, false));
  shapes.back()->SelStart(2100, 1600);
  shapes.back()->SelEnd(2200, 1700);
  ASSERT_TRUE(form.Paste(std::move(shapes)));
  const TMeta* moved = Listed(1);
  EXPECT_LT(std::min(moved->fLeft, moved->fRight), 2000);
  EXPECT_LT(std::min(moved->fTop, moved->fBottom), 1500);
  EXPECT_GE(std::min(moved->fLeft, moved->fRight), 376) << "moved no further than needed";
  ExpectPaintedRight("pasted");
}

// Random edits, drags, undo and redo among changes of size, each repaint checked against
// painting every shape in order: the record, the index and the drag's kept raster follow
// every size.
TEST_F(PictureSizeTest, RandomEditsAmongResizesRepaintRight) {
  std::mt19937 random(31);
  const auto coordinate = [&random](std::int32_t extent) {
    return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(extent + 40)) - 20;
  };
  TSpeedButton* const tools[] = {&form.SpeedButton2, &form.SpeedButton3, &form.SpeedButton4,
                                 &form.SpeedButton5, &form.SpeedButton6};
  for (int step = 0; step < 400; ++step) {
    const TPictureSize size = form.PictureSize();
    const std::string when = "step " + std::to_string(step);
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        driver::Create(form, *tools[random() % 5], coordinate(size.Width), coordinate(size.Height),
                       coordinate(size.Width), coordinate(size.Height));
        break;
      case 3: {  // a drag of whatever lies there, frame by frame
        form.SpeedButton1.Click();
        const std::int32_t x = coordinate(size.Width), y = coordinate(size.Height);
        driver::Click(form, x, y);
        Settle();
        driver::Press(form, x, y);
        for (int frame = 1; frame <= 4; ++frame) {
          driver::Move(form, x + 5 * frame, y + 3 * frame);
          ExpectPaintedRight(when + " frame " + std::to_string(frame));
        }
        driver::Release(form, x + 20, y + 12);
        break;
      }
      case 4: {
        const TPictureSize to{1 + static_cast<std::int32_t>(random() % 1500),
                              1 + static_cast<std::int32_t>(random() % 1000)};
        form.SetPictureSize(to);
        break;
      }
      case 5:
        form.Undo();
        break;
      case 6:
        form.Redo();
        break;
      default: {
        std::uint16_t key = VK_DELETE;
        form.FormKeyDown(&form, key, 0);
        break;
      }
    }
    ExpectPaintedRight(when);
    ASSERT_EQ(form.Image1.PictureSize(), form.PictureSize()) << when;
  }
}

}  // namespace
