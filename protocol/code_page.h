// Character bytes rewritten for the sign: the Windows-1252 remap table and the
// Hangul conversion from code page 949 to Johab.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/result.h"
#include "protocol/command_file.h"

// Sign character for Windows-1252 byte 0x80 + i. Unlisted characters are 0 (blank).
// Entry 0 (for 0x80) is used only by the preview; the rewrite leaves 0x80 as it is.
extern const std::array<std::uint8_t, 128> kSignCharacterRemap;

// The preview's lookup: every byte of 0x80 or above goes through the table.
inline std::uint8_t SignCharacterForPreview(std::uint8_t byte) {
  return byte >= 0x80 ? kSignCharacterRemap[byte - 0x80] : byte;
}

// The Windows-1252 byte (0x81 and above) that the rewrite turns into signCharacter: the
// reading back of a rewritten byte. For 0 (an unmapped character, a blank) the
// first byte the table leaves unmapped; none for a sign character no byte becomes.
std::optional<std::uint8_t> WindowsByteOfSignCharacter(std::uint8_t signCharacter);

// Every byte above 0x80 is replaced through the remap table.
void ApplySignCharacterRemap(std::span<std::uint8_t> bytes);

// Code page 949 pairs to Johab: Hangul syllables become their Johab bytes;
// any other pair becomes two zero bytes. A lead byte without a usable trail
// byte (the end of the data, or a byte CP949 never uses as a trail, which keeps
// the framing and checkpoints intact) becomes one zero byte.
void ApplyHangulToJohab(std::span<std::uint8_t> bytes);

// A language value whose rewrite changes nothing: the bytes go as the encoder wrote them.
inline constexpr int kUnconvertedLanguage = -1;

// Panel Writer's rewrite for its language setting: 0..3 remap, 6 Hangul, others unchanged.
void ConvertCodePage(std::span<std::uint8_t> bytes, int language);

// Rewrites a command file in place, all of it.
Status ConvertCodePage(CommandFile& file, int language);
