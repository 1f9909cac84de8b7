// The recording host, the entry and keystroke notations and the engine harness.
#include "tests/support/engine_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "model/message_file.h"

// Counts the entries of posts equal to the given message id, so two caret moves and one mode
// change give Posts(kCaretMovedMessage) == 2.
int RecordingHost::Posts(int message) const {
  return static_cast<int>(std::count(posts.begin(), posts.end(), message));
}

namespace {

// Digits and uppercase letters are mapped directly; every other byte is read as a lowercase
// letter, so 'b' gives 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

}  // namespace

std::vector<MessageEntry> Entries(std::string_view notation) {
  std::vector<MessageEntry> entries;
  for (std::size_t i = 0; i < notation.size(); ++i) {
    const char c = notation[i];
    // A code needs exactly four bytes between the braces: for "{3001}" starting at i, the '}' sits
    // at i + 5, so i + 1 to i + 4 become the code. A brace with no closing brace four bytes on
    // falls through to a plain character entry.
    if (c == '{' && i + 5 < notation.size() && notation[i + 5] == '}') {
      entries.push_back(MakeCodeEntry(notation.substr(i + 1, 4)));
      i += 5;
    } else if (c == '<' && i + 5 < notation.size() && notation[i + 5] == '>') {
      // "<B0A1>" gives the bytes 0xB0 and 0xA1: B * 16 + 0 = 176, and A * 16 + 1 = 161.
      entries.push_back(
          MakeDoubleByteEntry(static_cast<std::uint8_t>(HexDigit(notation[i + 1]) * 16 + HexDigit(notation[i + 2])),
                              static_cast<std::uint8_t>(HexDigit(notation[i + 3]) * 16 + HexDigit(notation[i + 4]))));
      // Moves i onto the closing mark, so the loop's ++i resumes just past it; the same holds for
      // the other bracketed forms.
      i += 5;
    } else if (c == '|' && i + 2 < notation.size() && notation[i + 2] == '|') {
      // Only the single byte between the bars is read, as a digit, so "|5|" gives kind 5 with no
      // content and only kinds 0 to 9 can be written.
      entries.push_back({static_cast<std::uint8_t>(notation[i + 1] - '0'), {}});
      i += 2;
    } else if (c == '\n') {
      entries.push_back(MakeLineBreakEntry());
    } else {
      entries.push_back(MakeCharacterEntry(static_cast<std::uint8_t>(c)));
    }
  }
  return entries;
}

// Writes entries in the notation Entries reads, so text with uppercase hex reads back unchanged; a
// kind not matched here is printed as its number between bars.
std::string Notation(std::span<const MessageEntry> entries) {
  std::string text;
  char buffer[16];
  for (const MessageEntry& entry : entries) {
    if (entry.Is(EntryKind::Character)) {
      text.push_back(static_cast<char>(entry.content[0]));
    } else if (entry.Is(EntryKind::DoubleByte)) {
      // Both bytes go out as four uppercase hex digits; "<B0A1>" and its terminator fit in the
      // 16-byte buffer.
      std::snprintf(buffer, sizeof buffer, "<%02X%02X>", entry.content[0], entry.content[1]);
      text += buffer;
    } else if (entry.Is(EntryKind::Code)) {
      text += '{';
      text.append(entry.content.begin(), entry.content.end());
      text += '}';
    } else if (entry.Is(EntryKind::LineBreak)) {
      text.push_back('\n');
    } else {
      std::snprintf(buffer, sizeof buffer, "|%d|", entry.kind);
      text += buffer;
    }
  }
  return text;
}

std::vector<KeyMessage> Keystrokes(std::string_view script) {
  static const std::map<std::string_view, std::uint32_t> kKeys{
      {"Enter", kKeyEnter}, {"Space", kKeySpace}, {"PgUp", kKeyPageUp}, {"PgDn", kKeyPageDown}, {"End", kKeyEnd},
      {"Home", kKeyHome},   {"Left", kKeyLeft},   {"Up", kKeyUp},       {"Right", kKeyRight},   {"Down", kKeyDown},
      {"Ins", kKeyInsert},  {"Del", kKeyDelete},  {"Shift", kKeyShift}, {"Esc", kKeyEsc},
  };
  std::vector<KeyMessage> messages;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '[') {
      // The name runs up to the next ']' after the '[', so "[S-Left]" gives the name "S-Left".
      const std::size_t close = script.find(']', i);
      std::string_view name = script.substr(i + 1, close - i - 1);
      // "S-" holds Shift, "C-" Ctrl, "CS-" both.
      const std::size_t dash = name.find('-');
      // "S-Left" splits at its first dash into modifiers "S" and name "Left"; with no dash the
      // modifiers stay empty and the name is used whole.
      const std::string_view modifiers = dash == std::string_view::npos ? "" : name.substr(0, dash);
      if (dash != std::string_view::npos) name.remove_prefix(dash + 1);
      if (name == "BS") {
        messages.push_back({KeyMessageKind::Character, kCharBackspace});
      } else {
        const auto key = kKeys.find(name);
        // An unknown name marks the test as failed but adds no message, and the rest of the script
        // still runs.
        if (key == kKeys.end())
          ADD_FAILURE() << "unknown key " << name;
        else
          messages.push_back({KeyMessageKind::KeyDown, key->second, modifiers.find('S') != std::string_view::npos,
                              modifiers.find('C') != std::string_view::npos});
      }
      // Moves i onto the ']' so the loop's ++i continues with the byte after it.
      i = close;
    } else {
      messages.push_back({KeyMessageKind::Character, static_cast<std::uint8_t>(script[i])});
    }
  }
  return messages;
}

// Every harness gets a 16 by 96 sign; only the language differs.
EngineHarness::EngineHarness(int language) {
  settings.Language = language;
  settings.SignHeight = 16;
  settings.SignWidth = 96;
  engine = std::make_unique<EditSign>(host, EditShared{settings, planes, clipboard}, folder.Path());
}

void EngineHarness::Load(std::string_view notation) { Load(Entries(notation)); }

// Entries reach the engine through a real file: they go into a fresh model, which must take every
// one of them, are saved as seed.msg and are then loaded by the engine.
void EngineHarness::Load(std::span<const MessageEntry> entries) {
  auto model = std::make_unique<VXM48_SIGN>();
  ASSERT_EQ(model->InsertEntries(0, entries), static_cast<std::int32_t>(entries.size()));
  const auto path = folder / "seed.msg";
  ASSERT_TRUE(SaveMessageFile(*model, path));
  // Clearing before the load leaves loadMessages with only what the load showed; clearing again
  // afterwards leaves the host holding only what later calls cause.
  host.Clear();
  ASSERT_TRUE(engine->LoadFile(path));
  loadMessages = host.messages;
  host.Clear();
}

int EngineHarness::Type(std::string_view script) {
  int handled = 0;
  // "ab[Enter]" is three messages, so a result of 3 means the engine handled all of them.
  for (const KeyMessage& message : Keystrokes(script)) handled += engine->HandleKeyMessage(message) ? 1 : 0;
  return handled;
}

std::string Repeat(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

std::string Letters() {
  std::string text;
  for (char c = 'a'; c <= 'z'; ++c) {
    text += c;
    // No line break follows 'z', so the text has 26 rows, 25 breaks and 51 bytes.
    if (c != 'z') text += '\n';
  }
  return text;
}
