#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The name of an undo step: which action made it. The menus show its text ("Undo Move"), the
// replay of a journal picks the kind of an edit by it, and the journal stores it as one byte,
// so the values keep their numbers: a new name goes at the end.
enum class TStepName : std::uint8_t {
  kCreateLine,
  kCreateEllipse,
  kCreateFilledEllipse,
  kCreateRectangle,
  kCreateFilledRectangle,
  kMove,
  kReshape,
  kRecolour,
  kDelete,
  kRaise,
  kLower,
  kCut,
  kPaste,
  kDuplicate,
  kBringToFront,
  kSendToBack,
  kPictureSize,
};
constexpr std::size_t kStepNameCount = 17;

// The English text of `name` ("Create line"), the one the app translates; it lives as long as
// the program.
const char* StepNameText(TStepName name);
// The name whose English text is `text`; none for any other text. Journals of the formats
// before 3 store a step's name as its text.
std::optional<TStepName> StepNameOfText(std::string_view text);
// The name stored as `value`; none for a value no name has.
std::optional<TStepName> StepNameOfValue(std::uint8_t value);
