/*
 * Decodes fuzzer bytes into editor events, delivers them to a form and words them for failure
 * reports. Decoding looks at the form's present picture size and shapes, so an event should be
 * applied before the next one is decoded. How many bytes an event takes depends on the values
 * read, which makes the order of reads the input format: changing it gives stored inputs another
 * meaning. The last x and y are carried from one event to the next.
 */
#include "fuzz/editor_events.h"

#include <array>
#include <cstdio>
#include <limits>

#include "platform/graphics/bitmap.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Adds as two's complement, the way shape coordinates wrap.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  // Unsigned addition is defined on overflow where signed addition is not: kMax plus 1 comes out
  // as kMin.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Values where arithmetic on coordinates overflows or changes sign, and the raster's edges.
std::int32_t Extreme(std::uint8_t pick, std::int32_t extent) {
  // With `extent` 600, a pick of 31 falls on index 11 and gives 599, the last coordinate inside.
  // The modulo follows the array's size, but adding or moving a value changes what existing picks
  // mean.
  const std::array<std::int32_t, 20> values = {
      kMin, kMin + 1,   kMin + 2, -(1 << 30), -65536, -1000, -3,      -2,       -1,       0,
      1,    extent - 1, extent,   extent + 1, 32767,  65536, 1 << 30, kMax - 2, kMax - 1, kMax};
  return values[pick % values.size()];
}

// The remainder keeps the cast within the values 0 to 2, whatever the byte.
TMouseButton ButtonOf(std::uint8_t b) { return static_cast<TMouseButton>(b % 3); }

// One value of `how` in eight takes an edge size, using two bytes in all; the others use three. A
// word of 0 gives 1, 599 gives 600 and 600 gives 1 again, so input that has run out yields a side
// of 1.
std::int32_t PictureSide(ByteReader& in) {
  const std::uint8_t how = in.Byte();
  if (how % 8 == 7) {
    const std::array<std::int32_t, 8> edges = {
        kMin, -1, 0, 1, kMaxPictureSide - 1, kMaxPictureSide, kMaxPictureSide + 1, kMax};
    return edges[in.Byte() % edges.size()];
  }
  return 1 + static_cast<std::int32_t>(in.Word() % 600);
}

}  // namespace

// All three bytes are read before any shape is looked up, so the call takes the same amount of
// input whether or not there is a shape to aim at.
std::int32_t EventDecoder::NearShape(ByteReader& in, const TForm1& form, Axis axis) {
  const std::uint8_t pick = in.Byte();
  const std::uint8_t which = in.Byte();
  // The byte is made signed first and the remainder keeps its sign, so delta runs from -4 to 4:
  // 0xFF gives -1 and 0x80, that is -128, gives -3.
  const auto delta = static_cast<std::int32_t>(static_cast<std::int8_t>(in.Byte()) % 5);

  const TMeta* shape = form.Meta();
  const auto& metas = form.Metas();
  // An odd pick chooses from the list, an even one keeps the form's current shape. Halving drops
  // the bit already used: with three shapes, pick 9 gives 4 % 3, the shape at index 1. With no
  // shape at all the result stays within 4 of zero.
  if (pick % 2 == 1 && !metas.empty()) shape = metas[(pick / 2) % metas.size()].get();
  if (shape == nullptr) return delta;

  const std::int32_t first = axis == Axis::X ? shape->fLeft : shape->fTop;
  const std::int32_t second = axis == Axis::X ? shape->fRight : shape->fBottom;
  // The midpoint of the handles, taken exactly; it only aims the pointer.
  const auto middle = static_cast<std::int32_t>((std::int64_t{first} + second) / 2);
  const std::array<std::int32_t, 3> targets = {first, second, middle};
  // A corner can itself sit at an extreme of the range, so the small offset has to wrap rather
  // than overflow.
  return WrappingAdd(targets[which % targets.size()], delta);
}

std::int32_t EventDecoder::GridCoordinate(ByteReader& in, std::int32_t extent) {
  const std::uint8_t how = in.Byte();
  if (how % 4 == 3) return Extreme(in.Byte(), extent);
  // Reaches 8 past either edge: for an extent of 100, words 0 to 115 map to -8 to 107, and 116
  // starts over at -8.
  return static_cast<std::int32_t>(in.Word() % (extent + 16)) - 8;
}

std::int32_t EventDecoder::Coordinate(ByteReader& in, const TForm1& form, Axis axis) {
  const TPictureSize size = form.PictureSize();
  const std::int32_t extent = axis == Axis::X ? size.Width : size.Height;
  // A reference to the decoder's own field, so whichever way the switch picks a coordinate, it
  // becomes the starting point for the next step or repeat on this axis. Each axis reads its own
  // `how`, so x may repeat while y jumps.
  std::int32_t& last = axis == Axis::X ? fLastX : fLastY;
  const std::uint8_t how = in.Byte();
  switch (how % 8) {
    case 0:
    case 1:
    case 2:
      last = static_cast<std::int32_t>(in.Word() % (extent + 16)) - 8;
      break;
    case 3:
      last = Extreme(in.Byte(), extent);
      break;
    case 4:
      last = NearShape(in, form, axis);
      break;
    case 5:
      last = WrappingAdd(last, static_cast<std::int8_t>(in.Byte()));
      break;
    case 6:
      last = in.Int32();
      break;
    default:
      break;  // the same place again
  }
  return last;
}

EditorEvent EventDecoder::Next(ByteReader& in, const TForm1& form) {
  using Kind = EditorEvent::Kind;
  // Moves come most often, as they do from a real pointer.
  static constexpr std::array<Kind, 16> kKinds = {
      Kind::Press,   Kind::Press,     Kind::Move,     Kind::Move,       Kind::Move, Kind::Move,
      Kind::Release, Kind::Release,   Kind::Tool,     Kind::Tool,       Kind::Key,  Kind::Raise,
      Kind::Lower,   Kind::GridPress, Kind::GridMove, Kind::GridRelease};
  const std::uint8_t op = in.Byte();
  EditorEvent e;
  // Opcodes beyond the table are repaints, a quarter of all byte values, except the last
  // sixteen: eight change the picture's size, four undo and four redo.
  e.kind = op < 192 ? kKinds[op % kKinds.size()] : (op % 2 == 0 ? Kind::PendingPaint : Kind::Paint);
  // Replaces the repaint chosen just above: 250 is even and first becomes a PendingPaint, then an
  // Undo. Below 192 each table entry owns exactly 12 opcodes, since 192 is 12 times 16; 35, for
  // one, lands on entry 3, a Move.
  if (op >= 240) e.kind = op < 248 ? Kind::PictureSize : op < 252 ? Kind::Undo : Kind::Redo;

  switch (e.kind) {
    case Kind::Press:
    case Kind::Release:
      e.button = ButtonOf(in.Byte());
      [[fallthrough]];
    case Kind::Move:
      e.shift = static_cast<TShiftState>(in.Byte() & 0x3F);
      // Separate statements fix that x takes its bytes before y; as arguments of one call their
      // order would be unspecified.
      e.x = Coordinate(in, form, Axis::X);
      e.y = Coordinate(in, form, Axis::Y);
      break;
    case Kind::Tool:
      // Must stay below the number of tools in Apply, which indexes its array without a check.
      e.index = in.Byte() % 6;
      break;
    case Kind::Key: {
      const std::uint8_t how = in.Byte();
      // The word is read only for an odd `how`, so the shift byte follows at once otherwise. Bytes
      // 01 41 00 03 give key 0x41 with shift 3.
      e.key = how % 2 == 0 ? VK_DELETE : in.Word();
      e.shift = static_cast<TShiftState>(in.Byte() & 0x3F);
      break;
    }
    case Kind::GridRelease:
      e.button = ButtonOf(in.Byte());
      break;
    case Kind::PictureSize:
      // Mostly 1 .. 600 a side, sometimes sizes at and past the limits (refused when out).
      e.x = PictureSide(in);
      e.y = PictureSide(in);
      break;
    case Kind::GridPress:
      e.button = ButtonOf(in.Byte());
      [[fallthrough]];
    case Kind::GridMove:
      e.x = GridCoordinate(in, TColorGrid::kWidth);
      e.y = GridCoordinate(in, TColorGrid::kHeight);
      break;
    case Kind::Raise:
    case Kind::Lower:
    case Kind::PendingPaint:
    case Kind::Paint:
    case Kind::Undo:
    case Kind::Redo:
      break;
  }
  return e;
}

void Apply(TForm1& form, const EditorEvent& e) {
  using Kind = EditorEvent::Kind;
  // The order is the meaning of `index`: 0 clicks SpeedButton1 and 5 clicks SpeedButton6.
  const std::array<TSpeedButton*, 6> tools = {&form.SpeedButton1, &form.SpeedButton2,
                                              &form.SpeedButton3, &form.SpeedButton4,
                                              &form.SpeedButton5, &form.SpeedButton6};
  switch (e.kind) {
    case Kind::Press:
      form.Image1MouseDown(&form.Image1, e.button, e.shift, e.x, e.y);
      break;
    case Kind::Move:
      form.Image1MouseMove(&form.Image1, e.shift, e.x, e.y);
      break;
    case Kind::Release:
      form.Image1MouseUp(&form.Image1, e.button, e.shift, e.x, e.y);
      break;
    case Kind::Tool:
      tools[static_cast<std::size_t>(e.index)]->Click();
      break;
    case Kind::Key: {
      // The handler gets a copy, so the event still holds the key that was sent when Describe
      // prints it.
      std::uint16_t key = e.key;
      form.FormKeyDown(&form, key, e.shift);
      break;
    }
    case Kind::Raise:
      form.SpeedButton7.Click();
      break;
    case Kind::Lower:
      form.SpeedButton8.Click();
      break;
    case Kind::GridPress:
      form.ColorGrid.MouseDown(e.button, e.x, e.y);
      break;
    case Kind::GridMove:
      form.ColorGrid.MouseMove(e.x, e.y);
      break;
    case Kind::GridRelease:
      form.ColorGrid.MouseUp(e.button);
      break;
    case Kind::PendingPaint:
      form.RunPendingRepaint();
      break;
    case Kind::Paint:
      form.Repaint();
      break;
    case Kind::Undo:
      form.Undo();
      break;
    case Kind::Redo:
      form.Redo();
      break;
    case Kind::PictureSize:
      // Sizes outside the limits are passed on as decoded; refusing them is the form's part.
      form.SetPictureSize({e.x, e.y});
      break;
  }
}

std::string Describe(const EditorEvent& e) {
  using Kind = EditorEvent::Kind;
  // Indexed by the enumerator's value, so the names must keep the order of Kind, and a new kind
  // needs its name at the same position.
  static constexpr std::array<const char*, 15> kNames = {"press",
                                                         "move",
                                                         "release",
                                                         "tool",
                                                         "key",
                                                         "Up",
                                                         "Dn",
                                                         "grid press",
                                                         "grid move",
                                                         "grid release",
                                                         "pending repaint",
                                                         "repaint",
                                                         "undo",
                                                         "redo",
                                                         "picture size"};
  // The longest line, a grid press at two 11-character coordinates, takes about 60 characters;
  // snprintf would cut a longer one short. Every branch below must write the buffer, as it starts
  // uninitialised.
  char text[160];
  const char* name = kNames[static_cast<std::size_t>(e.kind)];
  switch (e.kind) {
    case Kind::GridRelease:
      std::snprintf(text, sizeof text, "%s button %d", name, static_cast<int>(e.button));
      break;
    case Kind::Press:
    case Kind::Release:
    case Kind::GridPress:
      std::snprintf(text, sizeof text, "%s button %d shift 0x%02x at (%d, %d)", name,
                    static_cast<int>(e.button), e.shift, e.x, e.y);
      break;
    case Kind::Move:
    case Kind::GridMove:
      std::snprintf(text, sizeof text, "%s shift 0x%02x to (%d, %d)", name, e.shift, e.x, e.y);
      break;
    case Kind::Tool:
      std::snprintf(text, sizeof text, "%s %d", name, e.index);
      break;
    case Kind::PictureSize:
      std::snprintf(text, sizeof text, "%s %d x %d", name, e.x, e.y);
      break;
    case Kind::Key:
      std::snprintf(text, sizeof text, "%s %u shift 0x%02x", name, e.key, e.shift);
      break;
    // Kinds that carry no arguments are told by name alone; a new kind with arguments would lose
    // them here unless it gets its own case.
    default:
      std::snprintf(text, sizeof text, "%s", name);
      break;
  }
  return text;
}
