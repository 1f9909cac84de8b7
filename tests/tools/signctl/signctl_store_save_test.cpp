// signctl use-port --scheduler against what lies on disk: a damaged store behind links, a FIFO, and
// another program that changes the store meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <thread>

#include "scheduler/store/site_store.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SignctlStoreSaveTest : public ::testing::Test {
 protected:
  Outcome UsePort(int port) {
    // "--scheduler" together with "--home" points use-port at the store in this folder.
    return Signctl({"use-port", std::to_string(port), "--scheduler", "--home", folder_.Path().string()});
  }
  static std::unique_ptr<SiteStore> Load(const fs::path& folder) {
    auto store = std::make_unique<SiteStore>();
    EXPECT_TRUE(store->LoadStore(folder).Ok());
    (void)store->ValidateStore();
    return store;
  }

  TempFolder folder_;
  TempFolder elsewhere_;
};

TEST_F(SignctlStoreSaveTest, ADamagedStoreBehindLinksIsKeptByItsBytesAndNamed) {
  // The file is 20000 bytes of 0x5A. Each case expects the store to be read as damaged, so
  // use-port keeps these bytes and saves a fresh store.
  const std::vector<std::uint8_t> damaged(20000, 0x5A);
  struct Case {
    const char* name;
    std::vector<std::pair<fs::path, std::string>> links;  // where, what it says
    fs::path real;
  };
  const Case cases[] = {
      {"a link", {{folder_ / "group.dat", (elsewhere_ / "real.dat").string()}}, elsewhere_ / "real.dat"},
      {"a chain of links",
       {{folder_ / "group.dat", (elsewhere_ / "hop").string()}, {elsewhere_ / "hop", "real.dat"}},
       elsewhere_ / "real.dat"},
      {"a relative link", {{folder_ / "group.dat", "data/real.dat"}}, folder_ / "data" / "real.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const TempFolder* each : {&folder_, &elsewhere_}) {
      // Both folders are emptied before each case, so no link or .damaged copy from the last case
      // is left over.
      for (const auto& entry : fs::directory_iterator(each->Path())) fs::remove_all(entry.path());
    }
    fs::create_directories(c.real.parent_path());
    WriteBytes(c.real, damaged);
    for (const auto& [where, target] : c.links) fs::create_symlink(target, where);
    const Outcome run = UsePort(3);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("signctl use-port: the damaged group.dat is kept as " +
                           (folder_ / "group.dat.damaged").string() + "\n"),
              std::string::npos)
        << run.err;
    // The kept copy must be a regular file that holds the damaged bytes, and it must not be a link
    // that follows group.dat's target.
    EXPECT_FALSE(fs::is_symlink(folder_ / "group.dat.damaged"));
    EXPECT_EQ(ReadBytes(folder_ / "group.dat.damaged"), damaged);
    EXPECT_TRUE(fs::is_symlink(folder_ / "group.dat"));
    // use-port 3 is stored as default port 2, which is the one-lower number the sites text shows
    // as "COM 3".
    EXPECT_EQ(Load(folder_.Path())->DefaultPort(), 2);
    // Still as the damaged file was kept: a second run keeps nothing more.
    ASSERT_EQ(UsePort(4).status, 0);
    // After the first run the store reads cleanly, so the second run has no damage to keep and
    // creates no ".2" copy.
    EXPECT_FALSE(fs::exists(folder_ / "group.dat.damaged.2"));
  }
}

TEST_F(SignctlStoreSaveTest, AFifoIsRefusedWithoutWaitingForAReader) {
  // A FIFO at group.dat would block an open for reading until a writer appears. The run must
  // refuse it with status 1 instead, and keep no .damaged copy.
  ASSERT_EQ(::mkfifo((folder_ / "group.dat").c_str(), 0600), 0);
  const Outcome run = UsePort(2);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "group.dat.damaged"));
}

// A change made by the holder of the store's lock is read, not undone, by a run that waited for it.
TEST_F(SignctlStoreSaveTest, ARunWaitsForAnotherProgramsChangeAndKeepsIt) {
  {
    SiteStore store;
    (void)store.ValidateStore();
    ASSERT_TRUE(store.SaveStore(folder_.Path()).Ok());
  }
  // The lock is held before signctl starts, so its run must wait until held.reset() releases it.
  std::optional<Result<FileLock>> held(SiteStore::LockStoreFile(folder_.Path()));
  ASSERT_TRUE(held->Ok()) << held->Reason();
  std::optional<Outcome> run;
  std::thread signctl([&] { run = UsePort(4); });
  auto other = Load(folder_.Path());
  ASSERT_TRUE(other->AddSite("Added meanwhile", 0).Ok());
  // The other program saves while it holds the lock, passing the lock in. The order matters: save
  // first, then release, then join, or the join would wait for a lock that is never released.
  ASSERT_TRUE(other->SaveStore(folder_.Path(), held->Value()).Ok());
  held.reset();
  signctl.join();

  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->status, 0) << run->err;
  const auto saved = Load(folder_.Path());
  // Port 3 and the added site are both present, so signctl read the store only after it got the
  // lock, and kept the other program's change.
  EXPECT_EQ(saved->DefaultPort(), 3);
  EXPECT_EQ(saved->SiteName(0), "Added meanwhile");
}

}  // namespace
