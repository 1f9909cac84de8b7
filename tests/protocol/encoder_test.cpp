// Entry streams and pictures to command bytes, in both programs' variants.
#include "protocol/encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "protocol/command_file.h"

namespace {

// The bytes are copied one for one, so embedded 0x1F and high bytes compare exactly.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The writer target appends this closing command after all blocks, with the sign ID in place of
// 00.
const std::string kClosing = "]!Z00]\"E.  Z]$]$";

// The text block of Panel Writer for Sign ID 00 around a translated body.
std::string WriterTextBlock(const std::string& body) { return "]!Z00]\"AZ" + body + "]$]$\x1F"; }

std::unique_ptr<VXM48_SIGN> MessageOf(std::initializer_list<MessageEntry> entries) {
  auto model = std::make_unique<VXM48_SIGN>();
  for (const MessageEntry& e : entries) model->AppendEntry(e);
  return model;
}

// Even an empty message sends a text block with an empty body, followed by the closing. ID 0xAB
// shows as "AB" in both headers.
TEST(Encoder, EmptyMessage) {
  auto model = MessageOf({});
  EXPECT_EQ(AsText(EncodeMessage(*model, WriterTarget(0))), WriterTextBlock("") + kClosing);
  EXPECT_EQ(AsText(EncodeMessage(*model, WriterTarget(0xAB))), "]!ZAB]\"AZ]$]$\x1F]!ZAB]\"E.  Z]$]$");
}

// Each code is sent alone through both targets. The variants differ only where a '0' and a space
// trade places (1000, 1001, 1040, 4016) and for picture calls. The writer names slot n by 'a' + n,
// so 6002 gives 'c' and 6025 gives 'z'; the scheduler asks its label function instead. Unknown
// codes such as 5020, 1100 and 8000 come out as their four digits.
TEST(Encoder, EveryCodeFamilyInBothVariants) {
  struct Case {
    int code;
    const char* writer;
    const char* scheduler;
  };
  const Case cases[] = {
      {1001, "]; c", "];0c"},   {1000, "];0c", "]; c"}, {1040, "];0m", "]; m"},   {1014, "];\"e", "];\"e"},
      {1063, "];&n7", "];&n7"}, {1099, "];&o", "];&o"}, {4035, "];&n8", "];&n8"}, {4016, "];0nW ", "]; nW "},
      {2000, "]:A", "]:A"},     {2006, "]:H", "]:H"},   {2007, "]:G", "]:G"},     {2009, "]:I", "]:I"},
      {2011, "]:L", "]:L"},     {3000, "]<1", "]<1"},   {3009, "]<A", "]<A"},     {3011, "]<C", "]<C"},
      {5000, "]+0", "]+0"},     {5001, "]+5", "]+5"},   {5009, "]+9", "]+9"},     {5010, "]3", "]3"},
      {5011, "]-", "]-"},       {5012, "].", "]."},     {5013, "]5", "]5"},       {5017, "]9", "]9"},
      {5018, "])", "])"},       {5019, "]/", "]/"},     {6002, "]?Pc", "]?P}"},   {6025, "]?Pz", "]?P}"},
      {7000, "]00", "]00"},     {7012, "]0C", "]0C"},   {7015, "]0F", "]0F"},     {5020, "5020", "5020"},
      {1100, "1100", "1100"},   {8000, "8000", "8000"},
  };
  for (const Case& c : cases) {
    auto model = MessageOf({MakeCodeEntry(c.code)});
    const std::string writer = AsText(EncodeMessage(*model, WriterTarget(0)));
    EXPECT_EQ(writer, WriterTextBlock(c.writer) + kClosing) << c.code;
    // The scheduler's header uses the given address and the '%' byte in place of the writer's "Z".
    // The label function returns '}' for any slot, so every 60xx call becomes "]?P}".
    const auto scheduler = EncodeMessage(*model, SchedulerTarget("A01", '%', [](int) { return std::uint8_t{'}'}; }));
    EXPECT_EQ(AsText(scheduler), std::string("]!A01]\"A%") + c.scheduler + "]$]$\x1F") << c.code;
  }
}

// Traced entry by entry: 'A' and 'B' go out as they are, code 1001 becomes "]; c", and the line
// break becomes "],". The double-byte entry gives its two bytes. Character 0 and the unknown kind
// 7 produce nothing. The broken code stops at its zero byte, giving "1x". 0x1F and 0xE9 pass
// through unchanged.
TEST(Encoder, CharactersLineBreaksAndOddEntries) {
  MessageEntry unknownKind{7, {'Q', 0, 0, 0}};
  MessageEntry brokenCode{2, {'1', 'x', 0, '3'}};
  auto model = MessageOf({MakeCharacterEntry('A'), MakeCharacterEntry('B'), MakeCodeEntry("1001"), MakeLineBreakEntry(),
                          MakeDoubleByteEntry(0xB0, 0xA1), MakeCharacterEntry(0), unknownKind, brokenCode,
                          MakeCharacterEntry(0x1F), MakeCharacterEntry(0xE9)});
  // The literal is split because "\xA11x" would read as a single hex escape that swallows the '1'.
  const std::string expected = WriterTextBlock(
                                   "AB]; c],\xB0\xA1"
                                   "1x\x1F\xE9") +
                               kClosing;
  EXPECT_EQ(AsText(EncodeMessage(*model, WriterTarget(0))), expected);
}

// Only a plain ']' character blocks a send. '[' and a double-byte trail byte of 0x5D are fine. The
// position counts every entry from 1: code 3001 is entry 1, 'a' is 2 and ']' is 3, and only that
// first ']' is named.
TEST(Encoder, OnlyACharacterBracketMakesAMessageUnsendable) {
  struct Case {
    const char* name;
    std::vector<MessageEntry> entries;
    std::string reason;  // empty: sendable
  };
  const Case cases[] = {
      {"codes, line breaks and pictures are commands of their own",
       {MakeCodeEntry("6000"), MakeLineBreakEntry(), MakeCodeEntry("7001"), MakeCharacterEntry('[')},
       ""},
      {"a double-byte character whose trail byte is 0x5D is one character", {MakeDoubleByteEntry(0xA4, 0x5D)}, ""},
      {"the first ']' is named",
       {MakeCodeEntry("3001"), MakeCharacterEntry('a'), MakeCharacterEntry(']'), MakeCharacterEntry(']')},
       "Character 3 of the message is ']', which the sign reads as the start of a command; the sign cannot show it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VXM48_SIGN model;
    for (const MessageEntry& entry : c.entries) model.AppendEntry(entry);
    const Status sendable = CheckSendable(model);
    EXPECT_EQ(sendable.Ok(), c.reason.empty());
    if (!sendable) {
      EXPECT_EQ(sendable.Reason(), c.reason);
    }
  }
}

// Record byte 1 holds the rows and byte 2 the columns. 20 columns round up to 3 groups of 8, so
// slot a carries 16 × 3 = 48 bytes per plane, each sent as two characters: 96. Slot a's header
// ends with 16 + 0x20 = 0x30 and 3 + 0x20 = 0x23. Blocks follow in slot order, a then f, although
// the text calls f first. RecountPictures runs after the records are edited.
TEST(Encoder, PictureBlocksFollowTheTextInSlotOrder) {
  auto model = MessageOf({MakeCodeEntry("6005"), MakeCodeEntry("6000")});
  PictureRecord& a = model->Picture(0);
  a[0] = 'P';
  a[1] = 16;
  a[2] = 20;    // three groups per row
  a[3] = 0xA5;  // red byte of row 0, group 0
  a[4] = 0x3C;  // green byte of row 0, group 0
  PictureRecord& f = model->Picture(5);
  f[0] = 'P';
  f[1] = 1;
  f[2] = 8;
  f[3] = 0xFF;
  f[4] = 0x01;
  model->RecountPictures();

  const std::string out = AsText(EncodeMessage(*model, WriterTarget(0)));
  const std::string text = WriterTextBlock("]?Pf]?Pa");
  ASSERT_EQ(out.substr(0, text.size()), text);
  const std::string blockA = out.substr(text.size(), 11 + 96 + 96 + 5);
  EXPECT_EQ(blockA.substr(0, 11), std::string("]!Z00]\"Sa\x30\x23"));
  EXPECT_EQ(blockA.substr(11, 2), ":5");   // 0xA5, high nibble first
  EXPECT_EQ(blockA.substr(107, 2), "3<");  // green plane starts after 96 red characters
  EXPECT_EQ(blockA.substr(blockA.size() - 5), "]$]$\x1F");
  const std::string blockF = out.substr(text.size() + blockA.size(), 11 + 2 + 2 + 5);
  EXPECT_EQ(blockF, std::string("]!Z00]\"Sf\x21\x21??01]$]$\x1F"));
  EXPECT_EQ(out.substr(out.size() - kClosing.size()), kClosing);
  // There is one checkpoint per block: the text block and the two pictures.
  EXPECT_EQ(std::count(out.begin(), out.end(), char{kCheckpointByte}), 3);
}

// A column byte of 0 means 256 columns, that is 32 groups, so the wide picture's header holds 64
// rows and 32 groups. The damaged record is sent as 71 rows, fewer than the 94-row cap, so its
// limit comes from the size of the record.
TEST(Encoder, WidePicturesAndDamagedRecordsStayInsideTheRecord) {
  auto model = MessageOf({MakeCodeEntry("6000"), MakeCodeEntry("6001")});
  PictureRecord& wide = model->Picture(0);
  wide[1] = 64;
  wide[2] = 0;  // 256 columns
  PictureRecord& damaged = model->Picture(1);
  damaged[1] = 255;
  damaged[2] = 255;  // claims more rows than the record holds
  model->RecountPictures();
  const std::string out = AsText(EncodeMessage(*model, WriterTarget(0)));
  const std::size_t a = out.find("Sa");
  ASSERT_NE(a, std::string::npos);
  EXPECT_EQ(out[a + 2], static_cast<char>(64 + 0x20));
  EXPECT_EQ(out[a + 3], static_cast<char>(32 + 0x20));
  const std::size_t b = out.find("Sb");
  // The trailing 7 is "]!Z00]\"", the part of the next header that comes before "Sb".
  EXPECT_EQ(b - a, 4 + 2u * 2u * 64u * 32u + 5 + 7);  // header, both planes, block end + checkpoint, next header
  EXPECT_EQ(out[b + 2], static_cast<char>(71 + 0x20));
}

// Both header bytes must stay printable: height 255 at width 8 is sent as 94 rows, giving 94 +
// 0x20 = 0x7E, the top of the range. The most groups, 32, gives 0x40. A width of 256 is stored as
// byte 0.
TEST(Encoder, NoPictureHeaderByteIsAControlByteAndTallPicturesSendNinetyFourRows) {
  for (int width : {8, 160, 256}) {
    for (int height = 0; height <= 255; ++height) {
      auto model = MessageOf({MakeCodeEntry("6000")});
      model->Picture(0)[1] = static_cast<std::uint8_t>(height);
      model->Picture(0)[2] = static_cast<std::uint8_t>(width & 0xFF);
      model->RecountPictures();
      const std::string out = AsText(EncodeMessage(*model, WriterTarget(0)));
      const PictureGeometry g = GeometryOf(model->Picture(0));
      const int sent = std::min(g.rows, kMaxSentPictureRows);
      const std::size_t at = out.find("]\"Sa");
      ASSERT_NE(at, std::string::npos);
      const auto rowsByte = static_cast<unsigned char>(out[at + 4]);
      const auto groupsByte = static_cast<unsigned char>(out[at + 5]);
      EXPECT_EQ(rowsByte, sent + 0x20) << height << " x " << width;
      EXPECT_TRUE(rowsByte >= 0x20 && rowsByte <= 0x7E && groupsByte >= 0x20 && groupsByte <= 0x7E);
      // The text block's checkpoint and the picture's: no third one inside the picture.
      EXPECT_EQ(std::count(out.begin(), out.end(), char{kCheckpointByte}), 2) << height << " x " << width;
      // The payload runs from just after the two header bytes to the first "]$]$": 2 planes × 2
      // characters × sent rows × groups.
      EXPECT_EQ(out.find("]$]$", at) - (at + 6), 2u * 2u * static_cast<std::size_t>(sent * g.groups));
      const std::string described = DescribePicture(0, model->Picture(0));
      // The +1 skips the leading space, so " (sent as" appears exactly when rows were cut.
      EXPECT_EQ(described.find("(sent as"), sent < height ? described.find(" (sent as") + 1 : std::string::npos);
      EXPECT_EQ(ClippedPictures(*model).size(), sent < height ? 1u : 0u);
    }
  }
  auto model = MessageOf({MakeCodeEntry("6001")});
  model->Picture(1)[1] = 255;
  model->Picture(1)[2] = 8;
  // The description reads slot letter, rows x columns, and adds the rows sent when these are
  // fewer.
  EXPECT_EQ(DescribePicture(1, model->Picture(1)), "b: 255 x 8 (sent as 94 rows)");
  model->Picture(1)[1] = 16;
  model->Picture(1)[2] = 160;
  EXPECT_EQ(DescribePicture(1, model->Picture(1)), "b: 16 x 160");
}

// EncodeForSend recounts on a copy. The flagged but uncalled slot a is dropped, while slot c,
// called by 6002 but unflagged, is sent with 7 rows and 16 / 8 = 2 groups.
TEST(Encoder, EverySendRecountsThePicturesOfItsOwnCopy) {
  // Slot a is flagged but no code calls it; slot c is called but not flagged.
  auto model = MessageOf({MakeCharacterEntry('x'), MakeCodeEntry("6002")});
  model->SetPictureFlag(0, kSlotInUse);
  model->Picture(0)[1] = 8;
  model->Picture(0)[2] = 8;
  model->Picture(2)[1] = 7;
  model->Picture(2)[2] = 16;
  const std::string out = AsText(EncodeForSend(*model, WriterTarget(0)));
  EXPECT_EQ(out.find("]\"Sa"), std::string::npos);
  EXPECT_NE(out.find(std::string("]\"Sc") + char(7 + 0x20) + char(2 + 0x20)), std::string::npos);
  // The message given is left as it was.
  EXPECT_TRUE(model->SlotInUse(0));
  EXPECT_FALSE(model->SlotInUse(2));
}

TEST(Encoder, SchedulerVariantAsksPictureLabelsInStreamOrderAndHasNoClosingCommand) {
  auto model = MessageOf({MakeCodeEntry("6003"), MakeCodeEntry("6001"), MakeCodeEntry("6003")});
  model->RecountPictures();
  std::vector<int> asked;
  const auto out = AsText(EncodeMessage(*model, SchedulerTarget("Z00", '&', [&](int slot) {
    asked.push_back(slot);
    return static_cast<std::uint8_t>('}' - slot);
  })));
  // The text asks 3, 1, 3 in stream order, and the picture blocks then ask 1 and 3 in slot order.
  // With '}' - slot, slot 3 is 'z' and slot 1 is '|'.
  EXPECT_EQ(asked, (std::vector<int>{3, 1, 3, 1, 3}));
  // 21 = 9 for "]!Z00]\"A&" plus 4 for each of the three calls.
  EXPECT_EQ(out.substr(0, 21), "]!Z00]\"A&]?Pz]?P|]?Pz");
  EXPECT_EQ(out.find("E."), std::string::npos);
  // With no closing command, the output ends with the last picture block's checkpoint.
  EXPECT_EQ(out.back(), char{kCheckpointByte});
}

}  // namespace
