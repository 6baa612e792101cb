#pragma once

#include "editor/application.h"

// The one application object of a test binary, made at first use. Its error box is replaced
// by a record of the texts, so that no test waits on a dialog.
Application& TestApplication();
