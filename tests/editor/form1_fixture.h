#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "editor/form1.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/invariants.h"

// The corners of a shape as one array for compact comparisons: fLeft, fTop, fRight, fBottom.
using Corners = std::array<std::int32_t, 4>;
inline Corners CornersOf(const TMeta* shape) {
  return {shape->fLeft, shape->fTop, shape->fRight, shape->fBottom};
}

// A fresh editor.
class EditorTest : public testing::Test {
 protected:
  const TMeta* Listed(std::size_t i) const { return form.Metas().at(i).get(); }
  // Carries out the repaint that earlier steps requested, so that a test sees whether the
  // next step requests one.
  void Settle() { form.RunPendingRepaint(); }

  TForm1 form;
};
