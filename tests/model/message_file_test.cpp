// The .msg layout byte for byte, round trips, refusals and safe saving.
#include "model/message_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test starts from a fresh default model on the heap.
std::unique_ptr<VXM48_SIGN> NewModel() { return std::make_unique<VXM48_SIGN>(); }

// Bytes 0 to 2 get the marker, height and width, and every other byte gets fill, so a test can see
// whether the whole record is written. The slot is also marked in use, because the flag is kept
// apart from the record.
void PutPicture(VXM48_SIGN& model, int slot, std::uint8_t height, std::uint8_t width, std::uint8_t fill) {
  PictureRecord& record = model.Picture(slot);
  record.fill(fill);
  record[0] = kPictureMarker;
  record[1] = height;
  record[2] = width;
  model.SetPictureFlag(slot, kSlotInUse);
}

TEST(MessageFile, EmptyMessageIsExactly114Bytes) {
  TempFolder folder;
  auto model = NewModel();
  ASSERT_TRUE(SaveMessageFile(*model, folder / "empty.msg"));
  // The expected 114 bytes are the five magic characters, a zero 4-byte entry count, the separator
  // 0x50 at offset 9, and 104 zero flag bytes. That is four bytes per slot, ending at 25 + 104 =
  // 129.
  std::vector<std::uint8_t> expected = Bytes("VXM48");
  expected.resize(9, 0);
  expected.push_back(0x50);
  expected.resize(114, 0);
  EXPECT_EQ(ReadBytes(folder / "empty.msg"), expected);
}

TEST(MessageFile, LayoutOfEntriesFlagsAndRecords) {
  TempFolder folder;
  auto model = NewModel();
  model->AppendEntry(MakeCharacterEntry('A'));
  model->AppendEntry(MakeCodeEntry("6002"));
  model->AppendEntry(MakeLineBreakEntry());
  PutPicture(*model, 2, 16, 20, 0xA5);
  ASSERT_TRUE(SaveMessageFile(*model, folder / "m.msg"));

  const auto bytes = ReadBytes(folder / "m.msg");
  // The size is the 114-byte header, plus 15 bytes for the three entries, plus one 4608-byte
  // record for slot 2. Unused slots store no record.
  ASSERT_EQ(bytes.size(), 114u + 15u + 4608u);
  // Bytes 5 to 8 hold the entry count, 3, in little-endian order. The entries then shift the
  // separator from offset 9 to 24.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 5, bytes.begin() + 9)), (std::vector<std::uint8_t>{3, 0, 0, 0}));
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 9, bytes.begin() + 24)), Bytes(std::string("\0A\0\0\0\x02"
                                                                                                  "6002\x03\x0A\0\0\0",
                                                                                                  15)));
  EXPECT_EQ(bytes[24], 0x50);
  // Each slot's flag starts at 25 + 4 * slot, so the flag for slot 2 is at offset 33.
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    EXPECT_EQ(bytes[25 + 4 * slot], slot == 2 ? 0x50 : 0) << "flag " << slot;
  }
  // The only record follows the flags at offset 129, and its three header bytes come first.
  EXPECT_EQ(bytes[129], kPictureMarker);
  EXPECT_EQ(bytes[130], 16);
  EXPECT_EQ(bytes[131], 20);
  EXPECT_EQ(bytes.back(), 0xA5);  // the record is stored whole
}

TEST(MessageFile, RoundTripKeepsEntriesFlagsAndPictures) {
  TempFolder folder;
  auto original = NewModel();
  // A count of 1001 entries needs more than the low byte of the count field.
  for (int i = 0; i < 1000; ++i) original->AppendEntry(MakeCodeEntry(1000 + i % 100));
  original->AppendEntry(MakeDoubleByteEntry(0xB0, 0xA1));
  // Width byte 0 is the stored form of a 256-dot width, and the check further down confirms that
  // GeometryOf reads it back as 256.
  PutPicture(*original, 0, 8, 0, 0x11);  // 256-dot frame as the picture dialog stores it
  PutPicture(*original, 25, 64, 255, 0x77);
  original->SetPictureFlag(7, 1234);  // flags other than 0x50 are stored as they are
  ASSERT_TRUE(SaveMessageFile(*original, folder / "r.msg"));

  auto loaded = NewModel();
  ASSERT_TRUE(LoadMessageFile(*loaded, folder / "r.msg"));
  ASSERT_EQ(loaded->Count(), original->Count());
  // ASSERT stops at the first differing entry instead of reporting up to a thousand failures.
  for (std::int32_t i = 0; i < original->Count(); ++i) ASSERT_EQ(loaded->Entry(i), original->Entry(i));
  for (int slot = 0; slot < kPictureSlots; ++slot) EXPECT_EQ(loaded->PictureFlag(slot), original->PictureFlag(slot));
  EXPECT_EQ(loaded->Picture(0), original->Picture(0));
  EXPECT_EQ(loaded->Picture(25), original->Picture(25));
  EXPECT_EQ(GeometryOf(loaded->Picture(0)).width, 256);
}

TEST(MessageFile, APictureWhoseCodeWasDeletedIsNotSaved) {
  TempFolder folder;
  auto model = NewModel();
  model->AppendEntry(MakeCodeEntry("6003"));
  PutPicture(*model, 3, 8, 8, 0xFF);
  model->DeleteEntry(0);
  // Deleting the only 6003 and then recounting clears the flag of slot 3. The save therefore
  // writes no record, and the file is the bare 114 bytes.
  model->RecountPictures();
  ASSERT_TRUE(SaveMessageFile(*model, folder / "p.msg"));
  EXPECT_EQ(ReadBytes(folder / "p.msg").size(), 114u);
}

TEST(MessageFile, ReadsACommittedFileWithAPicture) {
  auto model = NewModel();
  ASSERT_TRUE(LoadMessageFile(*model, std::string(PANEL_TEST_DATA) + "/valid_picture.msg"));
  ASSERT_EQ(model->Count(), 4);
  EXPECT_EQ(model->Entry(1), MakeCodeEntry(6001));
  EXPECT_EQ(model->Entry(3), MakeDoubleByteEntry(0xB0, 0xA1));
  EXPECT_TRUE(model->SlotInUse(1));
  const PictureGeometry g = GeometryOf(model->Picture(1));
  EXPECT_EQ(g.height, 8);
  EXPECT_EQ(g.width, 12);
}

struct DamagedFile {
  const char* file;
  const char* reason;
};

class DamagedFiles : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFiles, AreRefusedAndLeaveTheModelUnchanged) {
  auto model = NewModel();
  model->AppendEntry(MakeCharacterEntry('K'));
  PutPicture(*model, 0, 8, 8, 0x42);
  // A snapshot taken before the load attempt. Any change a refused load makes to entries or flags
  // shows up as a difference in the serialized form.
  const auto before = SerializeMessage(*model);

  const Status loaded = TryLoadMessageFile(*model, std::string(PANEL_TEST_DATA) + "/" + GetParam().file);
  ASSERT_FALSE(loaded.Ok());
  EXPECT_NE(loaded.Reason().find(GetParam().reason), std::string::npos) << loaded.Reason();
  EXPECT_EQ(SerializeMessage(*model), before);
  // Byte 3 lies past the record header, so this check covers the record body, which still holds
  // the fill 0x42.
  EXPECT_EQ(model->Picture(0)[3], 0x42);
}

// Each damaged file is paired with text that its refusal must contain. Both a wrong magic and a
// file too short to hold it are reported by naming the magic.
INSTANTIATE_TEST_SUITE_P(MessageFile, DamagedFiles,
                         testing::Values(DamagedFile{"bad_magic.msg", "VXM48"}, DamagedFile{"short.msg", "VXM48"},
                                         DamagedFile{"bad_separator.msg", "separator is 0x51"},
                                         DamagedFile{"count_negative.msg", "entry count -1"},
                                         DamagedFile{"count_too_large.msg", "entry count 65537"},
                                         DamagedFile{"truncated_entries.msg", "ends inside the entries"},
                                         DamagedFile{"truncated_flags.msg", "ends inside the picture flags"},
                                         DamagedFile{"truncated_picture.msg", "picture of slot a"},
                                         DamagedFile{"no_such_file.msg", "No such file"}),
                         [](const auto& param) {
                           // Parameter names are the file name up to the first dot, for example
                           // bad_magic.
                           std::string name = param.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(MessageFile, AFailedSaveReportsFalseAndKeepsTheOldFile) {
  TempFolder folder;
  auto model = NewModel();
  model->AppendEntry(MakeCharacterEntry('A'));
  ASSERT_TRUE(SaveMessageFile(*model, folder / "keep.msg"));
  const auto old = ReadBytes(folder / "keep.msg");

  model->AppendEntry(MakeCharacterEntry('B'));
  {
    // The file size is capped at the old file's length, so the longer model cannot be written.
    // After the failure the old bytes must still be there.
    FileSizeLimit limit(old.size());  // the longer replacement cannot be written whole
    EXPECT_FALSE(SaveMessageFile(*model, folder / "keep.msg"));
  }
  EXPECT_EQ(ReadBytes(folder / "keep.msg"), old);

  // Saving into a folder that does not exist fails, and the save must not create that folder.
  EXPECT_FALSE(SaveMessageFile(*model, folder / "missing" / "x.msg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
