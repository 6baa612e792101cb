/*
 * Checks how shapes behave apart from drawing: their initial state, corner and colour storage,
 * moving, selection, handle lookup and the cursor set on a mouse move. Most tests build a
 * rectangle through MakeShape, call one operation on it, and use SameBox to see whether the
 * corners changed as expected or stayed put. Corners keep the order they were given in, so left
 * may exceed right, and handle codes follow that order rather than the position on screen.
 * Coordinates run over the full 32-bit range, where moving wraps around but hit-testing must not.
 * A shape keeps the address of its TImage, so the image is declared first and outlives it.
 */
#include "shapes/meta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <type_traits>

namespace {

// The ends of the coordinate range. The distance between them, 4294967295, does not fit in 32
// bits, which is what the extreme cases rely on.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Two opposite corners as passed to SelStart and SelEnd, in no particular order. Hit-testing
// counts both corners as part of the box.
struct Box {
  std::int32_t left, top, right, bottom;
};

// A rectangle with the corners stored as given; hit-testing is the same for every class.
std::unique_ptr<TMeta> MakeShape(TImage& image, Box b) {
  // The transparent flag has no bearing here, as nothing below draws. The result is handed out as
  // a TMeta pointer and deleted through it, which is why the virtual destructor asserted below
  // matters.
  auto shape = std::make_unique<TMetaRect>(&image, true);
  shape->SelStart(b.left, b.top);
  shape->SelEnd(b.right, b.bottom);
  return shape;
}

::testing::AssertionResult SameBox(const TMeta& m, Box b) {
  // Compares the corners literally, so a box with the same area but swapped corners counts as
  // different.
  if (m.fLeft == b.left && m.fTop == b.top && m.fRight == b.right && m.fBottom == b.bottom)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "box is (" << m.fLeft << ", " << m.fTop << ")-(" << m.fRight << ", " << m.fBottom
         << "), expected (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom
         << ")";
}

TEST(MetaCreate, StartsBlackOnWhiteAtOriginUnselected) {
  TImage image;
  TMetaLine line(&image);
  TMetaElps hollow(&image, true);
  TMetaRect filled(&image, false);
  // The casts give the braced list a single element type; three different pointer types would not
  // deduce.
  for (const TMeta* m : {static_cast<const TMeta*>(&line), static_cast<const TMeta*>(&hollow),
                         static_cast<const TMeta*>(&filled)}) {
    EXPECT_EQ(m->fImage, &image);
    EXPECT_EQ(m->fForeColor, clBlack);
    EXPECT_EQ(m->fBackColor, clWhite);
    EXPECT_TRUE(SameBox(*m, {0, 0, 0, 0}));
    EXPECT_FALSE(m->fSelected);
  }
  EXPECT_TRUE(hollow.fTransparent);
  EXPECT_FALSE(filled.fTransparent);
}

// The editor owns shapes as TMeta and destroys them through that type.
static_assert(std::has_virtual_destructor_v<TMeta>);
// These are compile-time checks: breaking one stops the build before any test runs.
static_assert(std::is_final_v<TMetaLine> && std::is_final_v<TMetaElps> &&
              std::is_final_v<TMetaRect>);
static_assert(std::is_base_of_v<TMetaTran, TMetaElps> && std::is_base_of_v<TMetaTran, TMetaRect>);

TEST(MetaModel, SettersStoreCornersAndColoursAsGiven) {
  TImage image;
  TMetaLine m(&image);
  // The second corner lies left of and above the first, so sorting either axis would show in the
  // comparison.
  m.SelStart(30, 24);
  m.SelEnd(-5, kMin);
  EXPECT_TRUE(SameBox(m, {30, 24, -5, kMin}));  // Never put in order.
  m.Colors(clRed, clNavy);
  EXPECT_EQ(m.fForeColor, clRed);
  EXPECT_EQ(m.fBackColor, clNavy);
}

// A starting box, the shift applied to it, and the corners expected afterwards, including any
// wrap.
struct MoveCase {
  Box before;
  std::int32_t dx, dy;
  Box after;
};

TEST(MetaModel, MoveByShiftsBothCornersAndWraps) {
  // In the last case the left edge is kMin + kMin = -4294967296, which wraps to 0, and the top is
  // kMax + kMax = 4294967294, which wraps to -2. The other two sums are kMax + kMin = -1 and need
  // no wrap.
  const MoveCase cases[] = {
      {{10, 10, 30, 24}, 0, 0, {10, 10, 30, 24}},
      {{10, 10, 30, 24}, 5, -7, {15, 3, 35, 17}},
      // A reversed box keeps its size and the order of its corners.
      {{30, 24, 10, 10}, -40, 3, {-10, 27, -30, 13}},
      // Coordinates wrap as 32-bit two's complement.
      {{kMax, kMin, kMax - 1, kMin + 1}, 1, -1, {kMin, kMax, kMax, kMin}},
      {{kMin, kMax, kMax, kMin}, kMin, kMax, {0, -2, -1, -1}},
  };
  TImage image;
  for (const MoveCase& c : cases) {
    auto m = MakeShape(image, c.before);
    m->MoveBy(c.dx, c.dy);
    EXPECT_TRUE(SameBox(*m, c.after)) << "MoveBy(" << c.dx << ", " << c.dy << ")";
  }
}

// The hit flag serves twice: it is the expected return value of Select and the expected fSelected
// after the call.
struct SelectCase {
  Box box;
  std::int32_t x, y;
  bool hit;
};

TEST(MetaSelect, EdgesAndCornersCountAndOnePixelOutsideMisses) {
  // Both ends of each axis belong to the box: for columns 10 to 30, x = 10 and x = 30 hit while 9
  // and 31 miss. There is no tolerance around the edge here, unlike in HandleAt, where a handle
  // reaches 2 pixels outside.
  const SelectCase cases[] = {
      {{10, 10, 30, 24}, 20, 17, true},
      {{10, 10, 30, 24}, 10, 10, true},
      {{10, 10, 30, 24}, 30, 24, true},
      {{10, 10, 30, 24}, 30, 10, true},
      {{10, 10, 30, 24}, 10, 24, true},
      {{10, 10, 30, 24}, 10, 15, true},
      {{10, 10, 30, 24}, 30, 15, true},
      {{10, 10, 30, 24}, 20, 10, true},
      {{10, 10, 30, 24}, 20, 24, true},
      {{10, 10, 30, 24}, 9, 17, false},
      {{10, 10, 30, 24}, 31, 17, false},
      {{10, 10, 30, 24}, 20, 9, false},
      {{10, 10, 30, 24}, 20, 25, false},
      {{10, 10, 30, 24}, 9, 9, false},
      {{10, 10, 30, 24}, 31, 25, false},
      // Corners in the other order.
      {{30, 24, 10, 10}, 20, 17, true},
      {{30, 24, 10, 10}, 10, 10, true},
      {{30, 24, 10, 10}, 30, 24, true},
      {{30, 24, 10, 10}, 9, 17, false},
      {{30, 24, 10, 10}, 20, 25, false},
      // A freshly placed shape is one point, and that point selects it.
      {{10, 10, 10, 10}, 10, 10, true},
      {{10, 10, 10, 10}, 11, 10, false},
      {{10, 10, 10, 10}, 10, 9, false},
      // A flat line's box is the segment itself.
      {{0, 5, 10, 5}, 7, 5, true},
      {{0, 5, 10, 5}, 7, 6, false},
      // The whole coordinate range, and points beyond a box near its ends.
      {{kMin, kMin, kMax, kMax}, kMin, kMax, true},
      {{kMax, kMax, kMin, kMin}, 0, 0, true},
      {{kMin, kMin, kMin, kMin}, kMax, kMax, false},
      {{kMax - 1, 0, kMax - 1, 0}, kMax, 0, false},
  };
  TImage image;
  for (const SelectCase& c : cases) {
    // Running from both states shows that the outcome depends on the point alone: a hit on a
    // selected shape keeps it selected rather than toggling it.
    for (bool wasSelected : {false, true}) {
      auto m = MakeShape(image, c.box);
      m->fSelected = wasSelected;
      EXPECT_EQ(m->Select(c.x, c.y), c.hit)
          << "Select(" << c.x << ", " << c.y << ") on (" << c.box.left << ", " << c.box.top << ")-("
          << c.box.right << ", " << c.box.bottom << ")";
      EXPECT_EQ(m->fSelected, c.hit) << "a miss deselects, a hit selects";
      EXPECT_TRUE(SameBox(*m, c.box));
    }
  }
}

TEST(MetaSelect, UnSelectReportsThePreviousStateAndDeselects) {
  TImage image;
  auto m = MakeShape(image, {10, 10, 30, 24});
  // An assertion that ends the test on failure, because the first UnSelect can only report true
  // for a shape that was selected.
  ASSERT_TRUE(m->Select(20, 17));
  EXPECT_TRUE(m->UnSelect());
  EXPECT_FALSE(m->fSelected);
  EXPECT_FALSE(m->UnSelect());
  EXPECT_FALSE(m->fSelected);
}

// A point and the value expected there: a HandleAt code in most tests, a cursor in the mouse-move
// test. Codes 0 to 7 go round the box from the first corner: (left, top), middle of the top,
// (right, top), middle of the right, (right, bottom), middle of the bottom, (left, bottom), middle
// of the left. Code 8 is the interior and -1 means nothing was hit.
struct HitCase {
  std::int32_t x, y;
  int code;
};

// Queries all the points on one shape, so an earlier query that altered the shape could upset a
// later one. A mismatch is reported without stopping, so one run lists every wrong point.
void ExpectCodes(const Box& box, std::initializer_list<HitCase> cases) {
  TImage image;
  auto m = MakeShape(image, box);
  for (const HitCase& c : cases) {
    EXPECT_EQ(m->HandleAt(c.x, c.y), c.code)
        << "HandleAt(" << c.x << ", " << c.y << ") on (" << box.left << ", " << box.top << ")-("
        << box.right << ", " << box.bottom << ")";
  }
  // HandleAt must be a pure query: unlike Select, it leaves the selection alone even after a hit.
  EXPECT_TRUE(SameBox(*m, box));
  EXPECT_FALSE(m->fSelected);
}

TEST(MetaHandleAt, NormalBox) {
  // A handle reaches 2 pixels from its centre and the interior starts 3 pixels inside the edges.
  // So (12, 12) is still corner 0, (13, 13) is interior, and (13, 12) is neither: too far from the
  // corner, too close to the top edge. (15, 11) lies inside the box yet misses for the same
  // reason.
  ExpectCodes({10, 10, 30, 24}, {{10, 10, 0},
                                 {12, 12, 0},
                                 {20, 8, 1},
                                 {32, 12, 2},
                                 {30, 17, 3},
                                 {28, 26, 4},
                                 {20, 24, 5},
                                 {10, 24, 6},
                                 {8, 17, 7},
                                 {20, 17, 8},
                                 {13, 13, 8},
                                 {27, 21, 8},
                                 {15, 11, -1},
                                 {13, 12, -1},
                                 {11, 14, -1},
                                 {33, 17, -1},
                                 {7, 10, -1},
                                 {20, 27, -1}});
}

TEST(MetaHandleAt, ReversedBox) {
  // The same area as the normal box, but code 0 now sits at the bottom right, (30, 24), and code 4
  // at the top left. A drag that resizes by code therefore keeps moving the same stored corner.
  ExpectCodes({30, 24, 10, 10}, {{30, 24, 0},
                                 {20, 24, 1},
                                 {10, 24, 2},
                                 {10, 17, 3},
                                 {10, 10, 4},
                                 {20, 10, 5},
                                 {30, 10, 6},
                                 {30, 17, 7},
                                 {20, 17, 8}});
}

// Each handle of a roomy box is hit in the whole 5 x 5 square around its centre, and the
// interior is exactly the points at least 3 pixels inside every edge.
TEST(MetaHandleAt, NormalBoxCodeMapIsExact) {
  TImage image;
  auto m = MakeShape(image, {10, 10, 30, 24});
  // The middle handles stand at x = 10 + 20 / 2 = 20 and y = 10 + 14 / 2 = 17.
  const HitCase centres[] = {{10, 10, 0}, {20, 10, 1}, {30, 10, 2}, {30, 17, 3},
                             {30, 24, 4}, {20, 24, 5}, {10, 24, 6}, {10, 17, 7}};
  for (std::int32_t y = 0; y <= 40; ++y) {
    for (std::int32_t x = 0; x <= 40; ++x) {
      int expected = -1;
      // No two squares overlap in this box: the columns are 8-12, 18-22 and 28-32, the rows 8-12,
      // 15-19 and 22-26. The order of the table therefore does not affect the expected value.
      for (const HitCase& c : centres)
        if (x >= c.x - 2 && x <= c.x + 2 && y >= c.y - 2 && y <= c.y + 2) expected = c.code;
      // Columns 13-27 and rows 13-21 touch no handle square, so this never overwrites a handle
      // code.
      if (x >= 13 && x <= 27 && y >= 13 && y <= 21) expected = kInterior;
      ASSERT_EQ(m->HandleAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(MetaHandleAt, ZeroSizeBoxIsOneHandle) {
  TImage image;
  auto m = MakeShape(image, {10, 10, 10, 10});
  for (std::int32_t y = 0; y <= 20; ++y)
    for (std::int32_t x = 0; x <= 20; ++x) {
      // All eight handles coincide at (10, 10) and the lowest code, 0, wins. The interior is
      // empty, since no point is 3 pixels inside every edge.
      const bool near = x >= 8 && x <= 12 && y >= 8 && y <= 12;
      ASSERT_EQ(m->HandleAt(x, y), near ? 0 : -1) << "at (" << x << ", " << y << ")";
    }
}

// Overlapping handles: the earlier step wins, then the earlier test within it.
TEST(MetaHandleAt, FourPixelsWide) {
  // The top handles cover columns 8-12, 10-14 and 12-16. Code 0 takes its full width, 1 keeps only
  // 13-14, and 2 keeps 15-16. Along the bottom 4 comes before 5 and 5 before 6, so there the right
  // corner keeps its full width instead. At (12, 20) both side handles match and 3 beats 7.
  ExpectCodes({10, 10, 14, 30}, {{8, 10, 0},
                                 {12, 10, 0},
                                 {13, 10, 1},
                                 {14, 10, 1},
                                 {15, 10, 2},
                                 {16, 10, 2},
                                 {17, 10, -1},
                                 {8, 20, 7},
                                 {11, 20, 7},
                                 {12, 20, 3},
                                 {16, 20, 3},
                                 {17, 20, -1},
                                 {8, 30, 6},
                                 {9, 30, 6},
                                 {10, 30, 5},
                                 {11, 30, 5},
                                 {12, 30, 4},
                                 {16, 30, 4},
                                 {12, 15, -1}});
}

TEST(MetaHandleAt, FourPixelsHigh) {
  // The same contest along the right edge: rows 8-12 go to 2, rows 13-14 to 3 and rows 15-16 to 4.
  ExpectCodes({10, 10, 30, 14}, {{30, 7, -1},
                                 {30, 8, 2},
                                 {30, 12, 2},
                                 {30, 13, 3},
                                 {30, 14, 3},
                                 {30, 15, 4},
                                 {30, 16, 4},
                                 {30, 17, -1}});
}

// Scans around a box and returns every code that occurs.
std::set<int> CodesAround(const Box& b) {
  TImage image;
  auto m = MakeShape(image, b);
  std::set<int> codes;
  // The scan goes past the boxes used here, which lie within 0..40, by more than the 2-pixel reach
  // of a handle, so no code can be missed.
  for (std::int32_t y = -5; y <= 45; ++y)
    for (std::int32_t x = -5; x <= 45; ++x) codes.insert(m->HandleAt(x, y));
  return codes;
}

TEST(MetaHandleAt, ThinBoxesHaveNoInterior) {
  EXPECT_EQ(CodesAround({10, 10, 14, 30}), (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7}));
  // Code 7 never occurs: its rows 10-14 are covered by corner 0 on rows 8-12 and corner 6 on rows
  // 12-16, and both win over it.
  EXPECT_EQ(CodesAround({10, 10, 30, 14}), (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
  // Width 5 would need a column that is at least 13 and at most 12. Width 6 leaves exactly one,
  // column 13.
  EXPECT_EQ(CodesAround({10, 10, 15, 30}).count(kInterior), 0u);
  EXPECT_EQ(CodesAround({10, 10, 16, 30}).count(kInterior), 1u);
}

TEST(MetaHandleAt, FlatLinesGiveOnlyTheirOwnHandles) {
  for (const Box& b : {Box{0, 20, 40, 20}, Box{40, 20, 0, 20}, Box{10, 20, 13, 20}}) {
    // Top and bottom coincide, so 0 hides 6 and 7, 1 hides 5, and 2 hides 3 and 4. Even the
    // 3-pixel line keeps all three codes: 0 on columns 8-12, 1 on column 13, and 2 on columns
    // 14-15.
    EXPECT_EQ(CodesAround(b), (std::set<int>{-1, 0, 1, 2})) << "horizontal from " << b.left;
  }
  for (const Box& b : {Box{20, 0, 20, 40}, Box{20, 40, 20, 0}, Box{20, 10, 20, 13}}) {
    // Left and right coincide, so 0 hides 1 and 2, 3 hides 7, and 4 hides 5 and 6.
    EXPECT_EQ(CodesAround(b), (std::set<int>{-1, 0, 3, 4})) << "vertical from " << b.top;
  }
}

// With an odd span the midpoint leans toward the first corner (division truncates).
TEST(MetaHandleAt, OddSpanMidpointLeansTowardTheFirstCorner) {
  // The middle is 0 + 21 / 2 = 10, so the handle covers columns 8-12.
  ExpectCodes({0, 0, 21, 40}, {{8, 0, 1}, {12, 0, 1}, {13, 0, -1}, {0, 18, 7}, {0, 22, 7}});
  // From the other side it is 21 + -21 / 2 = 11, covering columns 9-13.
  ExpectCodes({21, 0, 0, 40}, {{8, 0, -1}, {9, 0, 1}, {13, 0, 1}});
  // Reversing only the rows leaves the column midpoint at 10, for the first edge and the opposite
  // one alike.
  ExpectCodes({0, 40, 21, 0}, {{8, 40, 1}, {13, 40, -1}, {8, 0, 5}, {13, 0, -1}});
  // Negative spans too: -21 + 21 / 2 is -11, while 0 + -21 / 2 is -10, not -11.
  ExpectCodes({0, -21, 40, 0}, {{40, -13, 3}, {40, -9, 3}, {40, -14, -1}, {40, -8, -1}});
  ExpectCodes({0, 0, 40, -21}, {{40, -12, 3}, {40, -8, 3}, {40, -13, -1}, {40, -7, -1}});
}

// The full 32-bit range: midpoints and nearness are exact, with no wrap-around.
TEST(MetaHandleAt, ExtremeCoordinates) {
  // Midpoint of kMin..kMax is -1 (the span 4294967295 halves to 2147483647); reversed it is 0.
  ExpectCodes({kMin, 0, kMax, 100}, {{kMin, 0, 0},
                                     {kMin + 2, 0, 0},
                                     {-3, 0, 1},
                                     {1, 0, 1},
                                     {2, 0, -1},
                                     {kMax, 0, 2},
                                     {kMax - 2, 0, 2},
                                     {0, 50, 8},
                                     {kMin + 3, 50, 8},
                                     {kMax - 3, 50, 8}});
  // The span is -4294967295 and halves to -2147483647, so the handle is centred on kMax -
  // 2147483647 = 0 and covers -2..2.
  ExpectCodes({kMax, 0, kMin, 100}, {{-2, 0, 1}, {2, 0, 1}, {-3, 0, -1}, {3, 0, -1}});
  // The same span on the vertical axis: the side handles are centred on row -1 and cover rows
  // -3..1.
  ExpectCodes({0, kMin, 100, kMax}, {{100, -1, 3},
                                     {100, -3, 3},
                                     {100, 1, 3},
                                     {100, 2, -1},
                                     {0, -1, 7},
                                     {50, kMax, 5},
                                     {0, kMax - 1, 6}});
  // Points a whole 32-bit turn away are far, however the difference would wrap.
  ExpectCodes({kMin, kMin, kMin, kMin},
              {{kMax, kMax, -1}, {kMin, kMax, -1}, {kMax, kMin, -1}, {kMin + 2, kMin, 0}});
  // In 32 bits kMin - kMax would wrap to 1 and look like a hit, so the difference has to be taken
  // in a wider type.
  ExpectCodes({kMax, kMax, kMax, kMax}, {{kMin, kMin, -1}, {kMax - 2, kMax, 0}});
  // Each point is one pixel beyond a corner, so the handles still reach outward at the very ends
  // of the range.
  ExpectCodes({kMax - 1, kMax - 1, kMin + 1, kMin + 1}, {{kMin, kMin, 4}, {kMax, kMax, 0}});
}

// Hit-testing depends only on where the point lies relative to the corners, so shifting
// box and point together, even far out toward the ends of the 32-bit range, changes nothing.
TEST(MetaHandleAt, ShiftingBoxAndPointTogetherKeepsTheResult) {
  // The fixed seed makes a failing case repeatable.
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<std::int32_t> local(-40, 40);
  // The margin of 100 exceeds the largest local offset, 40, so none of the sums below overflows.
  std::uniform_int_distribution<std::int32_t> shift(kMin + 100, kMax - 100);
  TImage image;
  for (int i = 0; i < 20000; ++i) {
    // Boxes and points share one small area, so the samples include reversed and thin boxes as
    // well as hits and misses.
    const Box b{local(rng), local(rng), local(rng), local(rng)};
    const std::int32_t x = local(rng), y = local(rng);
    const std::int32_t dx = shift(rng), dy = shift(rng);
    auto near = MakeShape(image, b);
    auto far = MakeShape(image, {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
    const int expected = near->HandleAt(x, y);
    ASSERT_EQ(far->HandleAt(x + dx, y + dy), expected)
        << "box (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom
        << "), point (" << x << ", " << y << "), shift (" << dx << ", " << dy << ")";
    // Select changes fSelected on both shapes, which is harmless because they are built afresh for
    // each sample.
    ASSERT_EQ(far->Select(x + dx, y + dy), near->Select(x, y))
        << "box (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom
        << "), point (" << x << ", " << y << "), shift (" << dx << ", " << dy << ")";
  }
}

TEST(MetaMouseMove, CrossOverHandlesAndInteriorElseDefault) {
  // Here the code field holds the expected cursor. The order matters for the count: three crosses,
  // three defaults, one cross and one default give three changes after the first point, plus one
  // if the image does not start with the cross.
  const HitCase cases[] = {{20, 17, crCross},   {10, 10, crCross},    {28, 26, crCross},
                           {15, 11, crDefault}, {11, 14, crDefault},  {33, 17, crDefault},
                           {8, 17, crCross},    {100, 100, crDefault}};
  TImage image;
  auto m = MakeShape(image, {10, 10, 30, 24});
  int changes = 0;
  image.OnCursorChanged = [&] { ++changes; };
  int expectedChanges = 0;
  // Starts from the image's actual cursor, so the count holds whatever the initial cursor is.
  TCursor last = image.Cursor();
  for (const HitCase& c : cases) {
    m->MouseMove(c.x, c.y);
    EXPECT_EQ(image.Cursor(), c.code) << "MouseMove(" << c.x << ", " << c.y << ")";
    if (c.code != last) ++expectedChanges;
    last = c.code;
  }
  // Setting the cursor it already has must not raise the callback, so moves within one zone stay
  // silent.
  EXPECT_EQ(changes, expectedChanges);
  // Moving the mouse over a shape neither drags nor selects it.
  EXPECT_TRUE(SameBox(*m, {10, 10, 30, 24}));
  EXPECT_FALSE(m->fSelected);
}

}  // namespace
