// Turns a Qt key press into what the editor engine reads: a virtual key code and character bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct KeyTranslation {
  std::uint32_t virtualKey = 0;  // 0 when the key has no code the engine could act on
  std::string characters;        // bytes in the language's code page, one character message each
};

// qtKey is a Qt::Key value, text the key's UTF-8 text. Control characters other
// than Backspace are never typed (Ctrl+letter would otherwise store 0x01..0x1A),
// and a character the code page cannot hold is not typed.
KeyTranslation TranslateKey(int qtKey, std::string_view text, int language);

// Committed input-method text as character bytes in the language's code page.
std::string CharactersOfText(std::string_view text, int language);
