// The sign's character remap and the CP949 to Johab pair conversion.
#include "protocol/code_page.h"

#include <mutex>
#include <string>

#include "model/iconv_converter.h"

namespace {

// Entries the pair list does not name stay 0, the blank sign character; each pair's first byte
// lands at index byte - 0x80.
constexpr std::array<std::uint8_t, 128> BuildRemap() {
  std::array<std::uint8_t, 128> table{};
  constexpr std::uint8_t pairs[][2] = {
      {0x80, 0xFA}, {0x83, 0x9F}, {0x8C, 0xF2}, {0xA2, 0x9B}, {0xA3, 0x9C}, {0xA5, 0x9D}, {0xA9, 0xB8}, {0xAE, 0xA9},
      {0xB5, 0xE6}, {0xBF, 0xA8}, {0xC0, 0xB7}, {0xC1, 0xB5}, {0xC2, 0xB6}, {0xC3, 0xC7}, {0xC4, 0x8E}, {0xC5, 0x8F},
      {0xC6, 0x92}, {0xC7, 0x80}, {0xC8, 0xD4}, {0xCA, 0xD2}, {0xCB, 0xD3}, {0xCC, 0xDF}, {0xCD, 0xD6}, {0xCE, 0xD7},
      {0xCF, 0xD8}, {0xD0, 0xD1}, {0xD1, 0xA5}, {0xD2, 0xE3}, {0xD3, 0xE0}, {0xD4, 0xE2}, {0xD5, 0xE5}, {0xD6, 0x99},
      {0xD9, 0xEB}, {0xDA, 0xE9}, {0xDB, 0xEA}, {0xDC, 0x9A}, {0xDE, 0xE7}, {0xDF, 0xE1}, {0xE0, 0x85}, {0xE1, 0xA0},
      {0xE2, 0x83}, {0xE3, 0xC6}, {0xE4, 0x84}, {0xE5, 0x86}, {0xE6, 0x91}, {0xE7, 0x87}, {0xE8, 0x8A}, {0xE9, 0x82},
      {0xEA, 0x88}, {0xEB, 0x89}, {0xEC, 0x8D}, {0xED, 0xA1}, {0xEE, 0x8C}, {0xEF, 0x8B}, {0xF0, 0xD0}, {0xF1, 0xA4},
      {0xF2, 0x95}, {0xF3, 0xA2}, {0xF4, 0x93}, {0xF5, 0xE4}, {0xF6, 0x94}, {0xF9, 0x97}, {0xFA, 0xA3}, {0xFB, 0x96},
      {0xFC, 0x81}, {0xFD, 0xEC}, {0xFE, 0xE8}, {0xFF, 0x98},
  };
  for (const auto& pair : pairs) table[pair[0] - 0x80] = pair[1];
  return table;
}

// The pairs the conversion knows: lead 0x81..0xC8, trail 0x41..0xFE.
constexpr int kFirstLead = 0x81, kLastLead = 0xC8, kFirstTrail = 0x41, kLastTrail = 0xFE;
// 190 trail values per lead, so the table has 72 rows of 190 entries.
constexpr int kTrails = kLastTrail - kFirstTrail + 1;

bool IsCp949Trail(std::uint8_t byte) {
  return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
}

// Johab code of each pair in the range, 0 where the pair is not a Hangul syllable.
// Built once through iconv.
const std::vector<std::uint16_t>& HangulJohabTable() {
  static std::vector<std::uint16_t> table;
  static std::once_flag built;
  // call_once builds the table once even when several threads ask; if either iconv converter
  // cannot be opened the table stays all zeros and every pair rewrites to two zero bytes.
  std::call_once(built, [] {
    table.assign(static_cast<std::size_t>(kLastLead - kFirstLead + 1) * kTrails, 0);
    IconvConverter toUnicode("UTF-32LE", "CP949");
    IconvConverter toJohab("JOHAB", "UTF-32LE");
    if (!toUnicode.Valid() || !toJohab.Valid()) return;
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
      for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string unicode;
        // A pair that does not decode to exactly one UTF-32 code point keeps 0.
        if (!toUnicode.Convert({pair, 2}, unicode) || unicode.size() != 4) continue;
        const auto byte = [&unicode](int i) {
          return static_cast<std::uint32_t>(static_cast<unsigned char>(unicode[i]));
        };
        // UTF-32LE puts the low byte first.
        const std::uint32_t codePoint = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        // Only the Unicode Hangul syllable block is looked up; every other character keeps 0.
        if (codePoint < 0xAC00 || codePoint > 0xD7A3) continue;
        std::string johab;
        if (!toJohab.Convert(unicode, johab) || johab.size() != 2) continue;
        // Row lead - 0x81, column trail - 0x41; e.g. lead 0x82, trail 0x43 lands at 1*190 + 2 =
        // 192. The Johab pair is stored high byte first.
        table[static_cast<std::size_t>(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] =
            static_cast<std::uint16_t>(static_cast<unsigned char>(johab[0]) << 8 |
                                       static_cast<unsigned char>(johab[1]));
      }
    }
  });
  return table;
}

}  // namespace

const std::array<std::uint8_t, 128> kSignCharacterRemap = BuildRemap();

std::optional<std::uint8_t> WindowsByteOfSignCharacter(std::uint8_t signCharacter) {
  // 0 in the inverse means no byte; entry 0 (for 0x80) is never used by the rewrite, so it is left out.
  static const std::array<std::uint8_t, 256> inverse = [] {
    std::array<std::uint8_t, 256> table{};
    // Walking downward means a lower byte, written later, replaces a higher one with the same sign
    // character; the loop stops at 1 so entry 0 is never read.
    for (std::size_t i = kSignCharacterRemap.size() - 1; i >= 1; --i) {
      table[kSignCharacterRemap[i]] = static_cast<std::uint8_t>(0x80 + i);  // the lowest byte wins
    }
    return table;
  }();
  // For signCharacter 0 this is the lowest byte from 0x81 whose table entry is 0; sign characters
  // no byte produces stay 0 and give none.
  if (inverse[signCharacter] == 0) return std::nullopt;
  return inverse[signCharacter];
}

void ApplySignCharacterRemap(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& byte : bytes) {
    // 0x80 and everything below pass unchanged; e.g. 0x81 is replaced by entry 1.
    if (byte > 0x80) byte = kSignCharacterRemap[byte - 0x80];
  }
}

void ApplyHangulToJohab(std::span<std::uint8_t> bytes) {
  const auto& table = HangulJohabTable();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t lead = bytes[i];
    // Bytes up to 0x80 are single bytes and pass through.
    if (lead <= 0x80) continue;
    // A lone lead becomes one zero, and the byte after it is examined afresh as a possible lead,
    // so pairing restarts there.
    if (i + 1 >= bytes.size() || !IsCp949Trail(bytes[i + 1])) {
      bytes[i] = 0;
      continue;
    }
    const std::uint8_t trail = bytes[i + 1];
    std::uint16_t johab = 0;
    // Leads above 0xC8 or trails below 0x41 are outside the table and give zero; IsCp949Trail
    // already caps the trail at 0xFE, so the column stays within its row.
    if (lead >= kFirstLead && lead <= kLastLead && trail >= kFirstTrail) {
      johab = table[static_cast<std::size_t>(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
    }
    bytes[i] = static_cast<std::uint8_t>(johab >> 8);
    bytes[i + 1] = static_cast<std::uint8_t>(johab & 0xFF);
    // Skips the trail just rewritten.
    ++i;
  }
}

void ConvertCodePage(std::span<std::uint8_t> bytes, int language) {
  // Languages 0..3 remap and 6 converts Hangul; any other value, kUnconvertedLanguage included,
  // leaves the bytes as they are.
  if (language >= 0 && language <= 3) {
    ApplySignCharacterRemap(bytes);
  } else if (language == 6) {
    ApplyHangulToJohab(bytes);
  }
}

Status ConvertCodePage(CommandFile& file, int language) {
  // The whole file is read back, rewritten in memory and replaced; a failed read returns its
  // reason and leaves the file as it was.
  auto bytes = file.ReadBack();
  if (!bytes) return Failure{bytes.Reason()};
  ConvertCodePage(*bytes, language);
  return file.Replace(*bytes);
}
