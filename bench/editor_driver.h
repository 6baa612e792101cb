#pragma once

#include <cstdint>
#include <vector>

#include "bench/scene.h"
#include "editor/form1.h"

// Drives the editor through its own handlers, as a user's clicks and drags would.

// Clicks the tool button that creates `kind`.
void ChooseTool(TForm1& form, ShapeKind kind);

// Creates each shape of the scene with a creation drag from its first corner to its second,
// choosing its colours in the grid during the drag (so that the colours reach the shape under
// creation, not the previous one). Afterwards the last shape is current and selected, and a
// repaint is pending.
void CreateThroughEditor(TForm1& form, const std::vector<SceneShape>& scene);

void Press(TForm1& form, std::int32_t x, std::int32_t y);
void Move(TForm1& form, std::int32_t x, std::int32_t y);
void Release(TForm1& form, std::int32_t x, std::int32_t y);
