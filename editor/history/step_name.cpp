/*
 * Converts step names to their English texts and back, and byte values to names, with the
 * enumerator's number as the index into one table of texts.
 */
#include "editor/history/step_name.h"

#include <iterator>

// lupdate offers the texts of this table for translation (context EditorText, as the app
// translates them); outside Qt the mark is only the text.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

// In the order of TStepName.
constexpr const char* kStepNameTexts[] = {
    QT_TRANSLATE_NOOP("EditorText", "Create line"),
    QT_TRANSLATE_NOOP("EditorText", "Create ellipse"),
    QT_TRANSLATE_NOOP("EditorText", "Create filled ellipse"),
    QT_TRANSLATE_NOOP("EditorText", "Create rectangle"),
    QT_TRANSLATE_NOOP("EditorText", "Create filled rectangle"),
    QT_TRANSLATE_NOOP("EditorText", "Move"),
    QT_TRANSLATE_NOOP("EditorText", "Reshape"),
    QT_TRANSLATE_NOOP("EditorText", "Recolour"),
    QT_TRANSLATE_NOOP("EditorText", "Delete"),
    QT_TRANSLATE_NOOP("EditorText", "Raise"),
    QT_TRANSLATE_NOOP("EditorText", "Lower"),
    QT_TRANSLATE_NOOP("EditorText", "Cut"),
    QT_TRANSLATE_NOOP("EditorText", "Paste"),
    QT_TRANSLATE_NOOP("EditorText", "Duplicate"),
    QT_TRANSLATE_NOOP("EditorText", "Bring to Front"),
    QT_TRANSLATE_NOOP("EditorText", "Send to Back"),
    QT_TRANSLATE_NOOP("EditorText", "Picture Size"),
};
// Together these catch a name added without its text or a stale count: kPictureSize is 16, and 16
// + 1 is 17. Two texts in the wrong order would still compile.
static_assert(std::size(kStepNameTexts) == kStepNameCount);
static_assert(static_cast<std::size_t>(TStepName::kPictureSize) + 1 == kStepNameCount);

}  // namespace

// The index is not checked, so a name read from a byte must come through StepNameOfValue.
const char* StepNameText(TStepName name) { return kStepNameTexts[static_cast<std::size_t>(name)]; }

std::optional<TStepName> StepNameOfText(std::string_view text) {
  // The whole text must match, case included: "Move" is found at 5, which is kMove.
  for (std::size_t i = 0; i < kStepNameCount; ++i)
    if (text == kStepNameTexts[i]) return static_cast<TStepName>(i);
  return std::nullopt;
}

std::optional<TStepName> StepNameOfValue(std::uint8_t value) {
  // 16 is the last value accepted; a cast without this test could index past the table later.
  if (value >= kStepNameCount) return std::nullopt;
  return static_cast<TStepName>(value);
}
