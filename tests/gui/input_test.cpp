// Translation of Qt input into the controls' terms.
#include "platform/qt/input.h"

#include <gtest/gtest.h>

namespace {

// The keypad modifier matters only for some keys: 0 gives 48 on the main row but 96 on the keypad,
// and minus 189 against 109, while Delete stays 46 on both. Shift and Ctrl held with a key leave
// its code alone.
TEST(VirtualKey, KeysTakeTheirWindowsCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    // 0 means that the key has no code, as the Qt::Key_unknown row expects.
    std::uint16_t code;
  };
  const Case cases[] = {
      {Qt::Key_Delete, {}, 46},
      {Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier, 46},
      {Qt::Key_A, {}, 65},
      {Qt::Key_Z, Qt::ShiftModifier, 90},
      {Qt::Key_0, {}, 48},
      {Qt::Key_0, Qt::KeypadModifier, 96},
      {Qt::Key_9, Qt::KeypadModifier, 105},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
      {Qt::Key_Minus, Qt::KeypadModifier, 109},
      {Qt::Key_Minus, {}, 189},
      {Qt::Key_Delete, Qt::KeypadModifier, 46},
      {Qt::Key_F1, {}, 112},
      {Qt::Key_F12, {}, 123},
      {Qt::Key_Backspace, {}, 8},
      {Qt::Key_Tab, {}, 9},
      {Qt::Key_Return, {}, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Escape, {}, 27},
      {Qt::Key_Space, {}, 32},
      {Qt::Key_Left, {}, 37},
      {Qt::Key_Down, {}, 40},
      {Qt::Key_Insert, {}, 45},
      {Qt::Key_Shift, Qt::ShiftModifier, 16},
      {Qt::Key_Control, Qt::ControlModifier, 17},
      {Qt::Key_BracketRight, {}, 221},
      {Qt::Key_unknown, {}, 0},
  };
  // EXPECT lets the remaining rows run after a mismatch, so the message has to name the key.
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyOf(c.key, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.key;
}

TEST(ShiftState, ModifiersAndButtonsMapOneToOne) {
  EXPECT_EQ(ShiftStateOf({}, {}), 0);
  // The keypad modifier adds no flag of its own, so only Shift and the left button remain.
  EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::KeypadModifier, Qt::LeftButton), ssShift | ssLeft);
  EXPECT_EQ(ShiftStateOf(Qt::AltModifier | Qt::ControlModifier, Qt::RightButton | Qt::MiddleButton),
            ssAlt | ssCtrl | ssRight | ssMiddle);
  EXPECT_EQ(MouseButtonOf(Qt::LeftButton), mbLeft);
  EXPECT_EQ(MouseButtonOf(Qt::RightButton), mbRight);
  EXPECT_EQ(MouseButtonOf(Qt::MiddleButton), mbMiddle);
  // A button without a counterpart gives an empty optional, not one of the three buttons.
  EXPECT_EQ(MouseButtonOf(Qt::BackButton), std::nullopt);
}

}  // namespace
