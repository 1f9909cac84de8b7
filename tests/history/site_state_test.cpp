// A site's fingerprint, taken when it is sent and when its state is asked for, and the four states.
#include "history/site_state.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "scheduler/transmit/fingerprint_cache.h"
#include "scheduler/transmit/site_encoding.h"
#include "scheduler/transmit/site_transmission.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"

namespace {

namespace fs = std::filesystem;

// Fixture that builds the site North, sends it through a scripted port and fingerprints it again
// as it would be sent now, so a test can compare the two; home_, store_ and observer_ come from
// the base fixture.
class SiteFingerprintTest : public TransmitFixture {
 protected:
  // North (COM 1, address Z00) with a message that calls a picture, then a plain one.
  int North() {
    // North gets the address list Z00 and port 1; the port shows up later in the report as COM1.
    const int site = AddSite("North", "Z00", 1);
    // The {0, 3} list gives this message two pictures: the report counts three accepted blocks for
    // it, the text and two pictures.
    AddMessage(site, "first.msg", MessageWithPictures("Open A", {0, 3}, 8, 16).get());
    AddMessage(site, "second.msg", MessageWithPictures("Closed", {}).get());
    return site;
  }
  // Sends the one site, without the time, with the given timing; every SiteReport lands in
  // observer_.reports.
  TransmitOutcome Send(int site) {
    TransmitRequest request;
    request.site = site;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    request.commandFolder = runtime_.Path();
    return RunTransmission(port_, store_, request, observer_, {.answerTimeoutMs = 100, .sliceMs = 20});
  }
  // If fingerprinting fails, the EXPECT records the reason and an empty string comes back, so the
  // caller's comparison fails instead of dereferencing a failure.
  std::string Now(int site) {
    const auto fingerprints = FingerprintSite(store_, site, home_.Path(), cache_);
    EXPECT_TRUE(fingerprints.Ok()) << fingerprints.Reason();
    return fingerprints ? FingerprintText(fingerprints->site) : std::string();
  }
  fs::path Msg(const std::string& name) const { return MessageFolder(home_.Path()) / name; }

  TempFolder runtime_;
  ScriptedPort port_;
  // Kept across calls and across the cases of one test, so a test can show that an entry from an
  // earlier reading never hides a later change.
  FingerprintCache cache_;
};

TEST_F(SiteFingerprintTest, WhatASiteIsSentAndWhatItWouldBeSentNowHaveOneFingerprint) {
  const int site = North();
  // Eight replies cover every block of the run: 3 + 1 accepted message blocks and 4 tables.
  for (int i = 0; i < 8; ++i) port_.Reply("O");
  ASSERT_TRUE(Send(site).everythingAccepted);
  ASSERT_EQ(observer_.reports.size(), 1u);
  const SiteReport& sent = observer_.reports.front();
  EXPECT_EQ(sent.result, SiteResult::TookEverything);
  // The text form of a fingerprint is 64 characters long.
  EXPECT_EQ(sent.fingerprint.size(), 64u);
  EXPECT_EQ(sent.fingerprint, Now(site));
  // A second reading gives the parts of the fingerprint, the tables and each message, for
  // comparison one by one with the report.
  const auto now = FingerprintSite(store_, site, home_.Path(), cache_);
  ASSERT_TRUE(now.Ok());
  EXPECT_EQ(sent.tablesFingerprint, FingerprintText(now->tables));
  ASSERT_EQ(sent.messages.size(), 2u);
  // The report lists the messages in the site's order, the same order the fingerprint uses.
  for (std::size_t index = 0; index < 2; ++index) {
    EXPECT_EQ(sent.messages[index].file, now->messages[index].first);
    EXPECT_EQ(sent.messages[index].fingerprint, FingerprintText(now->messages[index].second));
  }
  // What the report says was sent: labels, sizes, answers, tables, port and lines.
  EXPECT_EQ(sent.messages[0].label, '%');
  EXPECT_EQ(sent.messages[1].label, '&');
  EXPECT_EQ(sent.messages[0].accepted, 3) << "text and two pictures";
  EXPECT_EQ(sent.messages[1].accepted, 1);
  EXPECT_GT(sent.messages[0].bytes, sent.messages[1].bytes);
  ASSERT_EQ(sent.tables.size(), 4u);
  for (const TableReport& table : sent.tables) EXPECT_EQ(table.answer, "OK") << table.name;
  EXPECT_EQ(sent.port, 1);
  EXPECT_EQ(sent.destination, "COM1");
  EXPECT_EQ(sent.site, "North");
  // Only the first two lines and the last one are pinned: the separator, the site's name and the
  // sign's answer to the receive.
  EXPECT_EQ(sent.lines.front(), "--------------------------");
  EXPECT_EQ(sent.lines[1], " Site name............North");
  EXPECT_EQ(sent.lines.back(), " Receive return.......OK");
}

// Each case rebuilds the same North from an empty store and message folder, fingerprints it,
// applies one change and checks that the fingerprint moves exactly when bytes sent to the sign
// move.
TEST_F(SiteFingerprintTest, TheFingerprintFollowsEveryByteSentAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(int site)> change;
    bool changes;
  };
  const Case cases[] = {
      {"the text of a message file",
       [this](int) { ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Closed now", {}), Msg("second.msg"))); }, true},
      {"a picture of a message file",
       [this](int) {
         // Only the last picture argument differs from North's own message (24 instead of 16), so
         // only picture bytes change.
         ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Open A", {0, 3}, 8, 24), Msg("first.msg")));
       },
       true},
      {"the same bytes written again",
       [this](int) { ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Closed", {}), Msg("second.msg"))); }, false},
      {"a file rewritten in place to the same size with its modification time set back",
       [this](int) {
         // The file keeps its size and gets its old modification time back, so a fingerprint that
         // changes here cannot come from size or time alone.
         struct stat before {};
         ASSERT_EQ(::stat(Msg("first.msg").c_str(), &before), 0);
         auto bytes = ReadBytes(Msg("first.msg"));
         // The character entry of the 'O' of "Open": kind 0, then the character.
         const std::uint8_t entry[] = {0, 'O', 0, 0, 0};
         // The 5-byte entry is found in the saved bytes; at[1] is its character byte, and
         // replacing it keeps the file's length.
         const auto at = std::search(bytes.begin(), bytes.end(), std::begin(entry), std::end(entry));
         ASSERT_NE(at, bytes.end());
         at[1] = 'X';
         // "r+b" writes over the existing bytes without truncating, so the size never passes
         // through zero.
         std::FILE* file = std::fopen(Msg("first.msg").c_str(), "r+b");
         ASSERT_NE(file, nullptr);
         ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
         std::fclose(file);
         // Sets the access and modification times back to those read before the write; flag 0
         // follows a link.
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, Msg("first.msg").c_str(), times, 0), 0);
       },
       true},
      {"a file replaced by a link to its own bytes in msg",
       [this](int) {
         // The link's relative target resolves inside the message folder, and the bytes read
         // through it are unchanged, so the fingerprint must not move.
         fs::rename(Msg("second.msg"), Msg("kept.msg"));
         fs::create_symlink("kept.msg", Msg("second.msg"));
       },
       false},
      {"a file replaced by a link to other bytes in msg",
       [this](int) {
         // The same link setup, but to different bytes, so the fingerprint must move.
         ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Other", {}), Msg("other.msg")));
         fs::remove(Msg("second.msg"));
         fs::create_symlink("other.msg", Msg("second.msg"));
       },
       true},
      {"the schedule of a message", [this](int site) { ASSERT_TRUE(store_.SetSchedule(site, 1, 0x3E, 48, 105).Ok()); },
       true},
      {"the dimming",
       [this](int site) {
         // The name case below must leave the fingerprint alone, so North's stored values are Z00,
         // 4, 144, -1, 1; here only the third becomes 6.
         ASSERT_TRUE(store_.SetSite(site, {"North", "Z00", 6, 144, -1, 1}).Ok());
       },
       true},
      {"the address list",
       [this](int site) {
         // Only the address list differs, Z00 becoming Z01.
         ASSERT_TRUE(store_.SetSite(site, {"North", "Z01", 4, 144, -1, 1}).Ok());
       },
       true},
      {"the order of the messages", [this](int site) { ASSERT_TRUE(store_.SwapMessages(site, 0, 1).Ok()); }, true},
      {"the site's name, which is never sent",
       [this](int site) {
         // Only the name differs, and it is not among the bytes sent.
         ASSERT_TRUE(store_.SetSite(site, {"Northern", "Z00", 4, 144, -1, 1}).Ok());
       },
       false},
      {"its port, which is not in the bytes",
       [this](int site) {
         // Only the last value, the port, changes from 1 to 3; the port is compared apart from the
         // fingerprint when a state is worked out.
         ASSERT_TRUE(store_.SetSite(site, {"North", "Z00", 4, 144, -1, 3}).Ok());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store and an empty message folder make every case start from the same North, while
    // cache_ still holds what earlier cases read at the same paths.
    store_ = SiteStore();
    // A fresh store must validate with no findings before the case builds on it.
    ASSERT_TRUE(store_.ValidateStore().empty());
    fs::remove_all(MessageFolder(home_.Path()));
    const int site = North();
    const std::string before = Now(site);
    c.change(site);
    // The same cache before and after: a change must never be hidden by it.
    EXPECT_EQ(Now(site) != before, c.changes);
    // A cache with no entries has to read every file, so it gives what the files really hold.
    FingerprintCache fresh;
    const auto uncached = FingerprintSite(store_, site, home_.Path(), fresh);
    ASSERT_TRUE(uncached.Ok());
    EXPECT_EQ(FingerprintText(uncached->site), Now(site)) << "the cache gives what reading the files gives";
  }
}

// A site that cannot be fingerprinted yields a failure carrying the same reason a transmission
// would give.
TEST_F(SiteFingerprintTest, ASiteThatCannotBeSentHasNoFingerprintButTheReason) {
  const int site = North();
  fs::remove(Msg("second.msg"));
  const auto missing = FingerprintSite(store_, site, home_.Path(), cache_);
  ASSERT_FALSE(missing.Ok());
  // The reason is matched exactly, including its trailing space.
  EXPECT_EQ(missing.Reason(), "File \"" + Msg("second.msg").string() + "\" not found! ");
  // A file the cache knows, replaced by a link out of msg, is refused as a transmission refuses it.
  TempFolder outside;
  ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Secret", {}), outside / "secret.msg"));
  fs::remove(Msg("first.msg"));
  // An absolute link to a file outside the message folder takes first.msg's place.
  fs::create_symlink(outside / "secret.msg", Msg("first.msg"));
  const auto linked = FingerprintSite(store_, site, home_.Path(), cache_);
  ASSERT_FALSE(linked.Ok());
  EXPECT_NE(linked.Reason().find("outside the folder"), std::string::npos) << linked.Reason();
  // A site with no messages fails with its own reason rather than an empty fingerprint.
  const int empty = AddSite("Empty");
  EXPECT_EQ(FingerprintSite(store_, empty, home_.Path(), cache_).Reason(),
            "No message file in this site: nothing sent.");
}

// Fingerprinting many sites at once must give, entry for entry, what fingerprinting each alone
// gives.
TEST_F(SiteFingerprintTest, SitesFingerprintedSideBySideComeInTheirOrderAsOneByOne) {
  std::vector<int> sites;
  // All six sites share shared.msg and each has its own file, so work is shared but every
  // fingerprint differs.
  for (int copy = 0; copy < 6; ++copy) {
    const int site = AddSite("Site " + std::to_string(copy), "Z0" + std::to_string(copy), 1);
    AddMessage(site, "shared.msg", MessageWithPictures("Open A", {0, 3}, 8, 16).get());
    AddMessage(site, "own" + std::to_string(copy) + ".msg", MessageWithPictures(std::to_string(copy), {}).get());
    sites.push_back(site);
  }
  // Site 4 loses its own file; then an empty site is appended, and site 0 again, so the list has a
  // failure and a duplicate, eight entries in all.
  fs::remove(Msg("own4.msg"));
  sites.push_back(AddSite("Empty"));
  sites.push_back(sites.front());
  // One result per entry in the given order, duplicates included.
  const auto together = FingerprintSites(store_, sites, home_.Path(), cache_);
  ASSERT_EQ(together.size(), sites.size());
  // A separate cache keeps the one-by-one results from reusing what the side-by-side pass stored.
  FingerprintCache fresh;
  for (std::size_t index = 0; index < sites.size(); ++index) {
    const auto alone = FingerprintSite(store_, sites[index], home_.Path(), fresh);
    ASSERT_EQ(together[index].Ok(), alone.Ok()) << index;
    if (alone) {
      EXPECT_EQ(together[index]->site, alone->site) << index;
    } else {
      EXPECT_EQ(together[index].Reason(), alone.Reason()) << index;
    }
  }
  EXPECT_FALSE(together[4].Ok()) << "own4.msg is missing";
  // Sites 0 and 1 share shared.msg but differ in their own message and address list.
  EXPECT_NE(together[0]->site, together[1]->site);
}

// The states, from a record and what the site would be sent now.
class SiteStateTest : public ::testing::Test {
 protected:
  // Forces UTC so the times in state lines are formatted alike on any machine; the earlier TZ is
  // kept to put back.
  SiteStateTest() {
    if (const char* zone = std::getenv("TZ")) zone_ = zone;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  // Puts TZ back as found and rereads it, so later tests see the machine's zone.
  ~SiteStateTest() override {
    zone_.empty() ? ::unsetenv("TZ") : ::setenv("TZ", zone_.c_str(), 1);
    ::tzset();
  }

  std::string zone_;
};

// Every byte holds one value, so Filled(1) to Filled(4) are four distinct fingerprints that are
// easy to tell apart.
Fingerprint Filled(std::uint8_t value) {
  Fingerprint fingerprint;
  fingerprint.fill(value);
  return fingerprint;
}

// Sent on 11 December 2026 at 06:02 UTC: two messages on COM 1.
SiteRunRow Record(SiteResult result) {
  SiteRunRow row;
  // Seconds since the epoch, shown in UTC by the fixture's zone.
  row.recorded = 1796968920;
  SiteReport& report = row.report;
  report.site = "North";
  report.addressList = "Z00";
  report.port = 1;
  report.result = result;
  // Values 1 to 4 match Unchanged(), so a record paired with it describes a site that is the same
  // now.
  report.fingerprint = FingerprintText(Filled(1));
  report.tablesFingerprint = FingerprintText(Filled(2));
  report.messages = {{"a.msg", '%', 10, FingerprintText(Filled(3))}, {"b.msg", '&', 10, FingerprintText(Filled(4))}};
  row.messagesSent = 2;
  // Only a run that did not take everything carries a failure place and reason; these make up the
  // failed line.
  if (result != SiteResult::TookEverything) {
    report.failedAt = "message b.msg";
    report.reason = "the sign rejected one block 11 times";
  }
  return row;
}

// The site now exactly as recorded: the same four fingerprints, address list Z00 and port 1.
SiteNow Unchanged() {
  return {SiteFingerprints{Filled(1), Filled(2), {{"a.msg", Filled(3)}, {"b.msg", Filled(4)}}}, "Z00", 1};
}

TEST_F(SiteStateTest, TheStateOfASiteAndItsLine) {
  // Copies Unchanged() and applies one change to it.
  const auto with = [](std::function<void(SiteNow&)> change) {
    SiteNow now = Unchanged();
    change(now);
    return now;
  };
  // Each case that names a changed part also changes the whole-site fingerprint, as a real change
  // of any part would.
  const auto changed = [](SiteNow& now) { now.fingerprints->site = Filled(9); };
  struct Case {
    const char* name;
    std::optional<SiteRunRow> last;
    SiteNow now;
    SiteStateKind kind;
    std::string line;
  };
  // No record gives NeverSent; a complete run with nothing different gives UpToDate; NotEverything
  // and Stopped both give Failed; any difference gives ChangedSince, whose line names the part
  // that differs.
  const Case cases[] = {
      {"no run reached it", std::nullopt, Unchanged(), SiteStateKind::NeverSent, "never sent"},
      {"its last run took everything and nothing changed", Record(SiteResult::TookEverything), Unchanged(),
       SiteStateKind::UpToDate, "up to date since 2026-12-11 06:02, 2 messages"},
      {"its last run did not take everything", Record(SiteResult::NotEverything), Unchanged(), SiteStateKind::Failed,
       "failed on 2026-12-11 06:02 at message b.msg: the sign rejected one block 11 times"},
      {"its last run was cancelled while it was sent", Record(SiteResult::Stopped), Unchanged(), SiteStateKind::Failed,
       "failed on 2026-12-11 06:02 at message b.msg: the sign rejected one block 11 times"},
      {"a message file changed", Record(SiteResult::TookEverything), with([&](SiteNow& now) {
         changed(now);
         // Index 1 is b.msg, so the line names that message.
         now.fingerprints->messages[1].second = Filled(8);
       }),
       SiteStateKind::ChangedSince, "changed since 2026-12-11 06:02: message b.msg"},
      {"the schedule changed", Record(SiteResult::TookEverything), with([&](SiteNow& now) {
         changed(now);
         now.fingerprints->tables = Filled(8);
       }),
       SiteStateKind::ChangedSince, "changed since 2026-12-11 06:02: the schedule"},
      {"the address list changed", Record(SiteResult::TookEverything), with([&](SiteNow& now) {
         changed(now);
         now.addressList = "Z01";
       }),
       SiteStateKind::ChangedSince, "changed since 2026-12-11 06:02: the address list"},
      {"a message was added", Record(SiteResult::TookEverything), with([&](SiteNow& now) {
         changed(now);
         // A third message changes the length of the list, so the line names the message list
         // rather than one message.
         now.fingerprints->messages.push_back({"c.msg", Filled(7)});
       }),
       SiteStateKind::ChangedSince, "changed since 2026-12-11 06:02: the message list"},
      {"the same bytes go to another port", Record(SiteResult::TookEverything),
       with([](SiteNow& now) { now.port = 2; }), SiteStateKind::ChangedSince,
       "changed since 2026-12-11 06:02: the port (COM1 then, COM2 now)"},
      {"it cannot be sent now", Record(SiteResult::TookEverything),
       with([](SiteNow& now) { now.fingerprints = Failure{"File \"msg/b.msg\" not found! "}; }),
       SiteStateKind::ChangedSince, "changed since 2026-12-11 06:02: File \"msg/b.msg\" not found! "},
  };
  for (const Case& c : cases) {
    // StateOf decides the kind; StateLine turns that state into the text shown.
    const SiteState state = StateOf(c.last, c.now);
    EXPECT_EQ(state.kind, c.kind) << c.name;
    EXPECT_EQ(StateLine(state), c.line) << c.name;
  }
}

}  // namespace
