// signctl make, dump and encode run in-process: output, files and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>

#include "model/message_file.h"
#include "protocol/encoder.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"
#include "writer/decoders/picture_file.h"
#include "writer/engine/picture_conversion.h"

namespace {

// Loading is checked with EXPECT, so a failed load still returns a model, which the count checks
// then catch.
std::unique_ptr<VXM48_SIGN> Load(const std::filesystem::path& path) {
  auto model = std::make_unique<VXM48_SIGN>();
  EXPECT_TRUE(LoadMessageFile(*model, path));
  return model;
}

TEST(SignctlMake, MarkupBecomesEntries) {
  TempFolder folder;
  const auto path = (folder / "m.msg").string();
  // In this markup, "{{" is a literal '{' and "{3001}" is a code entry. "\r\n", a lone "\r" and
  // "\n" each become one line break, and é becomes the Windows-1252 byte 0xE9.
  const Outcome run = Signctl({"make", path, "A{{{3001}\r\né\rx\n"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto model = Load(path);
  const std::vector<MessageEntry> expected{MakeCharacterEntry('A'), MakeCharacterEntry('{'),  MakeCodeEntry(3001),
                                           MakeLineBreakEntry(),    MakeCharacterEntry(0xE9), MakeLineBreakEntry(),
                                           MakeCharacterEntry('x'), MakeLineBreakEntry()};
  ASSERT_EQ(model->Count(), static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(model->Entry(static_cast<std::int32_t>(i)), expected[i]);
}

TEST(SignctlMake, ChineseCharactersBecomeDoubleByteEntries) {
  TempFolder folder;
  const auto path = (folder / "c.msg").string();
  // Language 4 turns 啊 into the two bytes B0 A1, while the plain 'a' stays a one-byte character.
  // Language 5 turns 中 into A4 A4.
  ASSERT_EQ(Signctl({"make", path, "--language", "4", "啊a"}).status, 0);
  auto gb = Load(path);
  ASSERT_EQ(gb->Count(), 2);
  EXPECT_EQ(gb->Entry(0), MakeDoubleByteEntry(0xB0, 0xA1));
  EXPECT_EQ(gb->Entry(1), MakeCharacterEntry('a'));
  ASSERT_EQ(Signctl({"make", path, "--language", "5", "中"}).status, 0);
  EXPECT_EQ(Load(path)->Entry(0), MakeDoubleByteEntry(0xA4, 0xA4));
}

TEST(SignctlMake, ErrorsNameTheCharacterAndPositionAndWriteNothing) {
  TempFolder folder;
  const auto path = (folder / "bad.msg").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Positions count characters from 1. For example, the '{' of "ab{12}" is at 3, and 中 in "Hi 中"
  // is at 4. Status 1 is for faults in the text and status 2 for faults in the arguments.
  const Case cases[] = {
      {{"make", path, "ab{12}"}, 1, "malformed '{' at position 3"},
      {{"make", path, "abc{"}, 1, "malformed '{' at position 4"},
      {{"make", path, "Hi 中"}, 1, "character \"中\" at position 4 is not in code page WINDOWS-1252"},
      {{"make", path, "a\tb"}, 1, "control character 0x09 at position 2"},
      {{"make", path, "--language", "4", "x€"}, 1, "character \"€\" at position 2"},
      {{"make", path}, 2, "expected OUT.msg and TEXT"},
      {{"make", path, "x", "--language", "8"}, 2, "--language takes a number from 0 to 7"},
      {{"make", path, "x", "--colour"}, 2, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    const Outcome run = Signctl(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.status == 1) {
      // A status 1 error must be exactly one line, ending with the only newline in standard error.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
  }
  // The output file is checked once, after all cases, so none of them may have created it.
  EXPECT_FALSE(std::filesystem::exists(path));
}

const std::filesystem::path kPictures = std::filesystem::path(PANEL_TEST_DATA) / "pictures";

// The picture is decoded, cropped and reduced to the frame of lines by columns, then turned into a
// record, so that make's stored pictures can be compared with this result.
PictureRecord ConvertedAsTheDialogDoes(const std::filesystem::path& path, PictureFrame frame) {
  const Result<RgbImage> image = DecodePictureFile(path);
  EXPECT_TRUE(image) << image.Reason();
  return RecordOfPreview(CropAndReduce(*image, frame, false));
}

TEST(SignctlMake, PicturesGoToTheNextFreeSlotsAndTheirCodesWhereTheyStand) {
  TempFolder folder;
  const auto path = (folder / "p.msg").string();
  const std::string png = (kPictures / "pattern.png").string(), wmf = (kPictures / "pattern.wmf").string();
  // Each picture gets the next free slot and a code from 6000 upward at the place where it stands.
  // Using the same PNG twice takes two slots, 0 and 2, which is why slot 3 is still free.
  const Outcome run = Signctl({"make", path, "X{pic:" + png + "}Y{pic:" + wmf + "}{pic:" + png + "}"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto model = Load(path);
  const std::vector<MessageEntry> expected{MakeCharacterEntry('X'), MakeCodeEntry(6000), MakeCharacterEntry('Y'),
                                           MakeCodeEntry(6001), MakeCodeEntry(6002)};
  ASSERT_EQ(model->Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model->Entry(i), expected[static_cast<std::size_t>(i)]) << i;
  // Without --lines and --cols, pictures are converted for a frame of 16 lines by 160 columns.
  EXPECT_EQ(model->Picture(0), ConvertedAsTheDialogDoes(png, {16, 160}));
  EXPECT_EQ(model->Picture(1), ConvertedAsTheDialogDoes(wmf, {16, 160}));
  EXPECT_TRUE(model->SlotInUse(2));
  EXPECT_FALSE(model->SlotInUse(3));

  ASSERT_EQ(Signctl({"make", path, "--lines", "24", "--cols", "64", "{pic:" + png + "}"}).status, 0);
  EXPECT_EQ(Load(path)->Picture(0), ConvertedAsTheDialogDoes(png, {24, 64}));
  const Outcome clamped = Signctl({"make", path, "--lines", "300", "--cols", "256", "{pic:" + png + "}"});
  ASSERT_EQ(clamped.status, 0);
  // A frame of 300 by 256 is reduced to 94 lines by 192 columns, and the run says so on standard
  // error.
  EXPECT_NE(clamped.err.find("the frame is 94 lines by 192 columns"), std::string::npos) << clamped.err;
}

TEST(SignctlMake, APictureWithoutALitDotIsStoredAndSaidSo) {
  TempFolder folder;
  const auto path = (folder / "p.msg").string();
  const std::string png = (kPictures / "pattern.png").string();
  // The pattern's top eight rows are white margin: a frame of 8 lines lights nothing, 16 lines do.
  const Outcome dark = Signctl({"make", path, "--lines", "8", "--cols", "64", "A{pic:" + png + "}"});
  EXPECT_EQ(dark.status, 0) << dark.err;
  EXPECT_EQ(dark.err, "signctl make: " + png + ": the picture has no lit dot at this frame\n");
  EXPECT_EQ(Load(path)->Picture(0), ConvertedAsTheDialogDoes(png, {8, 64}));
  const Outcome lit = Signctl({"make", path, "--lines", "16", "--cols", "64", "A{pic:" + png + "}"});
  EXPECT_EQ(lit.status, 0);
  EXPECT_EQ(lit.err, "");
}

TEST(SignctlMake, PicturesThatCannotBePlacedWriteNothing) {
  TempFolder folder;
  const auto path = (folder / "p.msg").string();
  const std::string png = (kPictures / "pattern.png").string();
  std::string twentySeven;
  // 27 pictures are one more than the 26 a message can hold.
  for (int i = 0; i < 27; ++i) twentySeven += "{pic:" + png + "}";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"make", path, "a{pic:" + folder.Path().string() + "/none.png}"},
       1,
       "cannot read the picture " + folder.Path().string() + "/none.png"},
      {{"make", path, "{pic:" + (kPictures / "truncated.wmf").string() + "}"},
       1,
       "cannot read the picture " + (kPictures / "truncated.wmf").string() + ": "},
      {{"make", path, twentySeven}, 1, "cannot place the picture " + png + ": a message holds at most 26 pictures"},
      {{"make", path, "{pic:}"}, 1, "malformed '{' at position 1: expected {pic:PATH}"},
      {{"make", path, "ab{pic:x.png"}, 1, "malformed '{' at position 3: expected {pic:PATH}"},
      {{"make", path, "--lines", "x", "a"}, 2, "--lines takes a number from 0, not 'x'"},
  };
  for (const Case& c : cases) {
    const Outcome run = Signctl(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // In each case the run must fail before writing, so no partial .msg file is left.
    EXPECT_FALSE(std::filesystem::exists(path)) << c.message;
  }
}

TEST(SignctlDump, JsonListsEntriesFlagsAndPictures) {
  TempFolder folder;
  const auto path = folder / "p.msg";
  auto model = std::make_unique<VXM48_SIGN>();
  model->AppendEntry(MakeCharacterEntry('A'));
  model->AppendEntry(MakeCodeEntry("6001"));
  // Byte 1 of the slot is set as a height of 16 and byte 2 as a width of 0. The dump lists that
  // width as 256.
  model->Picture(1)[1] = 16;
  model->Picture(1)[2] = 0;
  model->RecountPictures();
  ASSERT_TRUE(SaveMessageFile(*model, path));

  const Outcome run = Signctl({"dump", "--json", path.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // Each entry's content is its four bytes in hex. For example, 'A' is 41000000, and the code
  // "6001" is its ASCII digits, 36303031. Slot 1 has the letter "b". After RecountPictures, its
  // flag reads 80.
  EXPECT_EQ(run.out,
            "{\"count\":2,\"entries\":[{\"kind\":0,\"content\":\"41000000\"},{\"kind\":2,\"content\":\"36303031\"}],"
            "\"flags\":[0,80,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
            "\"pictures\":[{\"slot\":1,\"letter\":\"b\",\"height\":16,\"width\":256}]}\n");

  const Outcome text = Signctl({"dump", path.string()});
  EXPECT_NE(text.out.find("code 6001  picture b"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nb: 16 x 256\n"), std::string::npos) << text.out;
}

// A file that fails to load gives status 1 with the loader's reason, and nothing on standard
// output.
TEST(SignctlDump, ADamagedFileFailsWithItsReason) {
  const Outcome run = Signctl({"dump", std::string(PANEL_TEST_DATA) + "/bad_separator.msg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("separator is 0x51"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

TEST(SignctlEncode, WritesTheRewrittenCommandFile) {
  TempFolder folder;
  const auto msg = (folder / "e.msg").string();
  ASSERT_EQ(Signctl({"make", msg, "é{1001}"}).status, 0);
  const auto out = folder / "out.dat";
  // --sign-id takes two hex digits, so "1F" is accepted, while "1", "GG" and "100" are refused
  // with status 2.
  ASSERT_EQ(Signctl({"encode", msg, "-o", out.string(), "--sign-id", "1F"}).status, 0);
  EXPECT_EQ(ReadBytes(out), Bytes("]!Z1F]\"AZ\x82]; c]$]$\x1F]!Z1F]\"E.  Z]$]$"));

  // "-o -" writes the command bytes to standard output. Without --sign-id the address is Z00. With
  // language 4 the é is written as a different byte from the default language's.
  const Outcome toStdout = Signctl({"encode", msg, "-o", "-", "--language", "4"});
  EXPECT_EQ(toStdout.out, "]!Z00]\"AZ\xE9]; c]$]$\x1F]!Z00]\"E.  Z]$]$");

  for (const char* bad : {"1", "GG", "100"}) {
    EXPECT_EQ(Signctl({"encode", msg, "-o", "-", "--sign-id", bad}).status, 2) << bad;
  }
  // Without -o there is nowhere to write, so encode stops with status 2.
  EXPECT_EQ(Signctl({"encode", msg}).status, 2);
}

TEST(SignctlEncode, SendsWhatTheCodesCallAndSaysWhichPictureIsClipped) {
  TempFolder folder;
  const auto path = folder / "tall.msg";
  auto model = std::make_unique<VXM48_SIGN>();
  model->AppendEntry(MakeCodeEntry("6001"));
  // A height of 255 fits the stored record, but encode sends at most 94 rows. The header after
  // "]\"Sb" carries 94 and 1, each plus 0x20.
  model->Picture(1)[1] = 255;  // legal: 255 rows of one group fit the record
  model->Picture(1)[2] = 8;
  model->SetPictureFlag(1, kSlotInUse);
  // Slot 4 (letter e) is flagged in use, but no code calls it. dump still counts it among "2
  // pictures" and lists it as 0 x 0, while encode sends no "]\"Se" header for it.
  model->SetPictureFlag(4, kSlotInUse);  // flagged, but nothing calls it
  ASSERT_TRUE(SaveMessageFile(*model, path));

  const Outcome dump = Signctl({"dump", path.string()});
  EXPECT_NE(dump.out.find(": 1 entries, 2 pictures\n"), std::string::npos) << dump.out;  // as stored
  EXPECT_NE(dump.out.find("\nb: 255 x 8 (sent as 94 rows)\ne: 0 x 0\n"), std::string::npos) << dump.out;

  const Outcome encode = Signctl({"encode", path.string(), "-o", "-"});
  EXPECT_EQ(encode.status, 0);
  EXPECT_EQ(encode.err, "signctl encode: picture b: 255 x 8 (sent as 94 rows)\n");
  EXPECT_NE(encode.out.find(std::string("]\"Sb") + char(94 + 0x20) + char(1 + 0x20)), std::string::npos);
  EXPECT_EQ(encode.out.find("]\"Se"), std::string::npos);
}

TEST(Signctl, AMessageFileThatIsNoRegularFileIsRefusedAtOnce) {
  TempFolder folder;
  const auto fifo = folder / "pipe.msg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each command must refuse the FIFO before it opens it for reading. send refuses it before it
  // tries the port, whose path does not exist.
  const std::vector<std::vector<std::string>> commands{
      {"dump", fifo.string()},
      {"encode", fifo.string(), "-o", "-"},
      {"preview", fifo.string(), "--text"},
      {"send", fifo.string(), "--port", (folder / "no-tty").string()},
  };
  for (const auto& args : commands) {
    const Outcome run = Signctl(args);
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_NE(run.err.find(fifo.string() + ": not a regular file"), std::string::npos) << run.err;
  }
}

TEST(Signctl, DoubleDashEndsTheOptions) {
  TempFolder folder;
  const auto path = (folder / "dash.msg").string();
  // After "--", even text that begins with '-' and contains "--help" is the message. That is 5
  // characters, one code and 6 characters, so 12 entries, with the code at index 5.
  const Outcome run = Signctl({"make", path, "--", "-50% {3001}--help"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto model = Load(path);
  ASSERT_EQ(model->Count(), 12);
  EXPECT_EQ(model->Entry(0), MakeCharacterEntry('-'));
  EXPECT_EQ(model->Entry(5), MakeCodeEntry(3001));
  EXPECT_EQ(Signctl({"make", path, "-50%"}).status, 2);  // without it, an unknown option
}

TEST(Signctl, HelpAndUnknownCommands) {
  for (const char* command : {"make", "dump", "encode"}) {
    const Outcome run = Signctl({command, "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(std::string("usage: signctl ") + command, 0), 0u) << run.out;
  }
  // --help on its own exits with 0. No command at all, or an unknown one, exits with 2.
  EXPECT_EQ(Signctl({"--help"}).status, 0);
  EXPECT_EQ(Signctl({}).status, 2);
  EXPECT_EQ(Signctl({"frobnicate"}).status, 2);
}

}  // namespace
