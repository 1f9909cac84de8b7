// Saving group.dat safely: a damaged original kept whatever group.dat is (a link, a chain, a relative
// link), kept once, nothing written into a FIFO, no other program's save undone, one saver at a time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/scheduler/store/store_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class StoreSaveSafetyTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_ / kStoreFileName; }

  // A fresh store after LoadStore and ValidateStore, as Panel Scheduler and signctl start.
  std::unique_ptr<SiteStore> Start() {
    auto store = std::make_unique<SiteStore>();
    (void)store->LoadStore(folder_.Path());
    (void)store->ValidateStore();
    return store;
  }

  // The first bytes of a saved store: a short, damaged group.dat.
  static std::vector<std::uint8_t> DamagedBytes() {
    std::vector<std::uint8_t> bytes = BytesOf(*StoreWithSites(2));
    bytes.resize(SiteOffset(2));
    return bytes;
  }

  TempFolder folder_;
};

mode_t TypeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & S_IFMT;
}

// The save replaces the file the links lead to; the bytes kept are those the links led to before.
TEST_F(StoreSaveSafetyTest, ADamagedStoreBehindLinksIsKeptByItsBytes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name in the folder, what it says
    std::string real;                                        // the file the links lead to
  };
  TempFolder elsewhere;
  const Case cases[] = {
      {"a link to another folder", {{"group.dat", (elsewhere / "real.dat").string()}}, "real.dat"},
      {"a chain of links",
       {{"group.dat", "hop1"}, {"hop1", (elsewhere / "hop2").string()}, {(elsewhere / "hop2").string(), "real.dat"}},
       "real.dat"},
      {"a relative link", {{"group.dat", "data/real.dat"}}, "data/real.dat"},
  };
  const std::vector<std::uint8_t> damaged = DamagedBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(elsewhere.Path())) fs::remove_all(entry.path());
    const fs::path real = c.real.starts_with("data/") ? folder_ / c.real : elsewhere / c.real;
    fs::create_directories(real.parent_path());
    WriteBytes(real, damaged);
    for (const auto& [name, target] : c.links) {
      fs::create_symlink(target, fs::path(name).is_absolute() ? fs::path(name) : folder_ / name);
    }
    auto store = Start();
    ASSERT_TRUE(store->AddSite("New", 0).Ok());
    EXPECT_EQ(store->DamagedCopyName(folder_.Path()), folder_ / "group.dat.damaged");
    ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
    EXPECT_EQ(TypeOf(folder_ / "group.dat.damaged"), static_cast<mode_t>(S_IFREG)) << "a copy, not a link";
    EXPECT_EQ(ReadBytes(folder_ / "group.dat.damaged"), damaged);
    EXPECT_EQ(TypeOf(File()), static_cast<mode_t>(S_IFLNK)) << "group.dat stays a link";
    EXPECT_EQ(fs::file_size(real), kStoreBytes) << "the file it leads to holds the new store";
    EXPECT_EQ(TypeOf(real), static_cast<mode_t>(S_IFREG));
    EXPECT_EQ(store->TakeKeptDamagedCopy(), folder_ / "group.dat.damaged");
  }
}

TEST_F(StoreSaveSafetyTest, AnEarlierDamagedCopyStaysAndTheNewOneIsNamed) {
  const std::vector<std::uint8_t> damaged = DamagedBytes();
  WriteBytes(File(), damaged);
  WriteBytes(folder_ / "group.dat.damaged", Bytes("older"));
  auto store = Start();
  EXPECT_EQ(store->DamagedCopyName(folder_.Path()), folder_ / "group.dat.damaged.2");
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(store->TakeKeptDamagedCopy(), folder_ / "group.dat.damaged.2");
  EXPECT_EQ(store->TakeKeptDamagedCopy(), std::nullopt) << "named once";
  EXPECT_EQ(ReadBytes(folder_ / "group.dat.damaged"), Bytes("older"));
  EXPECT_EQ(ReadBytes(folder_ / "group.dat.damaged.2"), damaged);
}

// Each run of a command (or each start of the window) finds the same damaged file while no save has
// replaced it: it is kept once, under the name that holds it.
TEST_F(StoreSaveSafetyTest, SavesThatFailKeepTheDamagedBytesOnce) {
  const std::vector<std::uint8_t> damaged = DamagedBytes();
  WriteBytes(File(), damaged);
  for (int run = 0; run < 2; ++run) {
    auto store = Start();
    EXPECT_EQ(store->DamagedCopyName(folder_.Path()), folder_ / "group.dat.damaged") << run;
    Status saved = Status{};
    {
      FileSizeLimit limit(kStoreBytes / 2);  // the copy fits, the store does not
      saved = store->SaveStore(folder_.Path());
    }
    EXPECT_FALSE(saved.Ok()) << run;
    EXPECT_EQ(store->TakeKeptDamagedCopy(), folder_ / "group.dat.damaged") << run;
  }
  auto store = Start();
  ASSERT_TRUE(store->SaveStore(folder_.Path()).Ok());
  EXPECT_EQ(ReadBytes(folder_ / "group.dat.damaged"), damaged);
  EXPECT_FALSE(fs::exists(folder_ / "group.dat.damaged.2"));
  EXPECT_EQ(fs::file_size(File()), kStoreBytes);
}

// A FIFO, directly or through a link, would hold the save until someone reads it.
TEST_F(StoreSaveSafetyTest, AFifoIsRefusedWithItsReasonAndNothingIsKeptOrWritten) {
  TempFolder elsewhere;
  ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0600), 0);
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a link to a FIFO" : "a FIFO");
    fs::remove(File());
    if (linked) {
      fs::create_symlink(elsewhere / "pipe", File());
    } else {
      ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    }
    auto store = std::make_unique<SiteStore>();
    const auto loaded = store->LoadStore(folder_.Path());
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Reason().find("not a regular file"), std::string::npos) << loaded.Reason();
    (void)store->ValidateStore();
    const Status saved = store->SaveStore(folder_.Path());
    ASSERT_FALSE(saved.Ok());
    EXPECT_EQ(saved.Reason(), File().string() + " is a FIFO, not a regular file; nothing was saved.");
    EXPECT_FALSE(fs::exists(folder_ / "group.dat.damaged"));
  }
}

// Another program (signctl, or another Panel Scheduler) saved since this store read the file.
TEST_F(StoreSaveSafetyTest, AnotherProgramsSaveIsNotUndoneUnlessOverwriteIsChosen) {
  ASSERT_TRUE(StoreWithSites(1)->SaveStore(folder_.Path()).Ok());
  auto window = Start();
  ASSERT_TRUE(window->AddSite("Window", 0).Ok());
  EXPECT_FALSE(window->ChangedOnDisk(folder_.Path()));

  struct timespec times[2]{};
  {
    struct stat before {};
    ASSERT_EQ(::stat(File().c_str(), &before), 0);
    times[0] = before.st_atim;
    times[1] = before.st_mtim;
  }
  auto other = Start();
  ASSERT_TRUE(other->SetDefaultPort(3).Ok());
  ASSERT_TRUE(other->SaveStore(folder_.Path()).Ok());
  // Its time set back as it was: the bytes tell the change.
  ASSERT_EQ(::utimensat(AT_FDCWD, File().c_str(), times, 0), 0);
  const std::vector<std::uint8_t> theirs = ReadBytes(File());

  EXPECT_TRUE(window->ChangedOnDisk(folder_.Path()));
  const Status refused = window->SaveStore(folder_.Path());
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Reason(),
            File().string() + " was changed by another program since it was read; nothing was saved.");
  EXPECT_EQ(ReadBytes(File()), theirs);

  ASSERT_TRUE(window->SaveStore(folder_.Path(), IfChangedOnDisk::Overwrite).Ok());
  EXPECT_EQ(ReadBytes(File()), BytesOf(*window));
  EXPECT_FALSE(window->ChangedOnDisk(folder_.Path())) << "what it wrote is what it compares with next";
  EXPECT_TRUE(other->ChangedOnDisk(folder_.Path()));

  // A file written again with the same bytes is no change; one that went, or came, is.
  WriteBytes(File(), BytesOf(*window));
  EXPECT_FALSE(window->ChangedOnDisk(folder_.Path()));
  fs::remove(File());
  EXPECT_TRUE(window->ChangedOnDisk(folder_.Path()));
  auto fresh = Start();
  EXPECT_FALSE(fresh->ChangedOnDisk(folder_.Path()));
  ASSERT_TRUE(StoreWithSites(2)->SaveStore(folder_.Path()).Ok());
  EXPECT_TRUE(fresh->ChangedOnDisk(folder_.Path())) << "a store begun without a file, and one appeared";
}

// A save waits for the lock of a program that reads, changes and writes the store, then sees its change.
TEST_F(StoreSaveSafetyTest, ASaveWaitsForTheHolderOfTheLockAndThenSeesItsChange) {
  ASSERT_TRUE(StoreWithSites(1)->SaveStore(folder_.Path()).Ok());
  auto window = Start();
  ASSERT_TRUE(window->AddSite("Window", 0).Ok());

  std::optional<Result<FileLock>> held(SiteStore::LockStoreFile(folder_.Path()));
  ASSERT_TRUE(held->Ok()) << held->Reason();
  std::optional<Status> windowSaved;
  std::thread saving([&] { windowSaved = window->SaveStore(folder_.Path()); });
  // The holder's read, change and write, while the window's save waits for the lock.
  auto command = Start();
  ASSERT_TRUE(command->SetDefaultPort(2).Ok());
  ASSERT_TRUE(command->SaveStore(folder_.Path(), held->Value()).Ok());
  held.reset();
  saving.join();

  ASSERT_TRUE(windowSaved.has_value());
  EXPECT_FALSE(windowSaved->Ok());
  EXPECT_EQ(ReadBytes(File()), BytesOf(*command));
}

}  // namespace
