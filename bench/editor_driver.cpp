/*
 * Turns scene shapes into the mouse and button calls that the form's handlers receive. The tool is
 * chosen before the press, and the colours between press and release.
 */
#include "bench/editor_driver.h"

namespace {

int CellOf(TColor c) {
  for (int i = 0; i < TColorGrid::kCells; ++i)
    if (kGridColors[i] == c) return i;
  // A colour missing from the grid falls back to the first cell.
  return 0;
}

void PickColor(TForm1& form, TMouseButton button, TColor c) {
  // Aims at the middle of the cell, so rounding cannot land the click in a neighbour.
  const std::int32_t x = CellOf(c) * TColorGrid::kCellWidth + TColorGrid::kCellWidth / 2;
  form.ColorGrid.MouseDown(button, x, TColorGrid::kCellHeight / 2);
  form.ColorGrid.MouseUp(button);
}

}  // namespace

void ChooseTool(TForm1& form, ShapeKind kind) {
  // Indexed by the value of ShapeKind, so the order here must follow that enum.
  TSpeedButton* const buttons[] = {&form.SpeedButton2, &form.SpeedButton3, &form.SpeedButton4,
                                   &form.SpeedButton5, &form.SpeedButton6};
  buttons[static_cast<int>(kind)]->Click();
}

void Press(TForm1& form, std::int32_t x, std::int32_t y) {
  form.Image1MouseDown(&form.Image1, mbLeft, ssLeft, x, y);
}
void Move(TForm1& form, std::int32_t x, std::int32_t y) {
  form.Image1MouseMove(&form.Image1, ssLeft, x, y);
}
void Release(TForm1& form, std::int32_t x, std::int32_t y) {
  form.Image1MouseUp(&form.Image1, mbLeft, 0, x, y);
}

void CreateThroughEditor(TForm1& form, const std::vector<SceneShape>& scene) {
  for (const SceneShape& s : scene) {
    ChooseTool(form, s.Kind);
    Press(form, s.Left, s.Top);
    PickColor(form, mbLeft, s.ForeColor);
    PickColor(form, mbRight, s.BackColor);
    Move(form, s.Right, s.Bottom);
    Release(form, s.Right, s.Bottom);
  }
}
