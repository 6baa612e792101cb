#pragma once
// A picture file header that reaches up into the editor: the layer check must refuse it.
#include "editor/form1.h"
#include "picture/file.h"
