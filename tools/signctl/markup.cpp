// Turning signctl markup into message entries.
#include "tools/signctl/markup.h"

#include <cstdio>
#include <string>

#include "model/picture_record.h"
#include "model/settings.h"
#include "model/text_codec.h"

namespace {

// Turns a 0-based character index into a 1-based position, so index 0 gives "at position 1".
std::string Position(std::size_t characterIndex) { return "at position " + std::to_string(characterIndex + 1); }

// Characters (not bytes) in UTF-8 text, for positions after a path.
std::size_t Utf8Length(std::string_view text) {
  std::size_t characters = 0;
  // Advances by the length of each UTF-8 sequence, so each multi-byte character counts once.
  for (std::size_t at = 0; at < text.size(); at += Utf8SequenceLength(text, at)) ++characters;
  return characters;
}

bool IsCodeMarkup(std::string_view text, std::size_t at) {
  // The size check comes first so no index reads past the end; "{3001}" matches, while "{301}x"
  // fails because position 5 is not '}'.
  if (at + 6 > text.size() || text[at + 5] != '}') return false;
  for (std::size_t i = 1; i <= 4; ++i) {
    if (text[at + i] < '0' || text[at + i] > '9') return false;
  }
  return true;
}

constexpr std::string_view kPictureMarkup = "{pic:";

}  // namespace

// at is a byte offset into the markup, and character counts characters for error positions; the
// loop adds one character per token, and the branches add the rest of a longer token.
Result<std::vector<MessageEntry>> EntriesFromMarkup(std::string_view markup, int language,
                                                    const PicturePlacer& placePicture) {
  std::vector<MessageEntry> entries;
  std::size_t character = 0;
  for (std::size_t at = 0; at < markup.size(); ++character) {
    const char c = markup[at];
    if (c == '{') {
      // "{{" gives a single '{' entry and counts as two characters.
      if (at + 1 < markup.size() && markup[at + 1] == '{') {
        entries.push_back(MakeCharacterEntry('{'));
        at += 2;
        ++character;
      } else if (IsCodeMarkup(markup, at)) {
        entries.push_back(MakeCodeEntry(markup.substr(at + 1, 4)));
        // A code takes six characters: one counted by the loop and five added here.
        at += 6;
        character += 5;
      } else if (markup.substr(at).starts_with(kPictureMarkup)) {
        // The path ends at the first '}', so a path cannot contain '}'; an unclosed tag or an
        // empty path is malformed.
        const std::size_t close = markup.find('}', at);
        const std::size_t start = at + kPictureMarkup.size();
        if (close == std::string_view::npos || close == start) {
          return Failure{"malformed '{' " + Position(character) + ": expected {pic:PATH}"};
        }
        const std::string path(markup.substr(start, close - start));
        // Without a placer, any picture markup is an error.
        if (!placePicture) return Failure{"a picture " + Position(character) + " cannot be placed here"};
        const Result<int> slot = placePicture(path);
        if (!slot) return Failure{slot.Reason()};
        // The slot the placer returns becomes that slot's picture code entry at this place in the
        // text.
        entries.push_back(MakeCodeEntry(PictureCodeOfSlot(*slot)));
        // Counts the whole tag in characters minus the one the loop adds, so "{pic:a.png}", 11
        // characters, adds 10.
        character += Utf8Length(markup.substr(at, close + 1 - at)) - 1;
        at = close + 1;
      } else {
        return Failure{"malformed '{' " + Position(character) + ": expected {NNNN} with four digits, {pic:PATH} or {{"};
      }
    } else if (c == '\r' || c == '\n') {
      // CR LF, LF and a lone CR each end one line.
      entries.push_back(MakeLineBreakEntry());
      // CR LF makes one line break but counts as two characters; a lone CR or LF counts as one.
      const bool crlf = c == '\r' && at + 1 < markup.size() && markup[at + 1] == '\n';
      at += crlf ? 2 : 1;
      character += crlf ? 1 : 0;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
      return Failure{std::string("control character ") + code + " " + Position(character) + " cannot be stored"};
    } else {
      // One UTF-8 sequence is encoded in the language's code page: a two-byte result is kept only
      // for a Chinese language, as a double-byte entry; a one-byte result is a character entry;
      // anything else is an error.
      const std::size_t length = Utf8SequenceLength(markup, at);
      const std::string_view sequence = markup.substr(at, length);
      const auto bytes = EncodeCharacter(sequence, language);
      if (!bytes) {
        return Failure{"character \"" + std::string(sequence) + "\" " + Position(character) + " is " + bytes.Reason()};
      }
      const auto first = static_cast<std::uint8_t>((*bytes)[0]);
      if (bytes->size() == 2 && IsChineseLanguage(language)) {
        entries.push_back(MakeDoubleByteEntry(first, static_cast<std::uint8_t>((*bytes)[1])));
      } else if (bytes->size() == 1) {
        entries.push_back(MakeCharacterEntry(first));
      } else {
        return Failure{"character \"" + std::string(sequence) + "\" " + Position(character) + " needs two bytes"};
      }
      at += length;
    }
  }
  return entries;
}
