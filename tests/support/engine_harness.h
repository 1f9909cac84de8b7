// An editor engine on a recording host, with a short notation for entries and keystrokes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "preview/preview_planes.h"
#include "tests/support/temp_folder.h"
#include "writer/engine/edit_host.h"
#include "writer/engine/edit_sign.h"
#include "writer/engine/entry_clipboard.h"

// Records what the engine asks of its window, in order.
class RecordingHost : public EditHost {
 public:
  struct CaretDraw {
    std::int32_t x;
    std::int32_t y;
    CaretColour colour;
  };

  void DrawCaret(std::int32_t x, std::int32_t y, CaretColour colour) override { carets.push_back({x, y, colour}); }
  void PostCaretMoved() override { posts.push_back(kCaretMovedMessage); }
  void PostModeChanged() override { posts.push_back(kModeChangedMessage); }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void ShowView(const EditView&) override { ++views; }

  void Clear() { *this = RecordingHost(); }
  int Posts(int message) const;

  std::vector<CaretDraw> carets;
  std::vector<int> posts;
  std::vector<std::string> messages;
  int views = 0;
};

// Entry notation: "{3001}" a code, "\n" a line break, "<B0A1>" a double-byte
// character, "|5|" an entry of the unknown kind 5, any other byte a character.
std::vector<MessageEntry> Entries(std::string_view notation);
std::string Notation(std::span<const MessageEntry> entries);
// unit, times times over.
std::string Repeat(std::string_view unit, int times);
// 26 rows: "a", line break, "b", line break, ... "z".
std::string Letters();

// Keystroke script: "[Enter]", "[Space]", "[PgUp]", "[PgDn]", "[End]", "[Home]",
// "[Left]", "[Up]", "[Right]", "[Down]", "[Ins]", "[Del]", "[Shift]", "[Esc]" are
// key-down messages, "[BS]" the Backspace character; any other byte is a character message.
// A key name after "S-" is pressed with Shift, after "C-" with Ctrl, after "CS-" with both: "[S-Left]".
std::vector<KeyMessage> Keystrokes(std::string_view script);

// Shared state and one engine, as an editor window holds them.
struct EngineHarness {
  explicit EngineHarness(int language = 0);

  // Loads the entries of notation through a message file, cursor at 0; what the
  // load reported is kept in loadMessages and the host starts afresh.
  void Load(std::string_view notation);
  void Load(std::span<const MessageEntry> entries);
  // Runs a script; returns how many messages were handled.
  int Type(std::string_view script);
  std::string Text() const { return Notation(engine->Model().Entries()); }

  TempFolder folder;
  Settings settings;
  PreviewPlanes planes;
  EntryClipboard clipboard;
  RecordingHost host;
  std::vector<std::string> loadMessages;
  std::unique_ptr<EditSign> engine;
};
