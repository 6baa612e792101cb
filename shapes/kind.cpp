/*
 * Turns a kind into an object of the right class and back into a size: MakeShape picks the class
 * and its hollow flag, and CopyShape reads the kind with KindOf, then builds through MakeShape.
 */
#include "shapes/kind.h"

std::unique_ptr<TMeta> MakeShape(TShapeKind kind, TImage* image) {
  switch (kind) {
    case TShapeKind::kHollowEllipse:
      return std::make_unique<TMetaElps>(image, true);
    case TShapeKind::kFilledEllipse:
      return std::make_unique<TMetaElps>(image, false);
    case TShapeKind::kHollowRectangle:
      return std::make_unique<TMetaRect>(image, true);
    case TShapeKind::kFilledRectangle:
      return std::make_unique<TMetaRect>(image, false);
    // Leaving the switch rather than returning lets a value outside the enumerators end as a line
    // too.
    case TShapeKind::kLine:
      break;
  }
  return std::make_unique<TMetaLine>(image);
}

std::unique_ptr<TMeta> CopyShape(const TMeta& shape, TImage* image) {
  auto copy = MakeShape(KindOf(shape), image);
  copy->Colors(shape.fForeColor, shape.fBackColor);
  copy->SelStart(shape.fLeft, shape.fTop);
  copy->SelEnd(shape.fRight, shape.fBottom);
  return copy;
}

std::size_t ObjectSize(TShapeKind kind) {
  if (IsEllipse(kind)) return sizeof(TMetaElps);
  if (IsRectangle(kind)) return sizeof(TMetaRect);
  return sizeof(TMetaLine);
}
