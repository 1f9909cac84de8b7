// Code page conversions through glibc iconv.
#include "model/text_codec.h"

#include <algorithm>

#include "model/iconv_converter.h"

// Every value up to 3, negative ones included, maps to WINDOWS-1252; 4 maps to GB2312 and every
// value above 4 to BIG5.
const char* CodePageOfLanguage(int language) {
  if (language <= 3) return "WINDOWS-1252";
  if (language == 4) return "GB2312";
  return "BIG5";
}

Result<std::string> EncodeCharacter(std::string_view utf8Character, int language) {
  IconvConverter converter(CodePageOfLanguage(language), "UTF-8");
  if (!converter.Valid()) return Failure{std::string("no converter for ") + CodePageOfLanguage(language)};
  std::string out;
  // An empty result or one longer than two bytes fails too, so a success always fits a Character
  // or DoubleByte entry.
  if (!converter.Convert(utf8Character, out, nullptr) || out.empty() || out.size() > 2) {
    return Failure{std::string("not in code page ") + CodePageOfLanguage(language)};
  }
  return out;
}

namespace {

// Converts utf8 character by character into out; a character the code page cannot hold goes to
// unheld(character), which returns false to stop. False when stopped or without a converter.
template <typename Unheld>
bool EncodeCharacters(std::string_view utf8, int language, std::string& out, Unheld unheld) {
  IconvConverter converter(CodePageOfLanguage(language), "UTF-8");
  if (!converter.Valid()) return false;
  std::string character;
  // Each step converts one UTF-8 sequence. A stray or truncated byte counts as one byte, so
  // damaged input still advances.
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8, at);
    character.clear();
    // The same one-to-two-byte rule as EncodeCharacter decides whether a character is held.
    const bool held =
        converter.Convert(utf8.substr(at, length), character, nullptr) && !character.empty() && character.size() <= 2;
    if (held) {
      out += character;
    } else if (!unheld(utf8.substr(at, length))) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace

std::string EncodeText(std::string_view utf8, int language, std::string_view unencodable) {
  std::string out;
  // The callback always continues, so every unheld character is replaced. Without a converter, the
  // result is empty because the returned bool is ignored.
  EncodeCharacters(utf8, language, out, [&](std::string_view) {
    out += unencodable;
    return true;
  });
  return out;
}

Result<std::string> EncodeTextExactly(std::string_view utf8, int language) {
  std::string out;
  std::string unheld;
  // Records the unheld character and stops at the first one. That character is never empty, which
  // lets an empty value below mean the converter could not be opened.
  if (EncodeCharacters(utf8, language, out, [&](std::string_view character) {
        unheld = character;
        return false;
      })) {
    return out;
  }
  if (unheld.empty()) return Failure{std::string("no converter for ") + CodePageOfLanguage(language)};
  return Failure{"the character \"" + unheld + "\" is not in code page " + CodePageOfLanguage(language)};
}

std::string DecodeToUtf8(std::string_view bytes, int language) {
  // Every code page here keeps ASCII as it is; names and addresses mostly are, and opening a converter
  // costs more than the rest of the conversion.
  if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
    return std::string(bytes);
  }
  IconvConverter converter("UTF-8", CodePageOfLanguage(language));
  std::string out;
  if (!converter.Valid()) return out;
  // When Convert fails, consumed tells how far it got. U+FFFD is appended, that prefix and the one
  // failing byte are skipped, and conversion resumes; the min keeps the skip inside the input.
  while (!bytes.empty()) {
    std::size_t consumed = 0;
    if (converter.Convert(bytes, out, &consumed)) break;
    out += "\xEF\xBF\xBD";
    bytes.remove_prefix(std::min(bytes.size(), consumed + 1));
  }
  return out;
}

// The caller keeps at below text.size().
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  // Leads F0..F7 give 4, E0..EF give 3, F8..FF give 1, C0..DF give 2, and everything else gives 1.
  // For example, "\xE2\x82" at the end of the text falls back to 1 because the sequence runs past
  // the end.
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}
