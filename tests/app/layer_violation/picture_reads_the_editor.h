#pragma once
// A picture file header that reaches up into the editor: the layer check must refuse it.
#include "picture/file.h"
#include "editor/form1.h"
