// group.dat: saving, loading, the start-up corrections, damage named at start and the damaged original kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/scheduler/store/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test gets an empty temporary folder that holds group.dat and any damaged copies that are
// kept.
class StoreFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_ / kStoreFileName; }
  std::filesystem::path Damaged() const { return folder_ / "group.dat.damaged"; }

  // A fresh store after LoadStore and ValidateStore, with the lines both named.
  std::unique_ptr<SiteStore> Start(std::vector<std::string>* named = nullptr) {
    // A fresh store reads the folder. If loading fails, its reason becomes the only load line, and
    // validation lines follow in either case.
    auto store = std::make_unique<SiteStore>();
    Result<std::vector<std::string>> loaded = store->LoadStore(folder_.Path());
    std::vector<std::string> lines = loaded ? *loaded : std::vector<std::string>{loaded.Reason()};
    for (std::string& line : store->ValidateStore()) lines.push_back(std::move(line));
    if (named != nullptr) *named = std::move(lines);
    return store;
  }

  // The bytes of a saved store with three sites, a group and messages.
  std::vector<std::uint8_t> SampleBytes() {
    auto store = StoreWithSites(3);
    EXPECT_TRUE(store->AddGroup("G").Ok());
    EXPECT_TRUE(store->SetGroup(1, "G", std::vector<int>{2, 0}).Ok());
    EXPECT_TRUE(store->AddMessage(1, "a.msg").Ok());
    EXPECT_TRUE(store->AddMessage(1, "b.msg").Ok());
    EXPECT_TRUE(store->SetDefaultPort(2).Ok());
    return BytesOf(*store);
  }

  TempFolder folder_;
};

// Loading a missing file does not create it. Every save writes the full 965904-byte layout,
// whatever the store holds, and keeps no damaged copy, since nothing damaged was loaded.
TEST_F(StoreFileTest, AMissingFileStartsEmptyAndTheFirstSaveCreatesItFull) {
  auto store = Start();
  EXPECT_EQ(store->GroupCount(), 1);
  EXPECT_FALSE(SiteStore::StoreFileExists(folder_.Path()));
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_TRUE(SiteStore::StoreFileExists(folder_.Path()));
  EXPECT_EQ(std::filesystem::file_size(File()), 965904u);
  ASSERT_TRUE(store->AddSite("A", 0).Ok());
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(std::filesystem::file_size(File()), 965904u);
  EXPECT_FALSE(std::filesystem::exists(Damaged()));
}

// Bytes the store does not interpret are kept on save: the block before the sites, a slot beyond
// the site count, an unused message slot and bytes after a name's zero.
TEST_F(StoreFileTest, LoadThenSaveGivesTheSameBytesUnusedSlotsIncluded) {
  std::vector<std::uint8_t> bytes = SampleBytes();
  // Every seventh byte of the block before the sites is given its own offset as its value.
  for (std::size_t at = 0; at < kSitesOffset; at += 7) bytes[at] = static_cast<std::uint8_t>(at);  // reserved block
  bytes[SiteOffset(100) + 3] = 0x5A;  // a slot beyond the count
  bytes[MessageOffset(1, 2) + 40] = 0x77;
  bytes[GroupOffset(1) + 4] = 'x';  // after the name's zero
  WriteBytes(File(), bytes);
  std::vector<std::string> named;
  auto store = Start(&named);
  // None of these bytes counts as damage, so no line is named.
  EXPECT_TRUE(named.empty());
  EXPECT_EQ(BytesOf(*store), bytes);
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(File()), bytes);
  EXPECT_FALSE(std::filesystem::exists(Damaged()));
}

// Whatever members and count the file gives the root group, it loads as every site in use, 0..2.
TEST_F(StoreFileTest, TheRootGroupListsEverySiteWhateverTheFileHolds) {
  std::vector<std::uint8_t> bytes = SampleBytes();
  PatchInt(bytes, GroupOffset(0) + 32, 2);  // members 2, 2, 9 and a count of 3
  PatchInt(bytes, GroupOffset(0) + 36, 2);
  PatchInt(bytes, GroupOffset(0) + 40, 9);
  WriteBytes(File(), bytes);
  auto store = Start();
  EXPECT_EQ(Members(*store, 0), (std::vector<int>{0, 1, 2}));
}

// Counts the slots cannot hold are reset; the file is named and kept before the first save replaces it.
TEST_F(StoreFileTest, CountsOutOfRangeLoadAsEmptyAndTheOriginalIsKept) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::int32_t value;
    int groups, sites;
    std::vector<std::string> lines;
  };
  // For a bad group count, only the root group loads and the three sites stay. For a bad site
  // count, no site loads, but G remains and names its members as outside the sites in use.
  const Case cases[] = {
      {"group count 64", kGroupCountOffset, 64, 1, 3, {"The group count 64 is outside 0..63; no group is loaded."}},
      {"negative group count",
       kGroupCountOffset,
       -1,
       1,
       3,
       {"The group count -1 is outside 0..63; no group is loaded."}},
      // The group's members name sites no longer loaded.
      {"site count 128",
       kSiteCountOffset,
       128,
       2,
       0,
       {"The site count 128 is outside 0..127; no site is loaded.",
        "Group \"G\": the member 2 is outside the sites in use.",
        "Group \"G\": the member 0 is outside the sites in use."}},
  };
  for (const Case& c : cases) {
    // Removed so each case's copy lands in group.dat.damaged itself and not in
    // group.dat.damaged.2, as ALongFileLoadsItsLayoutAndAnEarlierDamagedCopyStays shows happens
    // otherwise.
    std::filesystem::remove(Damaged());
    std::vector<std::uint8_t> bytes = SampleBytes();
    PatchInt(bytes, c.offset, c.value);
    WriteBytes(File(), bytes);
    std::vector<std::string> named;
    auto store = Start(&named);
    EXPECT_EQ(store->GroupCount(), c.groups) << c.name;
    EXPECT_EQ(store->SiteCount(), c.sites) << c.name;
    EXPECT_EQ(store->GroupName(0), "[All Sites]") << c.name;
    EXPECT_EQ(named, c.lines) << c.name;
    ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok()) << c.name;
    // The first save keeps the damaged file's bytes as they were before it writes the corrected
    // store.
    EXPECT_EQ(ReadBytes(Damaged()), bytes) << c.name;
  }
}

// An unknown language code loads as 0 and is reported only through UnknownLanguageNote, not among
// the named lines. No damaged copy is kept.
TEST_F(StoreFileTest, LanguageSevenLoadsAsEnglishAndIsSaidButIsNoDamage) {
  std::vector<std::uint8_t> bytes = SampleBytes();
  PatchInt(bytes, kLanguageOffset, 7);
  WriteBytes(File(), bytes);
  std::vector<std::string> named;
  auto store = Start(&named);
  EXPECT_EQ(store->Language(), 0);
  EXPECT_EQ(store->Image().language, 0);
  EXPECT_TRUE(named.empty());
  EXPECT_EQ(store->UnknownLanguageNote(),
            "group.dat holds the language code 7, which this version does not know; English is used.");
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_FALSE(std::filesystem::exists(Damaged()));
  // A known code says nothing.
  EXPECT_TRUE(Start()->UnknownLanguageNote().empty());
}

TEST_F(StoreFileTest, AShortFileLoadsWhatItHoldsAndIsKeptAtTheFirstSave) {
  const std::vector<std::uint8_t> full = SampleBytes();
  // The file is cut where site 2 begins, which is 20592 bytes in, as the named line states.
  const std::vector<std::uint8_t> shortBytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(SiteOffset(2)));
  WriteBytes(File(), shortBytes);
  std::vector<std::string> named;
  auto store = Start(&named);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0], "group.dat is 20592 bytes long, not 965904; what is missing reads as empty.");
  // The counts lie past the end of the short file, so they read as zero.
  EXPECT_EQ(store->SiteCount(), 0);  // the counts lie beyond the end
  EXPECT_EQ(store->Site(0).name, NameField{});
  // The bytes that were present are still loaded: site 1's name begins with 'S'.
  EXPECT_EQ(BytesOf(*store)[SiteOffset(1)], 'S');  // the slots it holds are read
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(Damaged()), shortBytes);
  EXPECT_EQ(std::filesystem::file_size(File()), 965904u);
  // Kept once: later saves replace only group.dat.
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(Damaged()), shortBytes);
  // The second save leaves the kept copy alone and makes no numbered copy.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "group.dat.damaged.2"));
}

// A file 10 bytes too long still loads its three sites. Because group.dat.damaged already exists,
// the new copy is kept as group.dat.damaged.2 and the older one is left untouched.
TEST_F(StoreFileTest, ALongFileLoadsItsLayoutAndAnEarlierDamagedCopyStays) {
  std::vector<std::uint8_t> bytes = SampleBytes();
  bytes.resize(kStoreBytes + 10, 0xEE);
  WriteBytes(File(), bytes);
  WriteBytes(Damaged(), Bytes("older"));
  std::vector<std::string> named;
  auto store = Start(&named);
  EXPECT_EQ(named, std::vector<std::string>{"group.dat is 965914 bytes long, not 965904; the rest is left out."});
  EXPECT_EQ(store->SiteCount(), 3);
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(Damaged()), Bytes("older"));
  EXPECT_EQ(ReadBytes(folder_ / "group.dat.damaged.2"), bytes);
}

// Saving into a missing folder fails, and the store's bytes are left unchanged.
TEST_F(StoreFileTest, AFailedSaveIsReportedAndChangesNothing) {
  auto store = Start();
  ASSERT_TRUE(store->AddSite("A", 0).Ok());
  const auto before = BytesOf(*store);
  const std::filesystem::path missing = folder_ / "no such folder";
  const Status saved = store->SaveStore(missing);
  ASSERT_FALSE(saved.Ok());
  // The reason names a file in the missing folder whose name begins "group.dat.".
  EXPECT_NE(saved.Reason().find((missing / "group.dat.").string()), std::string::npos) << saved.Reason();
  EXPECT_EQ(BytesOf(*store), before);
}

// A folder stands where group.dat should be, so loading fails and the store starts empty.
TEST_F(StoreFileTest, AnUnreadableFileStartsEmptyAndIsKeptNotOverwritten) {
  std::filesystem::create_directory(File());  // a folder where the file should be
  std::vector<std::string> named;
  auto store = Start(&named);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_NE(named[0].find("group.dat could not be read"), std::string::npos) << named[0];
  EXPECT_EQ(store->SiteCount(), 0);
  const Status saved = store->SaveStore(folder_.Path());
  ASSERT_FALSE(saved.Ok());
  // A store whose file could not be read refuses to save, which leaves the folder in group.dat's
  // place.
  EXPECT_NE(saved.Reason().find("nothing was saved"), std::string::npos) << saved.Reason();
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

// Damage that is not corrected is named once, read as nothing, and kept byte for byte.
TEST_F(StoreFileTest, DamagedFieldsAreNamedNeverUsedAsIndexesAndKept) {
  // Each patched field is named once and kept as it is. Lines come in this order: default port,
  // then each site in index order (its own fields first, then its messages), then groups.
  std::vector<std::uint8_t> bytes = SampleBytes();
  PatchInt(bytes, kDefaultPortOffset, 9);
  PatchInt(bytes, SiteOffset(0) + 1060, 8);                                                // dim level
  PatchInt(bytes, SiteOffset(0) + 1064, 145);                                              // dim on time
  PatchInt(bytes, SiteOffset(0) + 7220, -3);                                               // port
  PatchInt(bytes, SiteOffset(2) + 7216, 300);                                              // message count
  PatchInt(bytes, MessageOffset(1, 0) + 36, 146);                                          // start time
  PatchInt(bytes, MessageOffset(1, 1) + 44, -1);                                           // stop time
  // b.msg's 32-byte name field is filled with 'b', leaving no zero byte to end it.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(MessageOffset(1, 1)), 32, 'b');  // no end
  const std::string path = "../setup.ini";
  // a.msg's name is overwritten with a path, which is named and never opened.
  std::copy(path.begin(), path.end(), bytes.begin() + static_cast<std::ptrdiff_t>(MessageOffset(1, 0)));
  PatchInt(bytes, GroupOffset(1) + 36, 77);                                          // second member
  // Site 1's name fills its field, so its lines show the 32 'N' bytes as the site name.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(SiteOffset(1)), 32, 'N');  // no end
  WriteBytes(File(), bytes);
  std::vector<std::string> named;
  auto store = Start(&named);
  const std::string longFile(32, 'b');
  const std::string longName(32, 'N');
  EXPECT_EQ(named,
            (std::vector<std::string>{
                "The default port 9 is outside 0..3 (COM 1..COM 4).",
                "Site \"S0\": the dim level 8 is outside 0..7.",
                "Site \"S0\": the dim on time 145 is outside -1..144.",
                "Site \"S0\": the port -3 is outside 0..4.",
                "Site \"" + longName + "\": the name fills its field without an end.",
                "Site \"" + longName + "\": message \"../setup.ini\": not a file name; it is never opened or sent.",
                "Site \"" + longName + "\": message \"../setup.ini\": the start time 146 is outside 0..145.",
                "Site \"" + longName + "\": message \"" + longFile + "\": the name fills its field without an end.",
                "Site \"" + longName + "\": message \"" + longFile + "\": the stop time -1 is outside 0..143.",
                "Site \"S2\": the message count 300 is outside 0..128; no message is shown.",
                "Group \"G\": the member 77 is outside the sites in use.",
            }));
  // A message count of 300 is shown as no messages, so message slot 0 of site 2 reads as an empty
  // record.
  EXPECT_EQ(store->MessageCount(2), 0);
  EXPECT_EQ(store->Message(2, 0).fileName, NameField{});
  EXPECT_EQ(store->SiteOfMember(1, 0), 2);
  // The member 77 names no site, so SiteOfMember gives -1 instead of using it as an index.
  EXPECT_EQ(store->SiteOfMember(1, 1), -1);
  EXPECT_EQ(store->SiteName(1), longName);
  // Loading corrected nothing in these bytes, so the saved file and the kept copy both match the
  // patched bytes exactly.
  EXPECT_EQ(BytesOf(*store), bytes);  // only the root group was rebuilt, as it was already
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(File()), bytes);
  EXPECT_EQ(ReadBytes(Damaged()), bytes);
}

// The tables carry a day mask as one byte of seven days: a mask outside them is named like a time out
// of range, and the site's schedules tell a check before sending that they are damaged.
TEST_F(StoreFileTest, ADayMaskOutsideTheWeekIsNamedAndMarksTheSiteSchedulesDamaged) {
  // Patches a.msg's day mask to 0x80 and b.msg's to -1; both lie outside 0..127.
  std::vector<std::uint8_t> bytes = SampleBytes();
  PatchInt(bytes, MessageOffset(1, 0) + 32, 0x80);  // day mask
  PatchInt(bytes, MessageOffset(1, 1) + 32, -1);
  PatchInt(bytes, MessageOffset(1, 1) + 44, 144);  // stop time
  PatchInt(bytes, SiteOffset(1) + 1068, 150);      // dim off time
  WriteBytes(File(), bytes);
  std::vector<std::string> named;
  auto store = Start(&named);
  EXPECT_EQ(named, (std::vector<std::string>{
                       "Site \"S1\": the dim off time 150 is outside -1..144.",
                       "Site \"S1\": message \"a.msg\": the day mask 128 is outside 0..127.",
                       "Site \"S1\": message \"b.msg\": the day mask -1 is outside 0..127.",
                       "Site \"S1\": message \"b.msg\": the stop time 144 is outside 0..143.",
                   }));
  // ScheduleProblems gives the same lines as at start, without the "Site "S1": " prefix.
  EXPECT_EQ(store->ScheduleProblems(1), (std::vector<std::string>{
                                            "the dim off time 150 is outside -1..144.",
                                            "message \"a.msg\": the day mask 128 is outside 0..127.",
                                            "message \"b.msg\": the day mask -1 is outside 0..127.",
                                            "message \"b.msg\": the stop time 144 is outside 0..143.",
                                        }));
  EXPECT_TRUE(store->ScheduleProblems(0).empty());
  // Index 7 lies beyond the three sites, so it reports no problems.
  EXPECT_TRUE(store->ScheduleProblems(7).empty()) << "no site, nothing damaged";
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(Damaged()), bytes) << "kept like any damaged file";
  EXPECT_EQ(ReadBytes(File()), bytes) << "and the mask is written back as it was";
}

// G starts as {2, 77}. Deleting site 0 moves 2 down to 1, while 77, which names no site, is kept
// unchanged.
TEST_F(StoreFileTest, DeletingASiteLeavesAMemberThatNamedNoSiteAsItWas) {
  std::vector<std::uint8_t> bytes = SampleBytes();
  PatchInt(bytes, GroupOffset(1) + 36, 77);
  WriteBytes(File(), bytes);
  auto store = Start();
  ASSERT_TRUE(store->DeleteSite(0).Ok());
  EXPECT_EQ(store->MemberCount(1), 2);
  EXPECT_EQ(store->Group(1).members[0], 1);
  EXPECT_EQ(store->Group(1).members[1], 77);
}

// Each stored file in the test data is expected to name this many lines and load this many sites.
TEST_F(StoreFileTest, TheStoredFilesInTestDataLoadAsTheirDamageSays) {
  const std::filesystem::path data(PANEL_TEST_DATA);
  struct Case {
    const char* file;
    std::size_t lines;
    int sites;
  };
  const Case cases[] = {{"group_short.dat", 1, 0}, {"group_damaged.dat", 7, 2}, {"group_valid.dat", 0, 3}};
  for (const Case& c : cases) {
    std::filesystem::copy_file(data / c.file, File(), std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> named;
    auto store = Start(&named);
    EXPECT_EQ(named.size(), c.lines) << c.file;
    EXPECT_EQ(store->SiteCount(), c.sites) << c.file;
  }
}

}  // namespace
