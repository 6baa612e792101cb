#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"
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

// Small scattered shapes: the kinds take turns, each box 2 to 24 pixels wide and high (uniform)
// at a place uniform over the surface and 20 pixels past it, colours and selection as above.
std::vector<SceneShape> MakeSmallScene(int count);

// A diagram: a grid of 10 x 10 boxes 30 to 60 pixels wide and high (rectangles and ellipses,
// filled and hollow, in turn), each joined by a line to its right and its lower neighbour and
// the lines below the boxes, then 20 diagonal lines across the grid: 300 shapes.
std::vector<SceneShape> MakeDiagram();
constexpr int kDiagramShapes = 300;

// The kinds of picture the repaint is measured on.
enum class PictureKind { Large, Small, Diagram };
std::vector<SceneShape> MakePicture(PictureKind kind, int count);
// The same kind of picture on a raster of `size`: the corner ranges reach 20 pixels past every
// side of it, small shapes keep their sizes (so they are as many per picture, fewer per pixel),
// and the diagram is stretched to fill it. At 376 x 307 it is MakePicture's picture.
std::vector<SceneShape> MakePicture(PictureKind kind, int count, TPictureSize size);

// The scene as the editor's shapes, painting on `image`.
std::vector<std::unique_ptr<TMeta>> MakeMetas(const std::vector<SceneShape>& scene, TImage& image);
