// Turns a Qt key press into what the editor engine reads: a virtual key code and character bytes.
#include "writer/shell/key_translation.h"

#include <Qt>
#include <array>
#include <utility>

#include "model/text_codec.h"
#include "writer/engine/edit_sign.h"

namespace {

// Return and Enter both give kKeyEnter. No Qt key appears twice, so the loop's match is the only
// match.
constexpr std::array<std::pair<int, std::uint32_t>, 16> kVirtualKeys{{
    {Qt::Key_Return, kKeyEnter},
    {Qt::Key_Enter, kKeyEnter},
    {Qt::Key_Shift, kKeyShift},
    {Qt::Key_Control, kKeyCtrl},
    {Qt::Key_Escape, kKeyEsc},
    {Qt::Key_Space, kKeySpace},
    {Qt::Key_PageUp, kKeyPageUp},
    {Qt::Key_PageDown, kKeyPageDown},
    {Qt::Key_End, kKeyEnd},
    {Qt::Key_Home, kKeyHome},
    {Qt::Key_Left, kKeyLeft},
    {Qt::Key_Up, kKeyUp},
    {Qt::Key_Right, kKeyRight},
    {Qt::Key_Down, kKeyDown},
    {Qt::Key_Insert, kKeyInsert},
    {Qt::Key_Delete, kKeyDelete},
}};

}  // namespace

std::string CharactersOfText(std::string_view text, int language) {
  std::string printable(text);
  // Only bytes below 0x20 are removed. Every byte of a multi-byte UTF-8 character is 0x80 or
  // above, so these are just the ASCII control characters.
  std::erase_if(printable, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return EncodeText(printable, language, "");
}

KeyTranslation TranslateKey(int qtKey, std::string_view text, int language) {
  KeyTranslation translation;
  for (const auto& [key, virtualKey] : kVirtualKeys) {
    if (key == qtKey) translation.virtualKey = virtualKey;
  }
  // Backspace gives the single backspace byte and takes none of the key's text. Other keys keep
  // any virtual code found in the table.
  if (qtKey == Qt::Key_Backspace) {
    translation.characters = std::string(1, static_cast<char>(kCharBackspace));
  } else if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    // Example: Qt::Key_A is 0x41, so the letter A gives 0x41 whatever its case or modifiers.
    translation.virtualKey = static_cast<std::uint32_t>(qtKey);  // Qt's letter keys share the Windows codes 0x41..0x5A
  } else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    translation.virtualKey = static_cast<std::uint32_t>(qtKey);  // and so do the digits 0x30..0x39
  }
  // The key's text is encoded for every key except Backspace. A key whose text is only control
  // characters gives no characters.
  if (qtKey != Qt::Key_Backspace) translation.characters = CharactersOfText(text, language);
  return translation;
}
