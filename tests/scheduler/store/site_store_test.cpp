// The site store's operations: additions with their defaults, deletions with renumbering, swaps, limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scheduler/store/store_text.h"
#include "tests/scheduler/store/store_fixture.h"

namespace {

// A store that was never loaded passes validation and holds only "[All Sites]" at group 0, with no
// members.
TEST(SiteStoreTest, AStartedEmptyStoreHasOnlyTheRootGroup) {
  SiteStore store;
  EXPECT_TRUE(store.ValidateStore().empty());
  EXPECT_EQ(store.GroupCount(), 1);
  EXPECT_EQ(store.GroupName(0), "[All Sites]");
  EXPECT_EQ(store.SiteCount(), 0);
  EXPECT_EQ(store.MemberCount(0), 0);
}

// The store starts with sites S0 and S1. The new site becomes index 2 and joins both group 1 and
// the root group.
TEST(SiteStoreTest, AddSiteInAGroupWritesTheDefaultsAndJoinsThatGroupAndTheRoot) {
  auto store = StoreWithSites(2);
  ASSERT_TRUE(store->AddGroup("North").Ok());
  ASSERT_TRUE(store->AddSite("Main St", 1).Ok());
  const SiteRecord& site = store->Site(2);
  EXPECT_EQ(store->SiteName(2), "Main St");
  EXPECT_EQ(site.reserved, 1);
  EXPECT_EQ(store->AddressList(2), "Z00");
  EXPECT_EQ(site.dimLevel, 4);
  EXPECT_EQ(site.dimOnTime, -1);
  EXPECT_EQ(site.dimOffTime, -1);
  EXPECT_EQ(site.messageCount, 0);
  EXPECT_EQ(site.port, 0);
  // The root group lists every site in index order, including the new one.
  EXPECT_EQ(Members(*store, 0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Members(*store, 1), (std::vector<int>{2}));
  EXPECT_EQ(store->SiteOfMember(1, 0), 2);
  // Name lookup is an exact, case-sensitive match; a name with no match gives -1.
  EXPECT_EQ(store->FindSiteByName("Main St"), 2);
  EXPECT_EQ(store->FindSiteByName("main st"), -1);
}

// The defaults are: day mask 127 (all seven day bits), start 144 shown as "Allday", and stop 143
// shown as 23:50, because times count ten-minute steps (143 × 10 = 1430 minutes).
TEST(SiteStoreTest, AddMessageWritesTheDefaultScheduleAndItsLine) {
  auto store = StoreWithSites(1);
  ASSERT_TRUE(store->AddMessage(0, "a.msg").Ok());
  const MessageRecord& message = store->Message(0, 0);
  EXPECT_EQ(store->FileName(0, 0), "a.msg");
  EXPECT_EQ(message.dayMask, 127);
  EXPECT_EQ(message.startTime, 144);
  EXPECT_EQ(message.reserved, -1);
  EXPECT_EQ(message.stopTime, 143);
  EXPECT_EQ(ScheduleLine(message), " S123456   Allday  23:50");
}

// Worked example: deleting site 2 changes G {5, 2} to {4}, since the member 2 goes and 5 moves
// down. H {1, 3, 0} becomes {1, 2, 0}, and the root group becomes 0..4.
TEST(SiteStoreTest, DeletingSiteTwoOfSixRenumbersEveryGroup) {
  auto store = StoreWithSites(6);
  ASSERT_TRUE(store->AddGroup("G").Ok());
  ASSERT_TRUE(store->SetGroup(1, "G", std::vector<int>{5, 2}).Ok());
  ASSERT_TRUE(store->AddGroup("H").Ok());
  ASSERT_TRUE(store->SetGroup(2, "H", std::vector<int>{1, 3, 0}).Ok());
  ASSERT_TRUE(store->DeleteSite(2).Ok());
  EXPECT_EQ(store->SiteCount(), 5);
  EXPECT_EQ(Members(*store, 1), std::vector<int>{4});
  EXPECT_EQ(store->SiteName(4), "S5");  // the same site as before
  EXPECT_EQ(Members(*store, 2), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(Members(*store, 0), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(store->SiteName(2), "S3");
}

// Both mentions of site 2 are removed, and site 4 becomes 3. No member is left pointing at the
// site that moved into index 2.
TEST(SiteStoreTest, DeletingASiteNamedTwiceInAGroupLeavesNoMemberNamingAnotherSite) {
  // A group.dat made elsewhere may name a site twice in one group.
  auto store = StoreWithSites(5);
  ASSERT_TRUE(store->AddGroup("G").Ok());
  ASSERT_TRUE(store->SetGroup(1, "G", std::vector<int>{2, 4, 2}).Ok());
  ASSERT_TRUE(store->DeleteSite(2).Ok());
  EXPECT_EQ(Members(*store, 1), std::vector<int>{3});
  EXPECT_EQ(store->SiteName(3), "S4");
}

// RemoveMember works by position, not by site: removing position 1 of {2, 0, 1} drops site 0.
TEST(SiteStoreTest, RemoveMemberAndDeleteGroupLeaveTheSites) {
  auto store = StoreWithSites(3);
  ASSERT_TRUE(store->AddGroup("G").Ok());
  ASSERT_TRUE(store->SetGroup(1, "G", std::vector<int>{2, 0, 1}).Ok());
  ASSERT_TRUE(store->AddGroup("H").Ok());
  ASSERT_TRUE(store->RemoveMember(1, 1).Ok());
  EXPECT_EQ(Members(*store, 1), (std::vector<int>{2, 1}));
  // The root group refuses member removal and deletion. Deleting group 1 moves H down to index 1
  // and leaves all three sites.
  EXPECT_FALSE(store->RemoveMember(0, 0).Ok());
  EXPECT_EQ(store->DeleteGroup(0).Reason(), "Can't delete root group!");
  ASSERT_TRUE(store->DeleteGroup(1).Ok());
  EXPECT_EQ(store->GroupCount(), 2);
  EXPECT_EQ(store->GroupName(1), "H");
  EXPECT_EQ(store->SiteCount(), 3);
}

// SetSchedule sets b.msg's reserved field to 0. The swap moves whole records, reserved field
// included, so swapping back restores every byte.
TEST(SiteStoreTest, MovingAMessageUpThenDownRestoresEveryByte) {
  auto store = StoreWithSites(1);
  for (const char* name : {"a.msg", "b.msg", "c.msg"}) ASSERT_TRUE(store->AddMessage(0, name).Ok());
  ASSERT_TRUE(store->SetSchedule(0, 1, 0x3E, 48, 105).Ok());
  const auto before = BytesOf(*store);
  ASSERT_TRUE(store->SwapMessages(0, 1, 0).Ok());
  EXPECT_EQ(store->FileName(0, 0), "b.msg");
  EXPECT_EQ(store->Message(0, 0).reserved, 0);
  EXPECT_EQ(store->Message(0, 1).reserved, -1);
  ASSERT_TRUE(store->SwapMessages(0, 0, 1).Ok());
  EXPECT_EQ(BytesOf(*store), before);
  // Index 3 equals the message count, so the swap is refused.
  EXPECT_FALSE(store->SwapMessages(0, 2, 3).Ok());
}

// Deleting message 0 moves b.msg and c.msg up one place each, and a.msg can no longer be found.
TEST(SiteStoreTest, DeleteMessageShiftsTheLaterRecordsUp) {
  auto store = StoreWithSites(1);
  for (const char* name : {"a.msg", "b.msg", "c.msg"}) ASSERT_TRUE(store->AddMessage(0, name).Ok());
  ASSERT_TRUE(store->DeleteMessage(0, 0).Ok());
  EXPECT_EQ(store->MessageCount(0), 2);
  EXPECT_EQ(store->FileName(0, 0), "b.msg");
  EXPECT_EQ(store->FileName(0, 1), "c.msg");
  EXPECT_EQ(store->FindMessage(0, "a.msg"), -1);
}

// Day mask 0x3E sets bits 1 to 5, which shows as "-12345-". Times 48 and 105 show as 08:00 and
// 17:30, in ten-minute steps.
TEST(SiteStoreTest, SetScheduleAndSetSiteStoreWhatTheEditorsChose) {
  auto store = StoreWithSites(1);
  ASSERT_TRUE(store->AddMessage(0, "a.msg").Ok());
  ASSERT_TRUE(store->SetSchedule(0, 0, 0x3E, 48, 105).Ok());
  const MessageRecord& message = store->Message(0, 0);
  EXPECT_EQ(message.reserved, 0);
  EXPECT_EQ(ScheduleLine(message), " -12345-   08:00   17:30");
  // The fields are, in order: name, address list, dim level, dim on time, dim off time, port.
  ASSERT_TRUE(store->SetSite(0, {"Depot", "A01,B02", 7, 144, 144, 3}).Ok());
  EXPECT_EQ(store->SiteName(0), "Depot");
  EXPECT_EQ(store->AddressList(0), "A01,B02");
  EXPECT_EQ(store->Site(0).port, 3);
  EXPECT_EQ(store->Site(0).dimOnTime, 144);
}

// Only "Ab" and its zero byte are written over. The old bytes after them stay, so the field reads
// "Ab\0ger name\0".
TEST(SiteStoreTest, ANameOverwritesOnlyItsBytesAndItsZero) {
  auto store = StoreWithSites(1);
  ASSERT_TRUE(store->SetSite(0, {"Longer name", "Z00", 4, -1, -1, 0}).Ok());
  ASSERT_TRUE(store->SetSite(0, {"Ab", "Z00", 4, -1, -1, 0}).Ok());
  const NameField& name = store->Site(0).name;
  EXPECT_EQ(std::string(name.begin(), name.begin() + 12), std::string("Ab\0ger name\0", 12));
}

// Each refusal leaves every byte of the store as it was.
TEST(SiteStoreTest, AdditionsAtTheLimitsAndTextsThatDoNotFitAreRefused) {
  // A 31-byte name fits a name field; a 32-byte name leaves no room for its zero byte.
  const std::string name31(31, 'n');
  const std::string name32(32, 'n');
  struct Case {
    const char* name;
    std::function<void(SiteStore&)> prepare;
    std::function<Status(SiteStore&)> change;
    std::string reason;
  };
  // Adds sites named "S<index>" from the current count up to `sites`.
  const auto fill = [](SiteStore& store, int sites) {
    for (int site = store.SiteCount(); site < sites; ++site)
      ASSERT_TRUE(store.AddSite("S" + std::to_string(site), 0).Ok());
  };
  // The limits shown here are 127 sites, 63 groups counting the root, 128 messages per site,
  // 31-byte names and file names, 1023-byte address lists, dim levels below 8, site ports up to 4,
  // stop times up to 143, and default ports 0..3.
  const Case cases[] = {
      {"site 128", [&](SiteStore& s) { fill(s, 127); }, [](SiteStore& s) { return s.AddSite("one more", 0); },
       "The store holds 127 sites, the most it can."},
      {"group 64",
       [](SiteStore& s) {
         for (int g = 1; g < 63; ++g) ASSERT_TRUE(s.AddGroup("G" + std::to_string(g)).Ok());
       },
       [](SiteStore& s) { return s.AddGroup("one more"); }, "The store holds 63 groups, the most it can."},
      {"message 129",
       [&](SiteStore& s) {
         fill(s, 1);
         for (int m = 0; m < 128; ++m) ASSERT_TRUE(s.AddMessage(0, std::to_string(m) + ".msg").Ok());
       },
       [](SiteStore& s) { return s.AddMessage(0, "x.msg"); }, "The site \"S0\" holds 128 messages, the most it can."},
      {"site name of 32 bytes",
       {},
       [&](SiteStore& s) { return s.AddSite(name32, 0); },
       "A site name is 32 bytes long; at most 31 fit."},
      {"group name of 32 bytes",
       {},
       [&](SiteStore& s) { return s.AddGroup(name32); },
       "A group name is 32 bytes long; at most 31 fit."},
      {"empty site name", {}, [](SiteStore& s) { return s.AddSite("", 0); }, "A site name can't be empty."},
      {"zero byte in a name",
       {},
       [](SiteStore& s) { return s.AddSite(std::string("a\0b", 3), 0); },
       "A site name holds a zero byte."},
      {"duplicate site", [&](SiteStore& s) { fill(s, 1); }, [](SiteStore& s) { return s.AddSite("S0", 0); },
       "A site named \"S0\" exists already."},
      {"duplicate group",
       {},
       [](SiteStore& s) { return s.AddGroup("[All Sites]"); },
       "A group named \"[All Sites]\" exists already."},
      {"address list of 1024 bytes", [&](SiteStore& s) { fill(s, 1); },
       [](SiteStore& s) {
         return s.SetSite(0, {"S0", std::string(1024, 'Z'), 4, -1, -1, 0});
       },
       "The address list is 1024 bytes long; at most 1023 fit."},
      {"file name of 32 bytes", [&](SiteStore& s) { fill(s, 1); },
       [&](SiteStore& s) { return s.AddMessage(0, name32); }, "A message file name is 32 bytes long; at most 31 fit."},
      {"file name with a folder", [&](SiteStore& s) { fill(s, 1); },
       [](SiteStore& s) { return s.AddMessage(0, "../setup.ini"); },
       "\"../setup.ini\" is not a file name: a message name can't be empty, \".\" or \"..\", or hold \"/\"."},
      {"file name ..", [&](SiteStore& s) { fill(s, 1); }, [](SiteStore& s) { return s.AddMessage(0, ".."); },
       "\"..\" is not a file name: a message name can't be empty, \".\" or \"..\", or hold \"/\"."},
      {"file name twice in a site",
       [&](SiteStore& s) {
         fill(s, 1);
         ASSERT_TRUE(s.AddMessage(0, "a.msg").Ok());
       },
       [](SiteStore& s) { return s.AddMessage(0, "a.msg"); }, "The site \"S0\" has the message \"a.msg\" already."},
      {"dim level 8", [&](SiteStore& s) { fill(s, 1); },
       [](SiteStore& s) {
         return s.SetSite(0, {"S0", "Z00", 8, -1, -1, 0});
       },
       "Choose a dim level."},
      {"port 5", [&](SiteStore& s) { fill(s, 1); },
       [](SiteStore& s) {
         return s.SetSite(0, {"S0", "Z00", 4, -1, -1, 5});
       },
       "Choose a port from the list."},
      {"stop 144",
       [&](SiteStore& s) {
         fill(s, 1);
         ASSERT_TRUE(s.AddMessage(0, "a.msg").Ok());
       },
       [](SiteStore& s) { return s.SetSchedule(0, 0, 127, 0, 144); }, "Choose a stop time."},
      {"member that names no site",
       [&](SiteStore& s) {
         fill(s, 2);
         ASSERT_TRUE(s.AddGroup("G").Ok());
       },
       [](SiteStore& s) {
         return s.SetGroup(1, "G", std::vector<int>{0, 2});
       },
       "A member names no site."},
      {"the root group",
       {},
       [](SiteStore& s) { return s.SetGroup(0, "Everything", {}); },
       "Group \"[All Sites]\" can't be changed by user!"},
      {"a site in a full group",
       [&](SiteStore& s) {
         fill(s, 127);
         ASSERT_TRUE(s.AddGroup("G").Ok());
         // The store is filled to 127 sites and then brought down to 126, so adding "late" cannot
         // fail on the site limit. Only the group's limit is left to refuse it.
         ASSERT_TRUE(s.DeleteSite(126).Ok());
         std::vector<int> members(126);
         for (int i = 0; i < 126; ++i) members[i] = i;
         // 126 distinct sites plus two repeats make 128 members, so the group is full while one
         // more site still fits in the store.
         members.insert(members.end(), {0, 1});  // a group may name a site twice
         ASSERT_TRUE(s.SetGroup(1, "G", members).Ok());
       },
       [](SiteStore& s) { return s.AddSite("late", 1); }, "The group \"G\" holds 128 sites, the most it can."},
      {"default port 4",
       {},
       [](SiteStore& s) { return s.SetDefaultPort(4); },
       "The default port must be COM 1..COM 4."},
  };
  // Each case gets a fresh store and its own preparation. The change must fail with exactly the
  // given reason and leave the store's bytes as they were.
  for (const Case& c : cases) {
    auto store = StoreWithSites(0);
    if (c.prepare) c.prepare(*store);
    const auto before = BytesOf(*store);
    const Status status = c.change(*store);
    ASSERT_FALSE(status.Ok()) << c.name;
    EXPECT_EQ(status.Reason(), c.reason) << c.name;
    EXPECT_EQ(BytesOf(*store), before) << c.name;
  }
}

// Each limit itself is accepted: 127 sites, a 31-byte file name and site name, a 1023-byte address
// list, dim level 0, times 0 and 143, port 4, and 63 groups.
TEST(SiteStoreTest, TheLimitsThemselvesAreAccepted) {
  auto store = StoreWithSites(127);
  EXPECT_EQ(store->SiteCount(), 127);
  EXPECT_TRUE(store->AddMessage(0, std::string(31, 'm')).Ok());
  EXPECT_TRUE(store->SetSite(1, {std::string(31, 'n'), std::string(1023, 'Z'), 0, 0, 143, 4}).Ok());
  EXPECT_EQ(store->AddressList(1).size(), 1023u);
  for (int group = 1; group < 63; ++group) ASSERT_TRUE(store->AddGroup("G" + std::to_string(group)).Ok());
  EXPECT_EQ(store->GroupCount(), 63);
}

}  // namespace
