/*
 * Maps between shape objects and the kinds a file names, so that a shape can be made from a kind
 * or rebuilt on another image.
 */
#include "picture/shape_kinds.h"

PictureShapeKind KindOf(const TMeta& shape) {
  if (const auto* ellipse = dynamic_cast<const TMetaElps*>(&shape)) {
    return ellipse->fTransparent ? PictureShapeKind::HollowEllipse : PictureShapeKind::FilledEllipse;
  }
  if (const auto* rect = dynamic_cast<const TMetaRect*>(&shape)) {
    return rect->fTransparent ? PictureShapeKind::HollowRectangle : PictureShapeKind::FilledRectangle;
  }
  // Whatever is neither ellipse nor rectangle counts as a line, so a new shape class needs its own
  // test here, or CopyShape would turn it into a line.
  return PictureShapeKind::Line;
}

std::unique_ptr<TMeta> MakeShape(PictureShapeKind kind, TImage* image) {
  switch (kind) {
    case PictureShapeKind::HollowEllipse:
      // The flag is fTransparent, which KindOf reads back: true for hollow.
      return std::make_unique<TMetaElps>(image, true);
    case PictureShapeKind::FilledEllipse:
      return std::make_unique<TMetaElps>(image, false);
    case PictureShapeKind::HollowRectangle:
      return std::make_unique<TMetaRect>(image, true);
    case PictureShapeKind::FilledRectangle:
      return std::make_unique<TMetaRect>(image, false);
    case PictureShapeKind::Line:
      break;
  }
  return std::make_unique<TMetaLine>(image);
}

std::unique_ptr<TMeta> CopyShape(const TMeta& shape, TImage* image) {
  auto copy = MakeShape(KindOf(shape), image);
  copy->Colors(shape.fForeColor, shape.fBackColor);
  // The corners keep their order, and with it a line's direction.
  copy->SelStart(shape.fLeft, shape.fTop);
  copy->SelEnd(shape.fRight, shape.fBottom);
  return copy;
}
