#pragma once

#include <cstdint>
#include <string>

#include "editor/form1.h"
#include "fuzz/byte_reader.h"

// One input event of the editor window, decoded from fuzzer bytes.
struct EditorEvent {
  enum class Kind {
    Press,         // pointer press on the drawing area
    Move,          // pointer move over the drawing area
    Release,       // pointer release on the drawing area
    Tool,          // click on tool button `index` (0 "<>" .. 5 "Blk")
    Key,           // key `key` going down with `shift`
    Raise,         // click on "Up"
    Lower,         // click on "Dn"
    GridPress,     // pointer press on the colour grid
    GridMove,      // pointer move over the colour grid
    GridRelease,   // pointer release on the colour grid
    PendingPaint,  // the event loop runs the repaint that was requested, if any
    Paint,         // the system has the window drawn again
    Undo,          // Edit > Undo
    Redo,          // Edit > Redo
    PictureSize,   // Image > Picture Size... to `x` x `y`
  };

  Kind kind = Kind::Paint;
  TMouseButton button = mbLeft;
  TShiftState shift = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  int index = 0;
  std::uint16_t key = 0;
};

// Turns bytes into events. Coordinates mix points in and around the drawing area, points
// near the corners and midpoints of existing shapes (so that handles get hit), small steps
// from the previous point, the extremes of 32-bit integers and raw 32-bit values.
class EventDecoder final {
 public:
  EditorEvent Next(ByteReader& in, const TForm1& form);

 private:
  enum class Axis { X, Y };
  std::int32_t Coordinate(ByteReader& in, const TForm1& form, Axis axis);
  static std::int32_t NearShape(ByteReader& in, const TForm1& form, Axis axis);
  static std::int32_t GridCoordinate(ByteReader& in, std::int32_t extent);

  std::int32_t fLastX = 0;
  std::int32_t fLastY = 0;
};

// Delivers an event the way the window does: drawing-area and key events to their
// handlers, clicks through the buttons, grid input through the grid, repaints through the
// form.
void Apply(TForm1& form, const EditorEvent& event);

// One line that names the event and its arguments, for failure reports.
std::string Describe(const EditorEvent& event);
