/*
 * Builds the benchmark pictures as plain SceneShape lists and turns such a list into editor
 * shapes. Each generator starts its own SplitMix64 from a fixed seed and takes its values in a
 * fixed sequence, so adding, removing or reordering a draw changes everything drawn after it.
 * MakePicture picks the generator by kind, and MakeMetas copies the result field by field into
 * newly made shapes. List order is kept throughout, and it is also the painting order, bottom to
 * top.
 */
#include "bench/scene.h"

namespace {

// SplitMix64: a small generator whose output is fixed by its definition, unlike the
// distributions of <random>, whose algorithms each standard library chooses itself.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : fState(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (fState += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Uniform over 0 .. bound - 1 without modulo bias: draws that fall in the incomplete
  // last block of 2^64 are drawn again.
  std::uint64_t Below(std::uint64_t bound) {
    // The largest multiple of bound that fits, so each remainder is equally likely below it. For
    // bound 100, UINT64_MAX % 100 is 15, and the top 16 values are drawn again. The bound must not
    // be 0.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t r = Next();
    while (r >= limit) r = Next();
    return r % bound;
  }

  // Both ends are included: Between(2, 24) adds 0 to 22 to 2. It needs lo <= hi, and hi - lo + 1
  // must fit in 32 bits.
  std::int32_t Between(std::int32_t lo, std::int32_t hi) {
    return lo + static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(hi - lo + 1)));
  }

 private:
  std::uint64_t fState;
};

constexpr std::uint64_t kSceneSeed = 20261215;

// The corners range from kSceneMinX to the picture's width less kSceneMinX, less one, and the
// same down.
std::vector<SceneShape> LargeScene(int count, TPictureSize size) {
  // kSceneMinX is negative, so subtracting it widens the range: a width of 376 gives 376 + 20 - 1
  // = 395, which is kSceneMaxX.
  const std::int32_t maxX = size.Width - kSceneMinX - 1;
  const std::int32_t maxY = size.Height - kSceneMinY - 1;
  SplitMix64 random(kSceneSeed);
  std::vector<SceneShape> scene;
  scene.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SceneShape s{};
    s.Kind = static_cast<ShapeKind>(i % kShapeKinds);
    // The two corners are drawn independently, so Left may exceed Right and Top may exceed Bottom;
    // code that uses these shapes has to accept either order. Nothing drawn depends on count, so
    // for one size a shorter scene is the beginning of a longer one.
    s.Left = random.Between(kSceneMinX, maxX);
    s.Top = random.Between(kSceneMinY, maxY);
    s.Right = random.Between(kSceneMinX, maxX);
    s.Bottom = random.Between(kSceneMinY, maxY);
    s.ForeColor = kGridColors[random.Below(16)];
    s.BackColor = kGridColors[random.Below(16)];
    s.Selected = random.Below(100) == 0;
    scene.push_back(s);
  }
  return scene;
}

std::vector<SceneShape> SmallScene(int count, TPictureSize size) {
  const std::int32_t maxX = size.Width - kSceneMinX - 1;
  const std::int32_t maxY = size.Height - kSceneMinY - 1;
  SplitMix64 random(kSceneSeed + 1);
  std::vector<SceneShape> scene;
  scene.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SceneShape s{};
    s.Kind = static_cast<ShapeKind>(i % kShapeKinds);
    s.Left = random.Between(kSceneMinX, maxX);
    s.Top = random.Between(kSceneMinY, maxY);
    // Measured from Left, so these corners are always in order. The far corner may pass the range
    // of the near one: Left 395 can give a Right of 419.
    s.Right = s.Left + random.Between(2, 24);
    s.Bottom = s.Top + random.Between(2, 24);
    s.ForeColor = kGridColors[random.Below(16)];
    s.BackColor = kGridColors[random.Below(16)];
    s.Selected = random.Below(100) == 0;
    scene.push_back(s);
  }
  return scene;
}

}  // namespace

std::vector<SceneShape> MakeScene(int count) { return LargeScene(count, TPictureSize{}); }
std::vector<SceneShape> MakeSmallScene(int count) { return SmallScene(count, TPictureSize{}); }

std::vector<SceneShape> MakeDiagram() {
  SplitMix64 random(kSceneSeed + 2);
  constexpr int kCols = 10;
  constexpr int kRows = 10;
  constexpr int kCellX = 37;  // 10 cells of 37 x 30 fill the 376 x 307 surface
  constexpr int kCellY = 30;
  struct Box {
    std::int32_t Left, Top, Right, Bottom;
  };
  std::vector<Box> boxes;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const std::int32_t w = random.Between(30, 60);
      const std::int32_t h = random.Between(30, 60);
      const std::int32_t cx = c * kCellX + kCellX / 2;
      const std::int32_t cy = r * kCellY + kCellY / 2;
      // Adding the full w to the left edge keeps odd widths exact: with cx 18 and w 31 the box
      // runs from 3 to 34, whereas cx + w / 2 would end it at 33.
      boxes.push_back({cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h});
    }
  }
  // Gives back the cell's centre for odd sizes too: a box from 3 to 34 yields 37 / 2 = 18. Lines
  // therefore meet at the same point whatever size the box has.
  const auto centre = [&](int i, std::int32_t& x, std::int32_t& y) {
    x = (boxes[i].Left + boxes[i].Right) / 2;
    y = (boxes[i].Top + boxes[i].Bottom) / 2;
  };
  std::vector<SceneShape> scene;
  const auto line = [&](int a, int b) {
    SceneShape s{};
    s.Kind = ShapeKind::Line;
    centre(a, s.Left, s.Top);
    centre(b, s.Right, s.Bottom);
    s.ForeColor = clBlack;
    s.BackColor = clWhite;
    scene.push_back(s);
  };
  // Boxes are numbered row by row, so c + 1 is the neighbour to the right and a step of kCols the
  // one below. The last column and last row have no such neighbour, which leaves 90 lines each
  // way.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (c + 1 < kCols) line(r * kCols + c, r * kCols + c + 1);
      if (r + 1 < kRows) line(r * kCols + c, (r + 1) * kCols + c);
    }
  }
  for (int i = 0; i < 20; ++i)
    line(static_cast<int>(random.Below(100)), static_cast<int>(random.Below(100)));
  // Filled rectangles stand in two of the four places, so they make up 50 of the 100 boxes, with
  // 25 of each other kind.
  constexpr ShapeKind kBoxKinds[] = {ShapeKind::FilledRectangle, ShapeKind::FilledEllipse,
                                     ShapeKind::HollowRectangle, ShapeKind::FilledRectangle};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SceneShape s{};
    s.Kind = kBoxKinds[i % 4];
    s.Left = boxes[i].Left;
    s.Top = boxes[i].Top;
    s.Right = boxes[i].Right;
    s.Bottom = boxes[i].Bottom;
    s.ForeColor = kGridColors[random.Below(16)];
    s.BackColor = kGridColors[random.Below(16)];
    // Box 44 is the one in row 4, column 4, counting from 0; it is the diagram's only selected
    // shape.
    s.Selected = i == 44;
    scene.push_back(s);
  }
  return scene;
}

std::vector<SceneShape> MakePicture(PictureKind kind, int count) {
  switch (kind) {
    case PictureKind::Small:
      return MakeSmallScene(count);
    case PictureKind::Diagram:
      // The diagram has a fixed number of shapes, so count has no effect here.
      return MakeDiagram();
    case PictureKind::Large:
      break;
  }
  return MakeScene(count);
}

std::vector<SceneShape> MakePicture(PictureKind kind, int count, TPictureSize size) {
  switch (kind) {
    case PictureKind::Small:
      return SmallScene(count, size);
    case PictureKind::Diagram: {
      std::vector<SceneShape> scene = MakeDiagram();
      const auto stretch = [](std::int32_t v, std::int32_t to, std::int32_t from) {
        // Multiplying before dividing keeps the precision, and the 64-bit product cannot overflow.
        // The division truncates toward zero: at a width of 400, -12 becomes -4800 / 376 = -12.
        // When both sizes are equal, v comes back unchanged.
        return static_cast<std::int32_t>(std::int64_t{v} * to / from);
      };
      for (SceneShape& s : scene) {
        s.Left = stretch(s.Left, size.Width, kSurfaceWidth);
        s.Right = stretch(s.Right, size.Width, kSurfaceWidth);
        s.Top = stretch(s.Top, size.Height, kSurfaceHeight);
        s.Bottom = stretch(s.Bottom, size.Height, kSurfaceHeight);
      }
      return scene;
    }
    case PictureKind::Large:
      break;
  }
  return LargeScene(count, size);
}

std::vector<std::unique_ptr<TMeta>> MakeMetas(const std::vector<SceneShape>& scene, TImage& image) {
  std::vector<std::unique_ptr<TMeta>> metas;
  metas.reserve(scene.size());
  for (const SceneShape& s : scene) {
    std::unique_ptr<TMeta> meta;
    // There is no default, so Kind must be one of the five enumerators; otherwise meta stays null
    // when its fields are set below. The flag passed to the ellipse and rectangle is true for the
    // hollow form.
    switch (s.Kind) {
      case ShapeKind::Line:
        meta = std::make_unique<TMetaLine>(&image);
        break;
      case ShapeKind::HollowEllipse:
        meta = std::make_unique<TMetaElps>(&image, true);
        break;
      case ShapeKind::FilledEllipse:
        meta = std::make_unique<TMetaElps>(&image, false);
        break;
      case ShapeKind::HollowRectangle:
        meta = std::make_unique<TMetaRect>(&image, true);
        break;
      case ShapeKind::FilledRectangle:
        meta = std::make_unique<TMetaRect>(&image, false);
        break;
    }
    // The fields are set directly: the model's operations are not what is measured, and the
    // stored corners must be exactly the scene's, in the scene's order.
    meta->fLeft = s.Left;
    meta->fTop = s.Top;
    meta->fRight = s.Right;
    meta->fBottom = s.Bottom;
    meta->fForeColor = s.ForeColor;
    meta->fBackColor = s.BackColor;
    meta->fSelected = s.Selected;
    metas.push_back(std::move(meta));
  }
  return metas;
}
