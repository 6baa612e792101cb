#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "platform/controls/image.h"
#include "shapes/meta.h"

// The five kinds of shape the editor makes. Every question of which kind a shape is, what it
// is called in a file, what it fills, is asked through KindOf.
enum class TShapeKind : std::uint8_t {
  kLine,
  kHollowEllipse,
  kFilledEllipse,
  kHollowRectangle,
  kFilledRectangle,
};

// The kind of `shape`, by its exact class; a class the editor does not make (a bare TMeta or
// TMetaTran, which paint no figure) counts as a line. The shape classes have key functions
// (virtual functions defined in one file), so each has one type_info object in the program:
// comparing their addresses is exact, and spares the walk of the class tree that a cast makes
// (the repaint asks it of every shape it looks at).
inline TShapeKind KindOf(const TMeta& shape) {
  const std::type_info* const type = &typeid(shape);
  if (type == &typeid(TMetaRect)) {
    return static_cast<const TMetaRect&>(shape).fTransparent ? TShapeKind::kHollowRectangle
                                                             : TShapeKind::kFilledRectangle;
  }
  if (type == &typeid(TMetaElps)) {
    return static_cast<const TMetaElps&>(shape).fTransparent ? TShapeKind::kHollowEllipse
                                                             : TShapeKind::kFilledEllipse;
  }
  return TShapeKind::kLine;
}

constexpr bool IsEllipse(TShapeKind kind) {
  return kind == TShapeKind::kHollowEllipse || kind == TShapeKind::kFilledEllipse;
}
constexpr bool IsRectangle(TShapeKind kind) {
  return kind == TShapeKind::kHollowRectangle || kind == TShapeKind::kFilledRectangle;
}
// A filled rectangle or ellipse, which writes every pixel of its corners' box and uses its
// fill colour; a line and a hollow figure never do.
constexpr bool IsFilled(TShapeKind kind) {
  return kind == TShapeKind::kFilledEllipse || kind == TShapeKind::kFilledRectangle;
}
inline bool FillsItsBox(const TMeta& shape) { return IsFilled(KindOf(shape)); }

// A new, unselected shape of `kind` on `image`, with default corners and colours.
std::unique_ptr<TMeta> MakeShape(TShapeKind kind, TImage* image);

// A copy of `shape` on `image`: same kind, corners and colours, not selected.
std::unique_ptr<TMeta> CopyShape(const TMeta& shape, TImage* image);

// The bytes a shape's object of `kind` takes (what a deleted shape kept by the undo costs).
std::size_t ObjectSize(TShapeKind kind);
