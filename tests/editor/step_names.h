#pragma once

#include <optional>
#include <string>

#include "editor/history/step_name.h"

// The English text of a step's name as the menus would show it; "" for no step.
inline std::string NameText(std::optional<TStepName> name) {
  return name ? StepNameText(*name) : "";
}
