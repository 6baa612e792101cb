#pragma once

#include "platform/controls/object.h"

// A plain container with a raised one-pixel bevel; children keep their place relative to
// its top-left corner and are cut off where it is too small.
class TPanel final : public TObject {
 public:
  TBounds Bounds;
};
