// Entry operations at the edges and picture-slot bookkeeping of the message.
#include "model/vxm48_sign.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Entries cycle through the letters, so entry i is 'a' + i % 26. For example, entry 5 is 'f'.
std::unique_ptr<VXM48_SIGN> MessageOf(int count) {
  auto model = std::make_unique<VXM48_SIGN>();
  for (int i = 0; i < count; ++i) model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>('a' + i % 26)));
  return model;
}

std::unique_ptr<VXM48_SIGN> FullMessage() {
  auto model = std::make_unique<VXM48_SIGN>();
  // The message is filled in one InsertEntries call, which reports how many entries it stored, and
  // here that must be all kCapacity.
  const std::vector<MessageEntry> entries(VXM48_SIGN::kCapacity, MakeCharacterEntry('x'));
  EXPECT_EQ(model->InsertEntries(0, entries), VXM48_SIGN::kCapacity);
  return model;
}

const MessageEntry kZ = MakeCharacterEntry('Z');

TEST(MessageModel, InsertionPlacesEntriesAndAppendsAtOrPastTheEnd) {
  auto model = MessageOf(10);
  ASSERT_TRUE(model->InsertEntry(5, kZ));
  EXPECT_EQ(model->Count(), 11);
  EXPECT_EQ(model->Entry(5), kZ);
  EXPECT_EQ(model->Entry(6), MakeCharacterEntry('f'));  // the old entry 5

  ASSERT_TRUE(model->InsertEntry(11, MakeLineBreakEntry()));
  // Index 500 is past the count of 12, so the entry is appended at index 12 instead of being
  // refused.
  ASSERT_TRUE(model->InsertEntry(500, MakeCodeEntry("3001")));
  EXPECT_EQ(model->Count(), 13);
  EXPECT_EQ(model->Entry(12), MakeCodeEntry(3001));

  ASSERT_TRUE(model->SetEntry(99, kZ));  // overwriting past the end appends
  EXPECT_EQ(model->Count(), 14);
  EXPECT_EQ(model->Entry(13), kZ);
}

TEST(MessageModel, RefusedOperationsChangeNothing) {
  auto model = MessageOf(3);
  struct Case {
    const char* name;
    bool result;
  };
  // Each call runs in order while the array is built, before any check. Because every call must be
  // refused, the model still holds a, b and c afterwards.
  const Case cases[] = {
      {"insert at -1", model->InsertEntry(-1, kZ)},
      {"set at -1", model->SetEntry(-1, kZ)},
      {"delete at -1", model->DeleteEntry(-1)},
      {"delete at count", model->DeleteEntry(3)},
      {"delete range past end", model->DeleteEntries(2, 2)},
      {"delete none", model->DeleteEntries(0, 0)},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.result) << c.name;
  EXPECT_EQ(model->Count(), 3);
  EXPECT_EQ(model->Entry(0), MakeCharacterEntry('a'));
  EXPECT_EQ(model->Entry(2), MakeCharacterEntry('c'));
}

TEST(MessageModel, AFullMessageRefusesEveryGrowth) {
  auto model = FullMessage();
  EXPECT_FALSE(model->AppendEntry(kZ));
  EXPECT_FALSE(model->InsertEntry(0, kZ));
  // Even an insert at the very end counts as growth and is refused.
  EXPECT_FALSE(model->InsertEntry(VXM48_SIGN::kCapacity, kZ));
  EXPECT_FALSE(model->SetEntry(VXM48_SIGN::kCapacity, kZ));
  const MessageEntry more[] = {kZ, kZ};
  // A bulk insert into a full message stores nothing and reports 0.
  EXPECT_EQ(model->InsertEntries(7, more), 0);
  EXPECT_EQ(model->Count(), VXM48_SIGN::kCapacity);
  EXPECT_EQ(model->Entry(0), MakeCharacterEntry('x'));
  EXPECT_TRUE(model->SetEntry(VXM48_SIGN::kCapacity - 1, kZ));  // overwriting inside still works
}

TEST(MessageModel, DeletionShiftsTheTailDown) {
  auto one = MessageOf(1);
  ASSERT_TRUE(one->DeleteEntry(0));
  EXPECT_EQ(one->Count(), 0);

  auto model = MessageOf(6);  // a b c d e f
  // This removes the three entries b, c and d starting at index 1, which leaves a, e and f.
  ASSERT_TRUE(model->DeleteEntries(1, 3));
  ASSERT_EQ(model->Count(), 3);
  EXPECT_EQ(model->Entry(0), MakeCharacterEntry('a'));
  EXPECT_EQ(model->Entry(1), MakeCharacterEntry('e'));
  ASSERT_TRUE(model->DeleteEntry(2));  // the last entry only lowers the count
  EXPECT_EQ(model->Count(), 2);
}

TEST(MessageModel, BulkInsertStoresWhatFits) {
  auto model = MessageOf(VXM48_SIGN::kCapacity - 2);
  const MessageEntry three[] = {kZ, kZ, kZ};
  // Only two places are free, so the first two of the three entries go in at the front, and the
  // old 'a' moves to index 2.
  EXPECT_EQ(model->InsertEntries(0, three), 2);
  EXPECT_EQ(model->Count(), VXM48_SIGN::kCapacity);
  EXPECT_EQ(model->Entry(1), kZ);
  EXPECT_EQ(model->Entry(2), MakeCharacterEntry('a'));
}

TEST(PictureSlots, RecountFollowsThePictureCodes) {
  auto owner = std::make_unique<VXM48_SIGN>();
  VXM48_SIGN& model = *owner;
  // A code 60NN marks slot NN. Code 6026 is past the last slot, 7003 has another prefix, and the
  // character '6' is no code at all. Slot 1 is named twice, so it stays in use until both of its
  // codes are gone.
  model.AppendEntry(MakeCodeEntry("6003"));
  model.AppendEntry(MakeCodeEntry("6001"));
  model.AppendEntry(MakeCodeEntry("6001"));
  model.AppendEntry(MakeCodeEntry("6026"));  // no slot
  model.AppendEntry(MakeCodeEntry("7003"));
  model.AppendEntry(MakeCharacterEntry('6'));
  model.RecountPictures();
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    EXPECT_EQ(model.SlotInUse(slot), slot == 1 || slot == 3) << "slot " << slot;
  }
  // The lowest free slot is returned, so here that is 0, ahead of the free slot 2.
  EXPECT_EQ(model.FindFreePictureSlot(), 0);

  model.DeleteEntry(0);  // the last 6003
  model.DeleteEntry(0);  // one of two 6001
  // One 6001 remains after these deletions, so slot 1 stays in use while slot 3 is cleared.
  model.RecountPictures();
  EXPECT_FALSE(model.SlotInUse(3));
  EXPECT_TRUE(model.SlotInUse(1));
  model.DeleteEntry(0);
  model.RecountPictures();
  EXPECT_FALSE(model.SlotInUse(1));
}

TEST(PictureSlots, NoFreeSlotWhenAllAreInUse) {
  auto model = std::make_unique<VXM48_SIGN>();
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    // Slots filled in order make the lowest free slot step 0, 1, 2 and so on. Once every slot is
    // full the result is nullopt, and clearing slot 2 makes slot 2 the answer again.
    EXPECT_EQ(model->FindFreePictureSlot(), slot);
    model->SetPictureFlag(slot, kSlotInUse);
  }
  EXPECT_EQ(model->FindFreePictureSlot(), std::nullopt);
  model->SetPictureFlag(2, 0);
  EXPECT_EQ(model->FindFreePictureSlot(), 2);
}

TEST(PictureRecords, GeometryReadsTheHeaderWithoutTrustingIt) {
  struct Case {
    std::uint8_t height, width;
    int groups, rows, wantWidth;
  };
  // Groups equal the width divided by 8, rounded up: 20 gives 3. Width byte 0 reads as 256 only
  // when the height is not zero. With 32 groups, at most 71 rows fit, because 71 * 32 * 2 = 4544
  // bytes.
  const Case cases[] = {
      {16, 20, 3, 16, 20},  {64, 255, 32, 64, 255},
      {64, 0, 32, 64, 256},                           // the 256-dot frame is stored with width byte 0
      {0, 0, 0, 0, 0},      {255, 255, 32, 71, 255},  // only 71 rows of 32 groups fit in a record
  };
  for (const Case& c : cases) {
    PictureRecord record{};
    record[0] = kPictureMarker;
    record[1] = c.height;
    record[2] = c.width;
    const PictureGeometry g = GeometryOf(record);
    EXPECT_EQ(g.width, c.wantWidth);
    EXPECT_EQ(g.groups, c.groups);
    EXPECT_EQ(g.rows, c.rows);
  }
}

}  // namespace
