#pragma once
// The text-input side of the window layer, for the input-method layer (platform/imm).
#include <string>

namespace tzp {
namespace win {

// Turns entered text (SDL's text input) on or off; SDL follows at the next pump on the
// video thread. The state before.
bool SetTextInput(bool on);
bool TextInputOn();
// The input method's current composition (empty while none).
std::u16string Composition();
// The key's character under the current keyboard layout (its SDL keycode, unshifted) when
// it differs from the US one, as of its last key-down; else 0.
wchar_t LayoutChar(int vk);
// The character a key gives under the US layout without modifiers, or 0.
wchar_t UsCharOfKey(int vk);
// The same with Shift held, or 0.
wchar_t ShiftedUsCharOfKey(int vk);

}  // namespace win
}  // namespace tzp
