#pragma once

#include <cstddef>
#include <cstdint>

#include "shapes/meta.h"

// One change of the shape list or of a listed shape, as its editor (THistory) reports it to
// those who keep something about every shape (the repaint's record and its spatial index).
// Every edit reports each shape it touches, once it has made the change.
struct TListChange {
  enum class TKind : std::uint8_t {
    kInserted,  // Shape was put into the list at Index
    kRemoved,   // Shape was taken out of the list from Index (it may be gone later)
    kChanged,   // Shape's corners, colours or selection changed, or are about to change
                // in place during a gesture that reports it before each change
    kReset,     // the list may be anything now (cleared, replaced)
  };
  TKind Kind = TKind::kReset;
  const TMeta* Shape = nullptr;
  std::size_t Index = 0;
};
