#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/color.h"
#include "shapes/meta.h"

// The kinds of shape a scene holds, in the order of the editor's creation tools.
enum class ShapeKind { Line, HollowEllipse, FilledEllipse, HollowRectangle, FilledRectangle };
constexpr int kShapeKinds = 5;

// One shape of a benchmark scene, as plain data so that every renderer draws the same thing.
struct SceneShape {
  ShapeKind Kind;
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Right;
  std::int32_t Bottom;
  TColor ForeColor;
  TColor BackColor;
  bool Selected;
};

// Corners are drawn from these ranges, which reach 20 pixels past every side of the surface.
constexpr std::int32_t kSceneMinX = -20;
constexpr std::int32_t kSceneMaxX = 395;
constexpr std::int32_t kSceneMinY = -20;
constexpr std::int32_t kSceneMaxY = 326;

// The same count always gives the same scene, on every platform and standard library: the
// generator has its own random source and its own bounded draws. The kinds take turns, so
// each has an equal share; corners are uniform over the ranges above, both colours uniform
// over the 16 grid colours, and each shape is selected with probability 1/100.
std::vector<SceneShape> MakeScene(int count);

// The scene as the editor's shapes, painting on `image`.
std::vector<std::unique_ptr<TMeta>> MakeMetas(const std::vector<SceneShape>& scene, TImage& image);
