#pragma once

#include <cstdint>

#include "editor/form1.h"

// Sends events to a TForm1 through its controls, the way the window delivers them, so that the
// tests also go through the bindings the constructor made.
namespace driver {

inline void Press(TForm1& form, std::int32_t x, std::int32_t y, TMouseButton button = mbLeft,
                  TShiftState shift = ssLeft) {
  form.Image1.OnMouseDown(&form.Image1, button, shift, x, y);
}
inline void Move(TForm1& form, std::int32_t x, std::int32_t y, TShiftState shift = ssLeft) {
  form.Image1.OnMouseMove(&form.Image1, shift, x, y);
}
inline void Release(TForm1& form, std::int32_t x, std::int32_t y, TMouseButton button = mbLeft,
                    TShiftState shift = 0) {
  form.Image1.OnMouseUp(&form.Image1, button, shift, x, y);
}
// A press, one move to the far point and the release there.
inline void Drag(TForm1& form, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  Press(form, x0, y0);
  Move(form, x1, y1);
  Release(form, x1, y1);
}
inline void Click(TForm1& form, std::int32_t x, std::int32_t y) {
  Press(form, x, y);
  Release(form, x, y);
}
// Returns the key as the handler left it.
inline std::uint16_t Key(TForm1& form, std::uint16_t key, TShiftState shift = 0) {
  form.OnKeyDown(&form, key, shift);
  return key;
}
// A click on a cell of the colour grid: the left button picks the foreground, the right the
// background.
inline void PickColor(TForm1& form, TMouseButton button, int cell) {
  form.ColorGrid.MouseDown(button, cell * TColorGrid::kCellWidth + 5, 5);
  form.ColorGrid.MouseUp(button);
}
// Makes a shape with the tool of `toolButton`: its corners are the press and release points.
inline void Create(TForm1& form, TSpeedButton& toolButton, std::int32_t x0, std::int32_t y0,
                   std::int32_t x1, std::int32_t y1) {
  toolButton.Click();
  Drag(form, x0, y0, x1, y1);
}

}  // namespace driver
