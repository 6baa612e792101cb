#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

#include "platform/controls/object.h"

// Translation of Qt's input values into the controls' terms.

// The modifier keys and pointer buttons held, as the handlers expect them.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The pointer button a press or release is about; none for the extra buttons.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button);

// The Windows virtual-key code of a Qt key (Delete is 46, "A" is 65, F1 is 112), so that the
// handlers see the codes they are written for; 0 for a key that has no such code. Keys of
// the numeric keypad take the keypad codes.
std::uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
