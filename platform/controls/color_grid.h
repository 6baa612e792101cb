#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/controls/object.h"
#include "platform/graphics/color.h"

// Sixteen colour cells of 24 x 25 pixels in one row. A left press picks the foreground,
// a right press the background; while that button is held, moves sweep the same choice
// along the row, clamped at its ends. Works without a display; a view shows it.
class TColorGrid final : public TObject {
 public:
  static constexpr int kCells = 16;
  static constexpr int kCellWidth = 24;
  static constexpr int kCellHeight = 25;
  static constexpr int kWidth = kCells * kCellWidth;  // 384
  static constexpr int kHeight = kCellHeight;         // 25

  int ForegroundIndex() const { return fForegroundIndex; }
  int BackgroundIndex() const { return fBackgroundIndex; }
  TColor ForegroundColor() const { return kGridColors[fForegroundIndex]; }
  TColor BackgroundColor() const { return kGridColors[fBackgroundIndex]; }

  // The cell under a point of the grid, after clamping the point into the grid.
  static int CellAt(std::int32_t x, std::int32_t y);
  // "FG", "BG", "FB" or "" for a cell.
  std::string LabelOf(int cell) const;
  // Per channel 0 where the cell's channel is 128 or more, 255 below.
  static TColor LabelColorOf(int cell);

  // Pointer input in grid pixels. Only a left or right press is held; its release ends it.
  void MouseDown(TMouseButton button, std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseUp(TMouseButton button);
  bool Holding() const { return fHeld.has_value(); }

  // The keyboard's cell cursor: moved by `cells` along the row, kept on the row.
  int CursorCell() const { return fCursor; }
  void SetCursorCell(int cell);
  void MoveCursor(int cells);
  // Takes the cursor's cell as the foreground (mbLeft) or background (mbRight), as a click
  // on it does: the change, then the release. Nothing while a press is held.
  void PickCursorCell(TMouseButton button);

  TBounds Bounds;
  std::function<void(TObject*)> OnChange;
  // The release of the held button: the end of one press, sweep and release.
  std::function<void(TObject*)> OnRelease;
  // Set by the view: called with each cell whose look changed (its label or the cursor on
  // it), before OnChange.
  std::function<void(int cell)> OnCellChanged;

 private:
  void SetIndex(TMouseButton which, int cell);

  int fForegroundIndex = 0;
  int fBackgroundIndex = 0;
  std::optional<TMouseButton> fHeld;
  int fCursor = 0;
};
