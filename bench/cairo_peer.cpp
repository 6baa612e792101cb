/*
 * Paints a scene with cairo on an image surface that lives as long as the object. The constructor
 * sets up the drawing state once, and the helpers rely on it, so a helper that changes it must put
 * it back. Repaint clears the surface, then paints the shapes in list order, later ones over
 * earlier ones. It ends with a flush, after which Bits gives the finished pixels.
 */
#include <cairo.h>

#include <algorithm>
#include <numbers>

#include "bench/peers.h"
#include "platform/graphics/bitmap.h"

namespace {

void SetSource(cairo_t* cr, TColor c) {
  cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// The box our canvas draws in: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct Box {
  double x0, y0, x1, y1;
};
// The corners may come in either order: Left 50 and Right 20 give x0 = 20 and x1 = 50.
Box BoxOf(const SceneShape& s) {
  return {static_cast<double>(std::min(s.Left, s.Right)),
          static_cast<double>(std::min(s.Top, s.Bottom)),
          static_cast<double>(std::max(s.Left, s.Right)),
          static_cast<double>(std::max(s.Top, s.Bottom))};
}

// A rectangle path through the centres of the box's border pixels.
void BorderPath(cairo_t* cr, const Box& b) {
  // Columns 10 to 19 (x0 = 10, x1 = 20) give a path from 10.5 to 19.5, whose 1-wide stroke covers
  // exactly 10 to 20.
  cairo_rectangle(cr, b.x0 + 0.5, b.y0 + 0.5, b.x1 - b.x0 - 1, b.y1 - b.y0 - 1);
}

void EllipsePath(cairo_t* cr, const Box& b) {
  const double rx = (b.x1 - b.x0 - 1) / 2;
  const double ry = (b.y1 - b.y0 - 1) / 2;
  cairo_save(cr);
  cairo_translate(cr, b.x0 + 0.5 + rx, b.y0 + 0.5 + ry);
  // A box one pixel wide has rx = 0. Scaling by zero would put the context into an error state,
  // and nothing more would be drawn.
  cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  // The path itself survives the restore, as cairo keeps it outside the saved state.
  cairo_restore(cr);  // The stroke width stays 1 device pixel.
}

// Outline in the fore colour; for a filled figure the inside first, in the back colour.
void FillAndStroke(cairo_t* cr, const SceneShape& s, bool filled) {
  if (filled) {
    SetSource(cr, s.BackColor);
    // Keeps the path for the stroke below, which then clears it for the next shape.
    cairo_fill_preserve(cr);
  }
  SetSource(cr, s.ForeColor);
  cairo_stroke(cr);
}

void DrawDecoration(cairo_t* cr, const SceneShape& s, const Box& b) {
  SetSource(cr, clBlack);
  // An empty box would give a negative width or height. The handles are drawn even then, for
  // instance on a horizontal line.
  if (b.x1 > b.x0 && b.y1 > b.y0) {
    const double dashes[] = {kPeerDash, kPeerGap};
    cairo_set_dash(cr, dashes, 2, 0);
    BorderPath(cr, b);
    cairo_stroke(cr);
    // The dash pattern stays in the context: left set, it would break up the outlines of the
    // shapes that follow.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  // The half rounds toward zero, so the corner order matters: 10 to 15 gives 12, 15 to 10 gives
  // 13.
  const std::int32_t mx = s.Left + (s.Right - s.Left) / 2;
  const std::int32_t my = s.Top + (s.Bottom - s.Top) / 2;
  const std::int32_t centres[8][2] = {{s.Left, s.Top},     {s.Left, my},     {s.Left, s.Bottom},
                                      {mx, s.Top},         {s.Right, s.Top}, {s.Right, my},
                                      {s.Right, s.Bottom}, {mx, s.Bottom}};
  for (const auto& c : centres) cairo_rectangle(cr, c[0] - 3, c[1] - 3, 6, 6);
  cairo_fill(cr);
}

}  // namespace

CairoPeer::CairoPeer()
    : fSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSurfaceWidth, kSurfaceHeight)),
      fCairo(cairo_create(fSurface)) {
  cairo_set_antialias(fCairo, CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(fCairo, CAIRO_OPERATOR_SOURCE);
  cairo_set_line_width(fCairo, 1);
  cairo_set_line_cap(fCairo, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(fCairo, CAIRO_LINE_JOIN_MITER);
}

CairoPeer::~CairoPeer() {
  // The context holds its own reference to the surface, so both must be released.
  cairo_destroy(fCairo);
  cairo_surface_destroy(fSurface);
}

void CairoPeer::Repaint(const std::vector<SceneShape>& scene) {
  cairo_t* cr = fCairo;
  SetSource(cr, kSurfaceColor);
  cairo_paint(cr);
  for (const SceneShape& s : scene) {
    const Box b = BoxOf(s);
    const bool boxEmpty = b.x1 == b.x0 || b.y1 == b.y0;
    switch (s.Kind) {
      case ShapeKind::Line:
        // Tests the corners, not boxEmpty: a horizontal or vertical line has an empty box but is
        // still visible.
        if (s.Left != s.Right || s.Top != s.Bottom) {
          cairo_move_to(cr, s.Left + 0.5, s.Top + 0.5);
          cairo_line_to(cr, s.Right + 0.5, s.Bottom + 0.5);
          SetSource(cr, s.ForeColor);
          cairo_stroke(cr);
        }
        break;
      case ShapeKind::HollowRectangle:
      case ShapeKind::FilledRectangle:
        if (!boxEmpty) {
          BorderPath(cr, b);
          FillAndStroke(cr, s, s.Kind == ShapeKind::FilledRectangle);
        }
        break;
      case ShapeKind::HollowEllipse:
      case ShapeKind::FilledEllipse:
        if (!boxEmpty) {
          EllipsePath(cr, b);
          FillAndStroke(cr, s, s.Kind == ShapeKind::FilledEllipse);
        }
        break;
    }
    if (s.Selected) DrawDecoration(cr, s, b);
  }
  cairo_surface_flush(fSurface);
}

const unsigned char* CairoPeer::Bits() { return cairo_image_surface_get_data(fSurface); }
