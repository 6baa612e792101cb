#pragma once

#include <QString>
#include <vector>

#include "app/application.h"

// The one application object of a test binary, made at first use. Its error box is replaced
// by a record of the texts (ShownErrors), so that no test waits on a dialog.
Application& TestApplication();
std::vector<QString>& ShownErrors();
