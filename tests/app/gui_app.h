#pragma once

#include <QString>
#include <vector>

#include "app/application.h"

// The one application object of a test binary, made at first use. Before it is made, HOME and
// every XDG folder are pointed at a fresh temporary folder, so that no test reads or writes
// the real home. Its error box is replaced
// by a record of the texts (ShownErrors), so that no test waits on a dialog.
Application& TestApplication();
std::vector<QString>& ShownErrors();
