/*
 * Turns pointer and keyboard input into two chosen cells, foreground and background. Pointer and
 * keyboard picks both end in SetIndex, which reports the repainted cells before the new choice. A
 * held button blocks other presses and keyboard picks until its own release.
 */
#include "platform/controls/color_grid.h"

#include <algorithm>

int TColorGrid::CellAt(std::int32_t x, std::int32_t y) {
  const std::int32_t cx = std::clamp<std::int32_t>(x, 0, kWidth - 1);
  const std::int32_t cy = std::clamp<std::int32_t>(y, 0, kHeight - 1);
  // With one row the first term is 0; x = 50 gives 50 / 24 = cell 2.
  return (cy / kCellHeight) * kCells + cx / kCellWidth;
}

std::string TColorGrid::LabelOf(int cell) const {
  const bool fg = cell == fForegroundIndex;
  const bool bg = cell == fBackgroundIndex;
  if (fg && bg) return "FB";
  if (fg) return "FG";
  if (bg) return "BG";
  return {};
}

TColor TColorGrid::LabelColorOf(int cell) {
  const TColor c = kGridColors[std::clamp(cell, 0, kCells - 1)];
  auto contrast = [](std::uint8_t v) -> std::uint8_t { return v >= 128 ? 0 : 255; };
  return MakeColor(contrast(RedOf(c)), contrast(GreenOf(c)), contrast(BlueOf(c)));
}

void TColorGrid::MouseDown(TMouseButton button, std::int32_t x, std::int32_t y) {
  // Tests whether a button is held, not which one: mbLeft is 0 yet counts as held.
  if (fHeld || button == mbMiddle) return;
  fHeld = button;
  SetIndex(button, CellAt(x, y));
}

void TColorGrid::MouseMove(std::int32_t x, std::int32_t y) {
  if (fHeld) SetIndex(*fHeld, CellAt(x, y));
}

void TColorGrid::MouseUp(TMouseButton button) {
  // An empty fHeld equals no button, so a release without a press ends here.
  if (fHeld != button) return;
  fHeld.reset();
  if (OnRelease) OnRelease(this);
}

void TColorGrid::SetIndex(TMouseButton which, int cell) {
  int& index = which == mbLeft ? fForegroundIndex : fBackgroundIndex;
  if (index == cell) return;
  const int left = index;
  index = cell;
  // The index is already stored, so a view asking LabelOf from here gets the new labels for both
  // cells.
  if (OnCellChanged) {
    OnCellChanged(left);
    OnCellChanged(cell);
  }
  if (OnChange) OnChange(this);
}

void TColorGrid::SetCursorCell(int cell) {
  cell = std::clamp(cell, 0, kCells - 1);
  if (cell == fCursor) return;
  const int left = fCursor;
  fCursor = cell;
  if (OnCellChanged) {
    OnCellChanged(left);
    OnCellChanged(cell);
  }
}

void TColorGrid::MoveCursor(int cells) { SetCursorCell(fCursor + cells); }

void TColorGrid::PickCursorCell(TMouseButton button) {
  if (fHeld || button == mbMiddle) return;
  SetIndex(button, fCursor);
  if (OnRelease) OnRelease(this);
}
