#pragma once

#include <memory>
#include <vector>

#include "shapes/kind.h"
#include "shapes/meta.h"

// A picture as the editor holds it: shapes in painting order, index 0 at the bottom.
using MetaList = std::vector<std::unique_ptr<TMeta>>;
