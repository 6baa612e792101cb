#include "platform/graphics/canvas.h"

// Placeholder until the rasterizer lands.
void TCanvas::Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { Changed(); }
void TCanvas::Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { Changed(); }
void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  fPenPos = {x, y};
  Changed();
}
