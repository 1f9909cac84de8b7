// The running style of the preview: font index and colour index of each character.
#pragma once

#include <cstdint>

#include "model/message_entry.h"
#include "model/vxm48_sign.h"

// Colour indices of a style's low nibble; 6, 7, 9 and 11..14 light nothing.
enum PreviewColour : int {
  kAutoColour = 0,  // shown red
  kRed = 1,
  kGreen = 2,
  kRedAndGreen = 3,
  kRainbow = 4,          // top band red, middle both, bottom green
  kRainbowReversed = 5,  // top band green, middle both, bottom red
  kGreenShadowRed = 8,
  kRedShadowGreen = 10,
  kMix = 15,  // successive characters red, green, both
};

// A style byte: high nibble font index, low nibble colour index. Both start at 0.
inline int FontOfStyle(std::uint8_t style) { return style >> 4; }
inline int ColourOfStyle(std::uint8_t style) { return style & 0x0F; }
inline std::uint8_t WithColour(std::uint8_t style, int colour) {
  return static_cast<std::uint8_t>((style & 0xF0) | (colour & 0x0F));
}

// The style after entry: a font code replaces the font nibble, a colour code
// the colour nibble; every other entry leaves the style as it is.
std::uint8_t NextStyle(std::uint8_t style, const MessageEntry& entry);

// The running style in force at entry index (0 at the start of the message): the same as applying
// NextStyle from entry 0, found by walking back to the last font code and the last colour code.
std::uint8_t StyleAt(const VXM48_SIGN& model, std::int32_t index);

// The colour a character is drawn in: the mix colour becomes red, green or
// both by the character's place in the row; any other colour stays.
int ColourForCharacter(int colour, int characterIndex);
