// The face's dots for bytes received over a pseudo-terminal equal the preview's dots for the same message, row and
// size.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "preview/preview_text.h"
#include "preview/row_layout.h"
#include "protocol/termios_port.h"
#include "protocol/writer_transmission.h"
#include "tests/support/preview_test_support.h"
#include "tests/support/pty_sign.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"
#include "tools/virtualsign/sign_player.h"

namespace {

// Only the sign's height, width and language are set and everything else keeps the Settings
// defaults, so the player and the preview below get identical settings for each case.
Settings Face(int height, int width, int language) {
  Settings face;
  face.SignHeight = height;
  face.SignWidth = width;
  face.Language = language;
  return face;
}

// Sends model as Panel Writer does and returns what the sign then holds.
SignState SendToPtySign(const VXM48_SIGN& model, int language, const TempFolder& folder) {
  // A new pseudo-terminal sign is made on every call, so each case starts from an empty sign
  // state; an empty device path means the terminal did not open, and the send below would then
  // fail too.
  PtySign sign;
  EXPECT_FALSE(sign.DevicePath().empty());
  TermiosPort port(DefaultComPorts());
  // COM1 is mapped to the pseudo-terminal, so the writer's transmission on port 1 reaches this
  // sign.
  port.MapPort(1, sign.DevicePath());
  WriterSend request;
  request.language = language;
  request.commandFolder = folder.Path();
  RecordingObserver observer;
  const RunResult result = SendFromWriter(port, model, request, observer);
  // On failure, the send's reason is printed next to the case name from SCOPED_TRACE.
  EXPECT_TRUE(result.AllAccepted()) << result.reason;
  // The closing sequence command is written without a checkpoint: wait until the sign has read it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The loop polls every 5 ms for at most 5 s; if the sequence never arrives, the state returned
  // lacks it and the comparisons fail, rather than the test hanging.
  while (sign.State().Sequence() != "Z" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return sign.State();
}

// A single comparison: how to build the message, the language used both for the send and for the
// face, the sign's size, the row compared, and whether the preview draws pictures.
struct PreviewCase {
  const char* name;
  // This is a factory rather than a model, so each pass of the loop builds a fresh message from
  // scratch.
  std::function<std::unique_ptr<VXM48_SIGN>()> message;
  int language;
  int height, width;
  int row;  // the editor row compared; every row of these messages is a page of its own
  bool pictures = false;
};

// Built once and shared by the cases that need a row break.
const MessageEntry kLineBreak = MakeLineBreakEntry();

TEST(FaceEqualsPreview, ForTextsFontsColoursDoubleByteCharactersAndAPicture) {
  const PreviewCase cases[] = {
      {"sans serif 7 in red on 7 x 60",
       [] {
         return MakeMessage({3000, "Hello"});
       },
       0, 7, 60, 0},
      {"wide, serif and amber on 16 x 120",
       [] {
         return MakeMessage({2001, 3001, "Wide", 2004, 3002, "Serif", 3003, "Lt"});
       },
       0, 16, 120, 0},
      {"sans serif 16 rainbow on 16 x 96",
       [] {
         return MakeMessage({2006, 3008, "Big"});
       },
       0, 16, 96, 0},
      {"serif 16 mix on 32 x 128",
       [] {
         return MakeMessage({2007, 3010, "Mixed"});
       },
       0, 32, 128, 0},
      {"double with a shadow on 7 x 80",
       [] {
         return MakeMessage({2002, 3004, "Dbl"});
       },
       0, 7, 80, 0},
      {"accents through the remap table on 8 x 61",
       [] {
         return MakeMessage(
             {"Caf", MakeCharacterEntry(0xE9), MakeCharacterEntry(0xC7), " ", MakeCharacterEntry(0xA1), "!"});
       },
       0, 8, 61, 0},
      {"the second row of three on 7 x 60",
       [] {
         return MakeMessage({"One", kLineBreak, "Two", kLineBreak, "Three"});
       },
       0, 7, 60, 1},
      {"GB2312 in Simplified Chinese on 16 x 64",
       [] {
         return MakeMessage({3001, MakeDoubleByteEntry(0xB0, 0xA1), MakeDoubleByteEntry(0xC4, 0xE3), "A"});
       },
       4, 16, 64, 0},
      {"Big5 in Traditional Chinese, a trail byte that is ']' included, on 16 x 64",
       [] {
         return MakeMessage({MakeDoubleByteEntry(0xA4, 0x40), MakeDoubleByteEntry(0xA5, 0x5D)});
       },
       5, 16, 64, 0},
      {"a picture between characters on 16 x 96", [] { return MessageWithPictures("Pic", {2}, 12, 20); }, 0, 16, 96, 0,
       true},
  };
  // One folder serves every case as the writer's command folder.
  TempFolder folder;
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto model = c.message();
    const Settings face = Face(c.height, c.width, c.language);

    // A new player per case, loaded with what the pseudo-terminal sign holds after the real
    // transmission.
    SignPlayer player(face);
    player.Load(SendToPtySign(*model, c.language, folder));
    // Pages without an action hold for three seconds each.
    const FaceFrame frame = player.FrameAt(c.row * kHoldMs + 1, CalendarTime{2025, 3, 5, 14, 7, 3});

    // Rows are laid out with the same Chinese flag the language gives the send, so the row's start
    // and end match the page the sign shows.
    RowLayout layout;
    layout.Rebuild(*model, IsChineseLanguage(c.language));
    PreviewPlanes preview;
    SignExtras extras;
    extras.pictures = c.pictures;
    (void)BuildPreview(*model, layout.Starts()[static_cast<std::size_t>(c.row)], layout.RowEnd(c.row, model->Count()),
                       face, preview, extras);
    // A dark preview would make both sides trivially equal, so at least one lit dot is required
    // first.
    ASSERT_TRUE(AnyLit(preview.RedPlane) || AnyLit(preview.GreenPlane));
    // The text form gives a readable diff and the frame's note on failure; the plane comparisons
    // after it check every byte.
    EXPECT_EQ(PreviewText(frame.planes, c.height, c.width), PreviewText(preview, c.height, c.width)) << frame.note;
    EXPECT_EQ(frame.planes.RedPlane, preview.RedPlane);
    EXPECT_EQ(frame.planes.GreenPlane, preview.GreenPlane);
  }
}

}  // namespace
